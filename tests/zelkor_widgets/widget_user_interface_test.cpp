// The message box of WidgetUserInterface::ask, driven as a person would: the buttons it shows,
// their roles, and the answer for a click and for a box closed without one.
#include "zelkor_widgets/widget_user_interface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the step on the box once it is shown; gives up after two seconds.
void whenBoxShown(const std::function<void(QMessageBox&)>& step)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, step, tries = 0]() mutable {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll->stop();
            poll->deleteLater();
            step(*box);
        } else if (++tries > 200) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

AppUserInterface::Choice losePatchChoice()
{
    AppUserInterface::Choice choice;
    choice.icon = AppUserInterface::NoIcon;
    choice.title = QStringLiteral("Change Type");
    choice.text = QStringLiteral("Changing type will remove patch.");
    choice.buttons = {AppUserInterface::LosePatch, AppUserInterface::Cancel};
    return choice;
}

QAbstractButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The buttons the kit names itself: each shows its text in the accept role beside Cancel and
// answers itself when clicked.
struct NamedButtonCase
{
    const char* name;
    AppUserInterface::Button button;
    const char* text;
};

class NamedAcceptButton : public ::testing::TestWithParam<NamedButtonCase>
{
};

TEST_P(NamedAcceptButton, IsAnAcceptButtonAndAnswersItself)
{
    const NamedButtonCase& c = GetParam();
    QString shownText;
    QMessageBox::ButtonRole role = QMessageBox::InvalidRole;
    bool hasCancel = false;
    whenBoxShown([&](QMessageBox& box) {
        shownText = box.text();
        hasCancel = box.button(QMessageBox::Cancel) != nullptr;
        QAbstractButton* named = buttonWithText(box, QString::fromUtf8(c.text));
        ASSERT_NE(named, nullptr);
        role = box.buttonRole(named);
        QTest::mouseClick(named, Qt::LeftButton);
    });
    WidgetUserInterface ui;
    AppUserInterface::Choice choice = losePatchChoice();
    choice.buttons = {c.button, AppUserInterface::Cancel};
    EXPECT_EQ(ui.ask(choice), c.button);
    EXPECT_EQ(shownText, QStringLiteral("Changing type will remove patch."));
    EXPECT_EQ(role, QMessageBox::AcceptRole);
    EXPECT_TRUE(hasCancel);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NamedAcceptButton,
    ::testing::Values(NamedButtonCase{"LosePatch", AppUserInterface::LosePatch, "Lose Patch"},
                      NamedButtonCase{"DeleteUnusedMedia", AppUserInterface::DeleteUnusedMedia,
                                      "Delete unused media"},
                      NamedButtonCase{"Commit", AppUserInterface::Commit, "Commit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WidgetUserInterfaceTest, TheBoxIsPlacedOnTheChoicesParent)
{
    QWidget window;
    window.show();
    QWidget* shownParent = nullptr;
    whenBoxShown([&](QMessageBox& box) {
        shownParent = box.parentWidget();
        QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton);
    });
    AppUserInterface::Choice choice = losePatchChoice();
    choice.parent = &window;
    WidgetUserInterface ui;
    EXPECT_EQ(ui.ask(choice), AppUserInterface::Cancel);
    EXPECT_EQ(shownParent, &window);
}

TEST(WidgetUserInterfaceTest, CancelAndAClosedBoxAnswerCancel)
{
    WidgetUserInterface ui;
    whenBoxShown([](QMessageBox& box) {
        QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton);
    });
    EXPECT_EQ(ui.ask(losePatchChoice()), AppUserInterface::Cancel);
    whenBoxShown([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(ui.ask(losePatchChoice()), AppUserInterface::Cancel);
}

} // namespace

namespace {

// On a bare X server Qt's platform gives the standard buttons of a message box icons; the
// program's boxes show their buttons' texts alone, as its other dialogs do.
TEST(WidgetUserInterfaceButtonsX11, TheMessageAndTheQuestionShowTheirButtonsWithoutIcons)
{
    WidgetUserInterface ui;
    bool offered = false;
    QStringList withIcons;
    whenBoxShown([&](QMessageBox& box) {
        offered =
            box.style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, &box) != 0;
        for (QAbstractButton* button : box.buttons())
            if (!button->icon().isNull())
                withIcons << button->text();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    ui.showMessage(AppUserInterface::NoIcon, QString(),
                   QStringLiteral("No room for 2 more spaces."),
                   QStringLiteral("The project has room for 0 more."));
    AppUserInterface::Choice choice = losePatchChoice();
    choice.buttons = {AppUserInterface::Save, AppUserInterface::Discard, AppUserInterface::Cancel};
    whenBoxShown([&](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (!button->icon().isNull())
                withIcons << button->text();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    ui.ask(choice);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_TRUE(offered) << "the platform offers icons here, which the boxes leave off";
    EXPECT_TRUE(withIcons.isEmpty()) << withIcons.join(QStringLiteral(", ")).toStdString();
}

} // namespace
