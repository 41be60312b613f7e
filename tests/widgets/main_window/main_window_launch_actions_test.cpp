// The main window places the engine's helper launch actions 0, 2, 6 and 12 instead of stand-ins:
// the canvas action on the project tool bar, the GUI features action with its developer shortcut,
// the project properties and Simple Ethernet API entries in the main menu. Actions whose helper
// is not in this version stay disabled whatever the states say, and keep their own texts.
#include "app_run.h"

#include "widgets/main_window_engine_services.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_gui.h"

#include "helpers/helper_launch_actions_service.h"

#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/tovik_app_engine.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainWindowLaunchActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStyleEngineServices();
        registerUndoEngineServices();
        registerMainWindowEngineService();
        registerHelperLaunchActionsService();
        run = std::make_unique<AppRun>(QStringList{});
        ASSERT_TRUE(run->waitForLaunch());
        delete run->app->mainWindow();
    }

    void TearDown() override
    {
        window.reset();
        run.reset();
        TovikGui::setDeveloperMode(false);
        EngineServiceFactories::clearAll();
    }

    TovikAppEngine& engine() { return *run->app->engine(); }
    QAction* launch(int index) { return engineHelperLaunchAction(engine(), index); }

    void makeWindow()
    {
        window = std::make_unique<TovikGui>(*run->app, engine());
        window->initialise();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::unique_ptr<AppRun> run;
    std::unique_ptr<TovikGui> window;
};

TEST_F(MainWindowLaunchActionsTest, WindowPlacesTheEnginesLaunchActions)
{
    TovikGui::setDeveloperMode(true);
    makeWindow();
    ASSERT_NE(launch(0), nullptr);
    EXPECT_EQ(window->configureAction(), launch(0));
    EXPECT_EQ(window->guiFeaturesAction(), launch(2));
    EXPECT_TRUE(window->projectToolBar()->actions().contains(launch(0)));
    const QList<QAction*> menu = window->mainMenu()->actions();
    EXPECT_TRUE(menu.contains(launch(6)));
    EXPECT_TRUE(menu.contains(launch(12)));
    EXPECT_LT(menu.indexOf(launch(6)), menu.indexOf(launch(12)));
    // The developer shortcut goes on the engine's action; its text stays the table's (none).
    EXPECT_EQ(launch(2)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_G));
    EXPECT_TRUE(window->actions().contains(launch(2)));
    EXPECT_TRUE(launch(2)->text().isEmpty());
    EXPECT_NE(launch(12)->toolTip(), QStringLiteral("Not available in this version yet."));
}

TEST_F(MainWindowLaunchActionsTest, UnavailableActionsStayDisabledInSelectAndProjectActionsShow)
{
    makeWindow();
    EXPECT_FALSE(launch(6)->isVisible());
    ASSERT_TRUE(run->app->newProject());
    QApplication::processEvents();
    // "Select" enables the tool actions, but not one whose helper is not in this version.
    EXPECT_FALSE(launch(0)->isEnabled());
    EXPECT_EQ(launch(2)->isEnabled(), isEngineHelperLaunchActionAvailable(engine(), 2));
    EXPECT_TRUE(launch(6)->isVisible());
    EXPECT_TRUE(launch(12)->isVisible());
}

} // namespace
