// User-name and password length rules: a byte limit on the UTF-8 form of names, a UTF-16 unit
// minimum for passwords.
#include "model/credential_rules.h"

#include <gtest/gtest.h>

namespace {

QString repeated(const QString& piece, int count)
{
    return piece.repeated(count);
}

TEST(CredentialRulesTest, UserNamesAreMeasuredInUtf8Bytes)
{
    // U+20AC (euro sign) takes three bytes in UTF-8, U+00E9 two, U+1F600 four (two UTF-16 units).
    const std::pair<QString, int> cases[] = {
        {QString(), 2},
        {QStringLiteral("a"), 0},
        {repeated(QStringLiteral("a"), 28), 0},
        {repeated(QStringLiteral("a"), 29), 1},
        {repeated(QStringLiteral("\u20AC"), 9), 0},
        {repeated(QStringLiteral("\u20AC"), 10), 1},
        {repeated(QStringLiteral("\u00E9"), 14), 0},
        {repeated(QStringLiteral("\u00E9"), 14) + QLatin1Char('x'), 1},
        {repeated(QString::fromUtf8("\xF0\x9F\x98\x80"), 7), 0},
        {repeated(QString::fromUtf8("\xF0\x9F\x98\x80"), 7) + QLatin1Char('x'), 1},
        {QStringLiteral(" "), 0},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Pendax::checkUserName(name), expected) << name.toStdString();
}

TEST(CredentialRulesTest, PasswordsNeedSixUtf16Units)
{
    const std::pair<QString, bool> cases[] = {
        {QString(), false},
        {QStringLiteral("abcde"), false},
        {QStringLiteral("abcdef"), true},
        {repeated(QStringLiteral("x"), 200), true},
        // Three characters outside the Basic Multilingual Plane are six units.
        {repeated(QString::fromUtf8("\xF0\x9F\x98\x80"), 3), true},
        {repeated(QString::fromUtf8("\xF0\x9F\x98\x80"), 2) + QLatin1Char('a'), false},
        {repeated(QStringLiteral("\u20AC"), 6), true},
    };
    for (const auto& [password, expected] : cases)
        EXPECT_EQ(Pendax::isPasswordLongEnough(password), expected) << password.size();
}

TEST(CredentialRulesTest, TheRuleText)
{
    EXPECT_EQ(Pendax::passwordRequirementText(),
              QStringLiteral("The password must be at least 6 characters long."));
}

} // namespace
