// The password line, the new-password form and the user-name field: the eye button, Return and
// focus-out, and the error lines that show only once the owning page has started the check.
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/username_edit_widget.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown window holding the widget under test and a second line to move the focus to.
struct FocusWindow
{
    explicit FocusWindow(QWidget* content)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(content);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
};

TEST(PasswordFieldTest, PasswordFieldStartsHiddenAndTheEyeTogglesTheEchoMode)
{
    PasswordWidget field;
    field.ensurePolished();
    EXPECT_EQ(field.widget()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(field.isPasswordVisible());
    EXPECT_EQ(field.focusProxy(), field.widget());
    EXPECT_EQ(field.focusPolicy(), Qt::StrongFocus);
    ASSERT_EQ(field.widget()->actions().size(), 1);
    EXPECT_EQ(field.widget()->actions().front(), field.visibilityAction());
    EXPECT_EQ(field.visibilityAction()->text(), QStringLiteral("Show password"));

    field.visibilityAction()->trigger();
    EXPECT_TRUE(field.isPasswordVisible());
    EXPECT_EQ(field.visibilityAction()->text(), QStringLiteral("Hide password"));
    field.visibilityAction()->trigger();
    EXPECT_FALSE(field.isPasswordVisible());
    EXPECT_EQ(field.visibilityAction()->text(), QStringLiteral("Show password"));
}

TEST(PasswordFieldTest, PasswordFieldReturnAndEnterEmitReturnPressedOnceAndStopThere)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        PasswordWidget field;
        QSignalSpy pressed(&field, &PasswordWidget::returnPressed);
        QSignalSpy lineReturn(field.widget(), &QLineEdit::returnPressed);
        QSignalSpy typed(&field, &PasswordWidget::textChanged);
        QTest::keyClicks(field.widget(), "abc");
        QTest::keyClick(field.widget(), key);
        EXPECT_EQ(pressed.count(), 1) << key;
        EXPECT_EQ(lineReturn.count(), 0) << key;
        EXPECT_EQ(typed.count(), 3) << key;
        EXPECT_EQ(field.widget()->text(), QStringLiteral("abc"));
    }
}

TEST(PasswordFieldTest, PasswordFieldLeavingTheFieldHidesThePasswordAgain)
{
    auto* field = new PasswordWidget;
    FocusWindow window(field);
    field->setFocus();
    ASSERT_TRUE(field->widget()->hasFocus());
    field->visibilityAction()->trigger();
    ASSERT_TRUE(field->isPasswordVisible());

    window.other->setFocus();
    EXPECT_FALSE(field->isPasswordVisible());
    EXPECT_FALSE(field->visibilityAction()->isChecked());
    EXPECT_EQ(field->visibilityAction()->text(), QStringLiteral("Show password"));
}

class PasswordEditFieldTest : public ::testing::Test
{
protected:
    void type(PasswordWidget* line, const QString& text)
    {
        line->widget()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line->widget(), Qt::Key_Backspace);
        else
            QTest::keyClicks(line->widget(), text);
    }
    bool requirementsShown() const { return !form.requirementsError()->isHidden(); }
    bool mismatchShown() const { return !form.mismatchError()->isHidden(); }

    std::shared_ptr<PasswordEditValidator> validator = std::make_shared<PasswordEditValidator>();
    PasswordEditWidget form{validator};
};

TEST_F(PasswordEditFieldTest, PasswordFieldShowsNoErrorBeforeTheCheckStarts)
{
    form.ensurePolished();
    type(form.passwordLine(), "12345");
    type(form.confirmationLine(), "99");
    EXPECT_FALSE(requirementsShown());
    EXPECT_FALSE(mismatchShown());
    EXPECT_EQ(form.requirementsError()->text(),
              QStringLiteral("The password doesn't meet the minimum requirements."));
    EXPECT_EQ(form.mismatchError()->text(), QStringLiteral("The passwords do not match."));
    EXPECT_EQ(form.findChildren<QLabel*>().size(), 5);
}

TEST_F(PasswordEditFieldTest, PasswordFieldErrorsFollowEveryKeystrokeOnceChecking)
{
    struct Case
    {
        const char* password;
        const char* confirmation;
        bool requirements;
        bool mismatch;
    };
    const Case cases[] = {
        {"12345", "12345", true, false},        {"123456", "123456", false, false},
        {"123456", "123457", false, true},      {"1234", "", true, true},
        {"abcdefgh", "abcdefgh", false, false},
    };
    validator->validate();
    for (const Case& c : cases) {
        type(form.passwordLine(), c.password);
        type(form.confirmationLine(), c.confirmation);
        EXPECT_EQ(requirementsShown(), c.requirements) << c.password;
        EXPECT_EQ(mismatchShown(), c.mismatch) << c.password << " " << c.confirmation;
    }
    // A keystroke in the first line re-evaluates the match as well.
    type(form.passwordLine(), "abcdefg");
    EXPECT_TRUE(mismatchShown());
    EXPECT_FALSE(requirementsShown());
}

