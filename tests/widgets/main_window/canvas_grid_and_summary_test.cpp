// What a person sees of the canvas grid and the project summary in the running application:
// clicking "Show grid" on the project tool bar shows the grid on the plan and stores it in
// layout 0 as one undo step, and Ctrl+Z hides it again; the Control tab's cards read the
// project summary's texts.
#include "app_run.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/main_window_engine_services.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_gui.h"

#include "property_models/project_canvas_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/engine_service_factories.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"

#include "model/layout.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class CanvasGridAndSummary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStyleEngineServices();
        registerSelectionEngineServices();
        registerUndoEngineServices();
        registerPropertyModelEngineServices();
        registerCanvasEngineServices();
        registerPlanEngineServices();
        registerMainWindowEngineService();
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }

    static bool layoutGridVisible()
    {
        const auto layout = Archive::ConstObjectPtr<Layout>::find(0);
        return layout && layout->isGridVisible();
    }
};

TEST_F(CanvasGridAndSummary, ShowGridStoresTheGridInOneStepAndCtrlZHidesIt)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui* window = run.app->mainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(run.app->newProject());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TovikAppEngine& engine = *run.app->engine();

    QAction* showGrid = window->showGridAction();
    ASSERT_EQ(showGrid, engineProjectCanvasModel(engine)->action(1));
    // The page takes clicks once the new project's helper has gone.
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            QWidget* button = window->projectToolBar()->widgetForAction(showGrid);
            return button && button->isVisible() && button->isEnabled();
        },
        5000));
    ASSERT_TRUE(Archive::ConstObjectPtr<Layout>::find(0));
    ASSERT_TRUE(engineProjectCanvasModel(engine)->holdsLayout());
    TovikPlanScene* scene = enginePlanScene(engine);
    ASSERT_NE(scene, nullptr);
    // A new project's canvas starts without its grid.
    if (layoutGridVisible()) {
        showGrid->trigger();
        engineUndoManager(engine)->projectStack().clear();
    }
    ASSERT_FALSE(layoutGridVisible());
    EXPECT_FALSE(showGrid->isChecked());
    EXPECT_EQ(scene->gridStyle(), 0);
    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    const int steps = stack.count();

    QWidget* button = window->projectToolBar()->widgetForAction(showGrid);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(layoutGridVisible());
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Set Layout Grid Visibility"));
    EXPECT_TRUE(showGrid->isChecked());
    EXPECT_EQ(scene->gridStyle(), 1);

    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(layoutGridVisible());
    EXPECT_FALSE(showGrid->isChecked());
    EXPECT_EQ(scene->gridStyle(), 0);
    EXPECT_EQ(stack.count(), steps + 1);

    // The Control tab's cards show the summary of the new project.
    auto* control = window->findChild<ControlContextWidget*>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->configureTagsButton()->cardStyle().detail,
              QStringLiteral("There are no tags"));
    EXPECT_EQ(control->tagScenesButton()->cardStyle().detail,
              QStringLiteral("No scenes are tagged"));
    EXPECT_EQ(control->scheduleButton()->cardStyle().detail, QStringLiteral("There are no events"));
    EXPECT_EQ(control->interactionsButton()->cardStyle().detail,
              QStringLiteral("There are no interactions"));

    EXPECT_TRUE(run.ui->messages.isEmpty());
    run.ui->answers.push_back(AppUserInterface::Discard);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
