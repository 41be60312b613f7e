// What a person sees of the fixture order editor in the running application: in
// "EditFixtureOrder" on a space, a click picks a fixture, "+" three times raises its number,
// Tab moves the selection to the next number, and Commit in the state tool bar puts one step
// on the project's history, which Ctrl+Z takes back. The context panel's "Topology tools..."
// popover numbers the fixtures from a corner and closes on its commit.
#include "app_run.h"

#include "app/program_services.h"

#include "support/one_element_model.h"

#include "plan/fixture_order_editor.h"
#include "plan/order_pattern.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene.h"

#include "property_models/panels/fixture_order_editor_context_widget.h"
#include "property_models/panels/fixture_order_shortcut_widget.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/state_tool_bar.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_segmented_control.h"

#include "appengine/fixture_order_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_core/corner.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QAction>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct OrderedPlan
{
    std::vector<Archive::ObjectId> fixtures;
    std::vector<Archive::ObjectId> instances;
};

// Three fixtures in the root space, 1 m apart, with effect orders 1, 2 and 3.
OrderedPlan addOrderedFixtures(int dbId)
{
    OrderedPlan plan;
    {
        Archive::EditTransaction transaction(dbId);
        const Archive::ObjectId modelId = addOneElementModel(300, dbId);
        for (int i = 0; i < 3; ++i) {
            const PlacedFixture placed =
                addPlacedFixture(modelId, QPointF(1000 + i * 1000, 1000), 300, dbId);
            Archive::ObjectPtr<Fixture>::edit(placed.fixtureId, dbId)
                ->setEffectOrder(std::uint32_t(i + 1));
            plan.fixtures.push_back(placed.fixtureId);
            plan.instances.push_back(placed.instanceId);
        }
        transaction.commit();
    }
    // The plan was filled past the project operations: the usage records learn it.
    Archive::EditTransaction transaction(dbId);
    UsageTracker::activateProject();
    transaction.commit();
    return plan;
}

int storedOrder(Archive::ObjectId fixtureId, int dbId)
{
    return int(Archive::ConstObjectPtr<Fixture>::find(fixtureId, dbId)->effectOrder());
}

QToolButton* buttonFor(QWidget* toolBar, QAction* action)
{
    for (QToolButton* button : toolBar->findChildren<QToolButton*>())
        if (button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

bool orderProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->mainWindow() && run.app->mainWindow()->isVisible();
}

TEST(FixtureOrderApp, PlusTabAndCommitMakeOneStepThatCtrlZTakesBack)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Order.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return orderProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    const OrderedPlan plan = addOrderedFixtures(dbId);
    FixtureOrderEditor* editor = engineFixtureOrderEditor(engine);
    ASSERT_NE(editor, nullptr);
    TovikUndoManager& undo = *engineUndoManager(engine);
    const int stepsBefore = undo.projectStack().count();

    TovikGui& window = *app.mainWindow();
    TovikPlanView* view = window.planView();
    view->zoomToFitAction()->trigger();
    QCoreApplication::processEvents();
    TovikPlanScene& scene = *enginePlanScene(engine);
    ASSERT_NE(scene.fixtureItem(plan.instances[2]), nullptr);

    // The space action that opens the editor comes with the space's properties; until then the
    // test posts its event.
    engineSelectionManager(engine)->setActiveSpace(0);
    engine.stateMachine().postEvent(new ActivateFixtureOrderEditorEvent);
    ASSERT_TRUE(AppRun::waitUntil([&] { return editor->isActive(); }));
    EXPECT_EQ(editor->spaceId(), 0u);

    QWidget* viewport = view->viewport();
    const QPoint first =
        view->mapFromScene(scene.fixtureItem(plan.instances[0])->sceneBoundingRect().center());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, first);
    TovikSelectionManager& selection = *engineSelectionManager(engine);
    ASSERT_TRUE(selection.isSelected(2, plan.fixtures[0]));

    window.activateWindow();
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(&window, Qt::Key_Plus);
    EXPECT_EQ(editor->orderOf(plan.fixtures[0]), 4);
    EXPECT_EQ(editor->undoStack().count(), 1) << "three presses are one step of the editor";
    EXPECT_EQ(storedOrder(plan.fixtures[0], dbId), 1) << "nothing is stored before the commit";

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(selection.isSelected(2, plan.fixtures[1])) << "4 is the last: Tab wraps to 2";
    EXPECT_FALSE(selection.isSelected(2, plan.fixtures[0]));

    // The tool bar shows the editor's buttons once its layout has run in the event loop.
    QToolButton* commit = nullptr;
    ASSERT_TRUE(AppRun::waitUntil([&] {
        commit = buttonFor(window.stateToolBar(), editor->commitAction());
        return commit != nullptr;
    }));
    QTest::mouseClick(commit, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !editor->isActive(); }));
    EXPECT_EQ(undo.projectStack().count(), stepsBefore + 1);
    EXPECT_EQ(storedOrder(plan.fixtures[0], dbId), 4);
    EXPECT_EQ(storedOrder(plan.fixtures[1], dbId), 2);

    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AppRun::waitUntil([&] { return storedOrder(plan.fixtures[0], dbId) == 1; }));
    EXPECT_EQ(storedOrder(plan.fixtures[2], dbId), 3);
    app.setProjectModified(false);
}

