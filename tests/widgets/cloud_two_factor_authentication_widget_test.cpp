// The one-time code entry with real key events: digits only (no group separators) and at most
// six characters, the error line that typing hides and clearing keeps, Return on a partial code,
// the texts (the recovery advice included) and the focus going to the field.
#include "widgets/cloud_two_factor_authentication_widget.h"

#include "widgets/information_popup_button.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CloudTwoFactorAuthenticationWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.show();
        QApplication::setActiveWindow(&widget);
        widget.setFocus();
    }
    void type(const QString& text) { QTest::keyClicks(widget.codeEdit(), text); }

    CloudTwoFactorAuthenticationWidget widget;
};

TEST_F(CloudTwoFactorAuthenticationWidgetTest, OnlyDigitsAndAtMostSixCharactersAreTaken)
{
    struct Case
    {
        QString typed;
        QString pin;
        bool complete;
    };
    const Case cases[] = {
        {"abc", "", false},
        {"12a3", "123", false},
        {"1234567", "123456", true},
        {"-12345", "-12345", true},
        {"123456", "123456", true},
        {"12 34", "1234", false},
        // One code in ten starts with a zero.
        {"012345", "012345", true},
        // Whatever the locale, group separators are not digits.
        {"12,345", "12345", false},
        {"1.234", "1234", false},
        {"000000", "000000", true},
    };
    for (const Case& entry : cases) {
        widget.clear();
        type(entry.typed);
        EXPECT_EQ(widget.pin(), entry.pin) << entry.typed.toStdString();
        EXPECT_EQ(widget.isComplete(), entry.complete) << entry.typed.toStdString();
    }
    EXPECT_EQ(widget.focusProxy(), widget.codeEdit());
    EXPECT_TRUE(widget.codeEdit()->hasFocus());
}

TEST_F(CloudTwoFactorAuthenticationWidgetTest, TypingHidesTheErrorAndClearingKeepsIt)
{
    QSignalSpy changed(&widget, &CloudTwoFactorAuthenticationWidget::pinChanged);
    EXPECT_FALSE(widget.errorLabel()->isVisible());
    widget.setErrorText(QStringLiteral("Invalid code"));
    EXPECT_TRUE(widget.errorLabel()->isVisible());
    EXPECT_EQ(widget.errorLabel()->text(), "Invalid code");
    const QColor negative = TovikStyle::colourOf(
        widget.style(), widget.palette().currentColorGroup(), TovikStyle::Negative);
    EXPECT_EQ(widget.errorLabel()->palette().color(QPalette::WindowText), negative);

    type(QStringLiteral("1"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(widget.errorLabel()->isVisible());
    widget.setErrorText(QStringLiteral("Invalid code"));
    widget.clear();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(widget.errorLabel()->isVisible());
    widget.setErrorText(QString());
    EXPECT_FALSE(widget.errorLabel()->isVisible());
}

TEST_F(CloudTwoFactorAuthenticationWidgetTest, ReturnOnAPartialCodeActivatesAndTheTextsAreSet)
{
    QSignalSpy activated(&widget, &CloudTwoFactorAuthenticationWidget::activated);
    type(QStringLiteral("123"));
    QTest::keyClick(widget.codeEdit(), Qt::Key_Return);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_FALSE(widget.isComplete());
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Enter a 6-digit code"));
    EXPECT_TRUE(texts.contains("I can't enter a code"));
    const auto* information = widget.findChild<InformationPopupButton*>();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->information(),
              "If you have lost access to the device you use to generate one-time passwords, you "
              "should contact the Portal administrator to recover your account.");
}

} // namespace
