// The kit's tool buttons: the one that follows its default action's visibility and the one that
// draws no menu arrow.
#include "zelkor_widgets/tool_button_without_menu_arrow.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kit_tool_buttons_test {

TEST(ZelkorToolButtonTest, FollowsItsDefaultActionsVisibility)
{
    QWidget window;
    auto* button = new ZelkorToolButton(&window);
    QAction action(QStringLiteral("Add"));
    button->setDefaultAction(&action);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(button->isVisible());

    action.setVisible(false);
    EXPECT_FALSE(button->isVisible());
    action.setVisible(true);
    EXPECT_TRUE(button->isVisible());
}

TEST(ZelkorToolButtonTest, HiddenActionHidesTheButtonFromItsFirstPolish)
{
    QWidget window;
    auto* button = new ZelkorToolButton(&window);
    QAction action(QStringLiteral("Add"));
    // Added first and made the default afterwards: no action event reports the hidden action,
    // so the first polish hides the button.
    button->addAction(&action);
    action.setVisible(false);
    button->setDefaultAction(&action);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(button->isVisible());
}

TEST(ZelkorToolButtonTest, HiddenActionHidesAButtonShownOnItsOwn)
{
    // The button is polished only by its own show: a standalone button, and one added to a
    // window that is already on screen.
    QAction action(QStringLiteral("Add"));
    action.setVisible(false);
    ZelkorToolButton standalone;
    standalone.setDefaultAction(&action);
    standalone.show();
    EXPECT_FALSE(standalone.isVisible());
    EXPECT_TRUE(standalone.isHidden());

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* late = new ZelkorToolButton;
    late->setDefaultAction(&action);
    layout->addWidget(late);
    late->show();
    QApplication::processEvents();
    EXPECT_FALSE(late->isVisible());

    action.setVisible(true);
    EXPECT_TRUE(late->isVisible());
    EXPECT_TRUE(standalone.isVisible());
}

TEST(ZelkorToolButtonTest, OtherActionsLeaveTheButtonAlone)
{
    QWidget window;
    auto* button = new ZelkorToolButton(&window);
    QAction main(QStringLiteral("Add"));
    QAction other(QStringLiteral("Other"));
    button->setDefaultAction(&main);
    button->addAction(&other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other.setVisible(false);
    EXPECT_TRUE(button->isVisible());
}

QImage render(QToolButton& button)
{
    button.setText(QStringLiteral("Menu"));
    button.setFixedSize(90, 30);
    return button.grab().toImage();
}

TEST(ToolButtonWithoutMenuArrowTest, LooksLikeAButtonWithoutMenuAndStillOpensIt)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));

    ToolButtonWithoutMenuArrow button;
    button.setMenu(&menu);
    button.setPopupMode(QToolButton::InstantPopup);
    QToolButton plain;
    QToolButton plainWithMenu;
    plainWithMenu.setMenu(&menu);
    plainWithMenu.setPopupMode(QToolButton::InstantPopup);

    const QImage withoutArrow = render(button);
    EXPECT_EQ(withoutArrow, render(plain));
    EXPECT_NE(withoutArrow, render(plainWithMenu));

    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QSignalSpy shown(&menu, &QMenu::aboutToShow);
    QTimer::singleShot(0, &menu, [&menu] { menu.close(); });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(shown.count(), 1);
}

} // namespace kit_tool_buttons_test
