// Ctrl+Q in the main window quits through the Exit action, asking first about unsaved changes,
// also where the platform binds no Quit key of its own (the offscreen platform these tests run on).
#include "app/tovik_app.h"
#include "app_run.h"

#include "widgets/tovik_plan_view.h"

#include "widgets/tovik_gui.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AppQuitShortcut, CtrlQOnThePlanAsksToSaveTheChangesAndCancelKeepsTheProject)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    TovikGui* window = run.app->mainWindow();
    ASSERT_NE(window, nullptr);
    TovikPlanView* plan = window->planView();
    ASSERT_NE(plan, nullptr);
    // The project page takes input once the new-project helper has gone.
    ASSERT_TRUE(AppRun::waitUntil([&] { return window->isVisible() && plan->isVisible(); }));
    ASSERT_TRUE(AppRun::waitUntil([&] { return window->isEnabled() && plan->isEnabled(); }));
    window->activateWindow();
    QApplication::setActiveWindow(window);
    plan->viewport()->setFocus();
    run.ui->messages.clear();

    QTest::keyClick(plan->viewport(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !run.ui->messages.isEmpty(); }, 10000));
    EXPECT_EQ(run.ui->messages.front().text,
              QStringLiteral("The project is modified. Do you want to save changes?"));
    // Cancel (the recording interface's answer) keeps the project open.
    EXPECT_TRUE(run.app->isProjectOpen());
}

} // namespace