TEST_F(PasswordEditFieldTest, PasswordFieldFocusGoesToTheFirstInvalidLine)
{
    auto* owned = new PasswordEditWidget(validator);
    FocusWindow window(owned);
    validator->validate();
    type(owned->passwordLine(), "123");
    window.other->setFocus();
    owned->focusFirstInvalidField();
    EXPECT_TRUE(owned->passwordLine()->widget()->hasFocus());
    EXPECT_EQ(owned->passwordLine()->widget()->selectedText(), QStringLiteral("123"));

    type(owned->passwordLine(), "1234567");
    window.other->setFocus();
    owned->focusFirstInvalidField();
    EXPECT_TRUE(owned->confirmationLine()->widget()->hasFocus());

    type(owned->confirmationLine(), "1234567");
    window.other->setFocus();
    owned->focusFirstInvalidField();
    EXPECT_TRUE(window.other->hasFocus());
}

TEST_F(PasswordEditFieldTest, PasswordFieldClearEmptiesBothLinesWithoutTellingTheValidator)
{
    type(form.passwordLine(), "secret1");
    type(form.confirmationLine(), "secret1");
    QSignalSpy flags(validator.get(), &PasswordEditValidator::flagsChanged);
    form.clear();
    EXPECT_TRUE(form.passwordLine()->widget()->text().isEmpty());
    EXPECT_TRUE(form.confirmationLine()->widget()->text().isEmpty());
    EXPECT_EQ(flags.count(), 0);
}

class UsernameEditFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        validator->reset(QStringLiteral("admin"));
        field.loadUsername();
        field.ensurePolished();
    }
    void type(const QString& text) { field.lineEdit()->setText(text); }
    QString shownError() const
    {
        return field.errorLabel()->isHidden() ? QString() : field.errorLabel()->text();
    }

    // The controller knows "admin" (the name being edited) and "operator".
    std::shared_ptr<UsernameEditValidator> validator =
        std::make_shared<UsernameEditValidator>(NodeKey(), [](const NodeKey&, const QString& name) {
            return name == QLatin1String("admin") || name == QLatin1String("operator");
        });
    UsernameEditWidget field{validator};
};

TEST_F(UsernameEditFieldTest, UsernameFieldShowsNothingBeforeTheCheckStarts)
{
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("admin"));
    type(QString(40, QLatin1Char('a')));
    EXPECT_TRUE(shownError().isEmpty());
    type(QString());
    EXPECT_TRUE(shownError().isEmpty());
}

TEST_F(UsernameEditFieldTest, UsernameFieldMessagesFollowTheRules)
{
    const QString threeBytes = QString::fromUtf8("\xe2\x82\xac"); // the euro sign
    struct Case
    {
        QString name;
        QString error;
    };
    const QString tooLong = QStringLiteral("The username is too long.");
    const Case cases[] = {
        {QString(28, QLatin1Char('a')), QString()},
        {QString(29, QLatin1Char('a')), tooLong},
        {threeBytes.repeated(9), QString()},
        {threeBytes.repeated(10), tooLong},
        {QString(), QStringLiteral("The username cannot be blank.")},
        {QStringLiteral("admin"), QString()},
        {QStringLiteral("operator"), QStringLiteral("The username is already used.")},
        {QStringLiteral("guest"), QString()},
    };
    validator->validate();
    for (const Case& c : cases) {
        type(c.name);
        EXPECT_EQ(shownError(), c.error) << c.name.toStdString();
    }
}

TEST_F(UsernameEditFieldTest, UsernameFieldCountsLoneSurrogatesByTheirUtf8Form)
{
    validator->validate();
    for (const int count : {1, 9, 29, 40}) {
        const QString name(count, QChar(0xD800));
        type(name);
        const bool tooLong = name.toUtf8().size() > 28;
        EXPECT_EQ(shownError(), tooLong ? QStringLiteral("The username is too long.") : QString())
            << count;
    }
}

TEST_F(UsernameEditFieldTest, UsernameFieldFocusesTheLineOnlyWhileInvalid)
{
    auto* owned = new UsernameEditWidget(validator);
    FocusWindow window(owned);
    validator->validate();
    owned->lineEdit()->setText(QStringLiteral("operator"));
    window.other->setFocus();
    owned->focusIfInvalid();
    EXPECT_TRUE(owned->lineEdit()->hasFocus());
    EXPECT_EQ(owned->lineEdit()->selectedText(), QStringLiteral("operator"));

    owned->lineEdit()->setText(QStringLiteral("guest"));
    window.other->setFocus();
    owned->focusIfInvalid();
    EXPECT_TRUE(window.other->hasFocus());
}

} // namespace
