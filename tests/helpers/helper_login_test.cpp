// The helpers' login form and rich-text view: change signals, Return, the message line, the
// transparent frameless browser and its size hints.
#include "helpers/helper_login_widget.h"
#include "helpers/helper_rich_text_view.h"

#include "widgets/password_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

class HelperLoginTest : public ::testing::Test
{
protected:
    void SetUp() override { form.ensurePolished(); }

    HelperLoginWidget form;
    QSignalSpy usernameChanged{&form, &HelperLoginWidget::usernameChanged};
    QSignalSpy passwordChanged{&form, &HelperLoginWidget::passwordChanged};
    QSignalSpy activated{&form, &HelperLoginWidget::activated};
};

TEST_F(HelperLoginTest, HelperLoginShowsItsLabelsAndHidesAnEmptyMessage)
{
    QStringList texts;
    for (QLabel* label : form.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Username")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Password")));
    EXPECT_TRUE(form.messageLabel()->isHidden());
    EXPECT_TRUE(form.messageLabel()->wordWrap());
    EXPECT_EQ(form.focusProxy(), form.usernameEdit());

    form.setMessage(QStringLiteral("The user name or password is not correct."));
    EXPECT_FALSE(form.messageLabel()->isHidden());
    form.setMessage(QString());
    EXPECT_TRUE(form.messageLabel()->isHidden());
    EXPECT_TRUE(form.messageLabel()->text().isEmpty());
}

TEST_F(HelperLoginTest, HelperLoginTypingEmitsOnlyTheMatchingSignal)
{
    QTest::keyClicks(form.usernameEdit(), "ab");
    EXPECT_EQ(usernameChanged.count(), 2);
    EXPECT_EQ(passwordChanged.count(), 0);
    QTest::keyClicks(form.passwordEdit()->widget(), "xyz");
    EXPECT_EQ(usernameChanged.count(), 2);
    EXPECT_EQ(passwordChanged.count(), 3);
    EXPECT_EQ(form.username(), QStringLiteral("ab"));
    EXPECT_EQ(form.password(), QStringLiteral("xyz"));
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(HelperLoginTest, HelperLoginReturnActivatesOnlyFromThePasswordLine)
{
    QTest::keyClick(form.usernameEdit(), Qt::Key_Return);
    EXPECT_EQ(activated.count(), 0);
    QTest::keyClick(form.passwordEdit()->widget(), Qt::Key_Return);
    EXPECT_EQ(activated.count(), 1);
    QTest::keyClick(form.passwordEdit()->widget(), Qt::Key_Enter);
    EXPECT_EQ(activated.count(), 2);
}

TEST_F(HelperLoginTest, HelperLoginSetUsernameAndClear)
{
    form.setUsername(QStringLiteral("admin"));
    EXPECT_EQ(form.username(), QStringLiteral("admin"));
    EXPECT_EQ(usernameChanged.count(), 1);
    QTest::keyClicks(form.passwordEdit()->widget(), "pw");
    form.clear();
    EXPECT_TRUE(form.username().isEmpty());
    EXPECT_TRUE(form.password().isEmpty());
}

TEST(HelperLoginRichTextViewTest, HelperLoginRichTextViewIsTransparentFramelessAndOpensLinks)
{
    HelperRichTextView view;
    QTextBrowser* browser = view.widget();
    EXPECT_EQ(browser->frameStyle(), 0);
    EXPECT_TRUE(browser->openExternalLinks());
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(browser->palette().brush(group, QPalette::Base).color(), QColor(Qt::transparent));
        EXPECT_EQ(browser->palette().brush(group, QPalette::Base).style(), Qt::SolidPattern);
    }
    EXPECT_EQ(view.sizeHint(), browser->sizeHint());
    EXPECT_EQ(view.minimumSizeHint(), browser->minimumSizeHint());
    view.resize(320, 200);
    view.show();
    EXPECT_EQ(browser->size(), QSize(320, 200));
}

} // namespace
