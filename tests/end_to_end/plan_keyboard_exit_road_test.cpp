// The keyboard on the plan in the program as main builds it: Tab from the main menu button
// reaches the plan, where Tab steps through the fixtures; Ctrl+Tab moves on to the panel after
// the plan and Ctrl+Shift+Tab back to where Tab came from, so the keyboard is never kept there.
#include "program_road.h"

#include "widgets/properties_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/tovik_app_engine.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

std::string focusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "no focus";
    return std::string(focus->metaObject()->className()) + " " +
           focus->objectName().toStdString();
}

TEST(PlanKeyboardExitRoad, CtrlTabLeavesThePlanForTheNextPanelAndCtrlShiftTabGoesBack)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    ASSERT_EQ(road.placeFixtures(space, rgbType(), 2).size(), 2u);
    TovikGui& window = *run.app->mainWindow();
    TovikPlanView* view = window.planView();
    window.resize(1280, 800);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    settle(200);
    const auto onPlan = [view] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == view || view->isAncestorOf(focus));
    };

    QToolButton* menuButton = nullptr;
    for (auto* button : window.findChildren<QToolButton*>(QStringLiteral("mainMenuToolButton")))
        if (button->isVisible())
            menuButton = button;
    ASSERT_NE(menuButton, nullptr);
    // Tab from the main menu button along the window until the plan has the keyboard.
    menuButton->setFocus(Qt::TabFocusReason);
    QWidget* before = menuButton;
    for (int step = 0; step < 60 && !onPlan(); ++step) {
        before = QApplication::focusWidget();
        ASSERT_NE(before, nullptr);
        QTest::keyClick(before, Qt::Key_Tab);
        settle();
    }
    ASSERT_TRUE(onPlan()) << "Tab from the main menu button never reached the plan";
    // Tab on the plan steps through the fixtures and keeps the keyboard there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    ASSERT_TRUE(onPlan()) << focusName();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    settle();
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(onPlan()) << "Ctrl+Tab kept the keyboard on the plan";
    EXPECT_TRUE(window.browser()->isAncestorOf(next) ||
                window.propertiesPanel()->isAncestorOf(next))
        << "Ctrl+Tab went to " << focusName();

    // Ctrl+Shift+Tab, as X11 reports it (Backtab) and as Tab with Shift.
    for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_Tab}) {
        view->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(onPlan());
        QTest::keyClick(QApplication::focusWidget(), key,
                        Qt::ControlModifier | Qt::ShiftModifier);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), before)
            << "Ctrl+Shift+Tab went to " << focusName();
    }
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

} // namespace
