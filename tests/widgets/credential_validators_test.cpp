// The password and user-name validators: flags before and after validate, re-evaluation on every
// change once evaluated, the byte limit of names and the starting name counting as free.
#include "model/password_edit_validator.h"
#include "model/username_edit_validator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records every flagsChanged of a validator.
template <class Validator> struct FlagLog
{
    explicit FlagLog(Validator& validator)
    {
        QObject::connect(&validator, &Validator::flagsChanged,
                         [this](typename Validator::Flags flags) { seen.push_back(int(flags)); });
    }
    std::vector<int> seen;
};

TEST(PasswordEditValidatorTest, NothingIsEvaluatedBeforeValidate)
{
    PasswordEditValidator validator;
    FlagLog<PasswordEditValidator> log(validator);
    validator.setPassword(QStringLiteral("secret1"));
    validator.setConfirmation(QStringLiteral("secret1"));
    EXPECT_EQ(log.seen, (std::vector<int>{1, 1}));
    EXPECT_TRUE(validator.needsValidation());
    EXPECT_FALSE(validator.isAcceptable());

    validator.validate();
    EXPECT_EQ(log.seen.back(), 1 | 2 | 4 | 8);
    EXPECT_TRUE(validator.isAcceptable());
    // A second validate changes and emits nothing.
    validator.validate();
    EXPECT_EQ(log.seen.size(), 3u);
}

TEST(PasswordEditValidatorTest, EveryChangeReEvaluatesOnceEvaluated)
{
    PasswordEditValidator validator;
    FlagLog<PasswordEditValidator> log(validator);
    validator.validate(); // empty texts: too short but equal
    EXPECT_EQ(log.seen.back(), 2 | 8);
    validator.setPassword(QStringLiteral("abcde"));
    EXPECT_EQ(log.seen.back(), 1 | 2);
    validator.setPassword(QStringLiteral("abcdef"));
    EXPECT_EQ(log.seen.back(), 1 | 2 | 4);
    validator.setConfirmation(QStringLiteral("abcdef"));
    EXPECT_EQ(log.seen.back(), 1 | 2 | 4 | 8);
    validator.setConfirmation(QStringLiteral("abcdeF"));
    EXPECT_EQ(log.seen.back(), 1 | 2 | 4);
    EXPECT_FALSE(validator.isAcceptable());
    EXPECT_TRUE(validator.meetsRules());
    EXPECT_FALSE(validator.matches());
}

TEST(PasswordEditValidatorTest, TheRuleCountsUtf16Units)
{
    // U+20AC is one unit and three UTF-8 bytes; U+1F600 is two units and four bytes.
    const QString euro = QStringLiteral("\u20AC");
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const std::pair<QString, bool> cases[] = {
        {euro.repeated(5), false},
        {euro.repeated(6), true},
        {grin.repeated(2) + QLatin1Char('a'), false},
        {grin.repeated(3), true},
    };
    PasswordEditValidator validator;
    validator.validate();
    for (const auto& [password, meets] : cases) {
        validator.setPassword(password);
        EXPECT_EQ(validator.flags().testFlag(PasswordEditValidator::MeetsRule), meets)
            << password.size();
    }
}

TEST(PasswordEditValidatorTest, ResetStartsOver)
{
    PasswordEditValidator validator;
    validator.setPassword(QStringLiteral("abcdefg"));
    validator.validate();
    FlagLog<PasswordEditValidator> log(validator);
    validator.reset();
    EXPECT_EQ(log.seen, (std::vector<int>{0}));
    EXPECT_TRUE(validator.needsValidation());
    EXPECT_FALSE(validator.meetsRules());
    // The confirmation alone before validate: bit 2 stays clear, rule and match untouched.
    validator.setConfirmation(QStringLiteral("x"));
    EXPECT_EQ(log.seen.back(), 0);
}

TEST(PasswordEditValidatorTest, ConfirmationBeforeValidateKeepsEvaluatedBits)
{
    PasswordEditValidator validator;
    validator.setPassword(QStringLiteral("abcdef"));
    validator.setConfirmation(QStringLiteral("abcdef"));
    validator.validate();
    validator.reset();
    validator.setPassword(QStringLiteral("abcdef"));
    FlagLog<PasswordEditValidator> log(validator);
    validator.setConfirmation(QStringLiteral("zzz"));
    EXPECT_EQ(log.seen, (std::vector<int>{1}));
}

class UsernameEditValidatorTest : public ::testing::Test
{
protected:
    UsernameEditValidator validator{
        NodeKey(40, QStringLiteral("A17")), [this](const NodeKey& node, const QString& name) {
            asked.push_back(node);
            return name == QStringLiteral("admin") || name == QStringLiteral("guest");
        }};
    std::vector<NodeKey> asked;
};

TEST_F(UsernameEditValidatorTest, ResetTakesTheStartingNameWithoutEvaluating)
{
    FlagLog<UsernameEditValidator> log(validator);
    validator.reset(QStringLiteral("admin"));
    EXPECT_EQ(log.seen, (std::vector<int>{1}));
    EXPECT_TRUE(validator.needsValidation());
    EXPECT_TRUE(asked.empty());
}

TEST_F(UsernameEditValidatorTest, TheStartingNameStaysFree)
{
    validator.reset(QStringLiteral("admin"));
    validator.validate();
    EXPECT_EQ(int(validator.flags()), 1 | 2 | 4 | 8);
    EXPECT_TRUE(validator.isAcceptable());
    validator.setUsername(QStringLiteral("guest"));
    EXPECT_EQ(int(validator.flags()), 1 | 2 | 4);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), NodeKey(40, QStringLiteral("A17")));
    validator.setUsername(QStringLiteral("admin"));
    EXPECT_EQ(int(validator.flags()), 1 | 2 | 4 | 8);
}

TEST_F(UsernameEditValidatorTest, NamesAreLimitedTo28Utf8Bytes)
{
    const std::pair<QString, int> cases[] = {
        {QString(28, QLatin1Char('a')), 1 | 2 | 4 | 8},
        {QString(29, QLatin1Char('a')), 1 | 2 | 8},
        {QStringLiteral("\u20AC").repeated(10), 1 | 2 | 8},
        {QStringLiteral("\u20AC").repeated(9), 1 | 2 | 4 | 8},
        {QString(), 2 | 8},
        {QStringLiteral("guest"), 1 | 2 | 4},
    };
    validator.reset(QString());
    validator.validate();
    for (const auto& [name, flags] : cases) {
        validator.setUsername(name);
        EXPECT_EQ(int(validator.flags()), flags) << name.toStdString();
        EXPECT_EQ(validator.isAcceptable(), (flags & 14) == 14);
    }
}

TEST_F(UsernameEditValidatorTest, ValidateEvaluatesOnce)
{
    validator.reset(QString());
    validator.setUsername(QStringLiteral("guest"));
    FlagLog<UsernameEditValidator> log(validator);
    validator.validate();
    validator.validate();
    EXPECT_EQ(log.seen, (std::vector<int>{1 | 2 | 4}));
    validator.reset(QStringLiteral("x"));
    EXPECT_EQ(log.seen.back(), 1);
}

} // namespace