TEST(FixtureOrderApp, TheTopologyPopoverNumbersFromTheTopLeftCornerAndCloses)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Topology.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return orderProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    const OrderedPlan plan = addOrderedFixtures(dbId);
    FixtureOrderEditor* editor = engineFixtureOrderEditor(engine);
    ASSERT_NE(editor, nullptr);
    engineSelectionManager(engine)->setActiveSpace(0);
    engine.stateMachine().postEvent(new ActivateFixtureOrderEditorEvent);
    ASSERT_TRUE(AppRun::waitUntil([&] { return editor->isActive(); }));

    TovikGui& window = *app.mainWindow();
    auto* context = window.findChild<FixtureOrderEditorContextWidget*>();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return context->isVisible(); }));
    QToolButton* topology = buttonFor(context->toolBar(), context->topologyAction());
    ASSERT_NE(topology, nullptr);
    QTest::mouseClick(topology, Qt::LeftButton);
    FixtureOrderShortcutWidget* shortcut = context->shortcutWidget();
    ASSERT_TRUE(AppRun::waitUntil([&] { return shortcut->isVisible(); }));
    EXPECT_EQ(shortcut->firstNumberSpinBox()->value(), 1);

    // Top left, the raster along the rows, from 5.
    shortcut->cornerControl()->setCurrentIndex(0);
    shortcut->directionControl()->setCurrentIndex(0);
    ASSERT_EQ(int(shortcut->cornerControl()->currentData().value<Zelkor::Edge>()), 3);
    ASSERT_EQ(int(shortcut->directionControl()->currentData().value<ScanOrder>()), 2);
    QSpinBox* first = shortcut->firstNumberSpinBox();
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("5"));
    EXPECT_EQ(first->value(), 5);
    const int stepsBefore = editor->undoStack().count();
    QTest::mouseClick(shortcut->commitButton(), Qt::LeftButton);

    // One row of three, left to right: 5, 6 and 7, as one pattern step of the editor.
    EXPECT_EQ(editor->orderOf(plan.fixtures[0]), 5);
    EXPECT_EQ(editor->orderOf(plan.fixtures[1]), 6);
    EXPECT_EQ(editor->orderOf(plan.fixtures[2]), 7);
    ASSERT_EQ(editor->undoStack().count(), stepsBefore + 1);
    EXPECT_EQ(editor->undoStack().text(stepsBefore),
              QStringLiteral("Set Effect Order to Left to Right Raster Downward"));
    EXPECT_TRUE(AppRun::waitUntil([&] { return !shortcut->isVisible(); }))
        << "the commit closes the popover";
    EXPECT_TRUE(editor->isActive()) << "the editor runs on until its own commit";
    editor->cancelAction()->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return !editor->isActive(); }));
    EXPECT_EQ(storedOrder(plan.fixtures[0], dbId), 1);
    app.setProjectModified(false);
}

} // namespace
