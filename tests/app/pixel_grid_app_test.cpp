// What a person sees of "Edit pixel grid..." in the running application: with one space
// selected the action is offered, a real drag inside the grid on the plan view moves it, Commit
// in the state tool bar puts the whole edit on the project's history as one step, and Ctrl+Z
// puts the grid back. The properties panel shows the edited grid's rows while the edit runs;
// its Up key and its own Commit button end the edit as one step.
#include "app_run.h"

#include "app/program_services.h"

#include "plan/fixture_sampler_editor.h"
#include "plan/tovik_plan_scene.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/panels/fixture_sampler_property_widget.h"
#include "widgets/properties_container_widget.h"

#include "widgets/property_model_form_widget.h"
#include "widgets/state_tool_bar.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/fixture_sampler_editor_access.h"
#include "appengine/fixture_sampler_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "operations/space_operations.h"

#include "model/fixture_sampler.h"
#include "model/space.h"

#include "zelkor_core/app/archive_project.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPolygonF>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

bool pixelGridProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0 && run.app->mainWindow() &&
           run.app->mainWindow()->isVisible();
}

// A 2 m square space at (1 m, 1 m) of the root, its grid 4 x 4 of 1.6 m centred in it.
std::uint32_t addGriddedSpace(int dbId)
{
    Archive::EditTransaction transaction(dbId);
    const std::uint32_t spaceId =
        PendaxOperations::createSpace(QPointF(1000, 1000), QPolygonF(QRectF(0, 0, 2000, 2000)), 0);
    const std::uint32_t samplerId =
        Archive::ConstObjectPtr<Space>::findCurrent(spaceId, dbId)->getPixelMatrixId();
    auto sampler = Archive::editObject<FixtureSampler>(samplerId, dbId);
    sampler->setGrid(4, 4);
    sampler->setGeometry(FixtureSamplerGeometry(QPointF(1000, 1000), QSizeF(1600, 1600), 0));
    transaction.commit();
    return spaceId;
}

void dragWithButton(QWidget* viewport, const QPoint& from, const QPoint& to)
{
    // A pointer resting on the grid first, as a person's does before pressing.
    QTest::mouseMove(viewport, from);
    QMouseEvent hover(QEvent::MouseMove, from, viewport->mapToGlobal(from), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &hover);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 5; ++step) {
        const QPoint point = from + (to - from) * step / 5;
        QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

TEST(PixelGridApp, ADragInTheGridAndCommitAreOneStepThatCtrlZTakesBack)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Grid.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return pixelGridProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    const std::uint32_t spaceId = addGriddedSpace(dbId);
    const std::uint32_t samplerId =
        Archive::ConstObjectPtr<Space>::find(spaceId, dbId)->getPixelMatrixId();
    TovikGui& window = *app.mainWindow();
    TovikPlanView* view = window.planView();
    ASSERT_NE(view, nullptr);
    view->zoomToFitAction()->trigger();
    QCoreApplication::processEvents();

    FixtureSamplerEditorAccess* access = FixtureSamplerEditorAccess::of(engine);
    ASSERT_NE(access, nullptr);
    QAction* editAction = access->editPixelGridAction();
    EXPECT_EQ(editAction->text(), QStringLiteral("Edit pixel grid..."));
    engineSelectionManager(engine)->selectSpace(spaceId, 5);
    ASSERT_TRUE(AppRun::waitUntil([&] { return editAction->isEnabled(); }));
    editAction->trigger();
    FixtureSamplerEditorState* state = engine.stateMachine().editSpaceFixtureSampler();
    ASSERT_TRUE(AppRun::waitUntil([&] { return state->active(); }));

    // The grid's centre is at (2 m, 2 m) on the plan; the drag takes it half a metre right.
    QWidget* viewport = view->viewport();
    const QPoint from = view->mapFromScene(QPointF(2000, 2000));
    const QPoint to = view->mapFromScene(QPointF(2500, 2000));
    dragWithButton(viewport, from, to);
    const auto centre = [&] {
        return Archive::ConstObjectPtr<FixtureSampler>::find(samplerId, dbId)->getGeometry().centre;
    };
    EXPECT_NEAR(centre().x(), 1500, 20);
    EXPECT_NEAR(centre().y(), 1000, 20);

    QToolButton* commit = nullptr;
    for (QToolButton* button : window.stateToolBar()->findChildren<QToolButton*>())
        if (button->defaultAction() == state->commitAction() && button->isVisible())
            commit = button;
    ASSERT_NE(commit, nullptr);
    QTest::mouseClick(commit, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !state->active(); }));
    TovikUndoManager* undo = engineUndoManager(engine);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->projectStack().count(), 1);
    EXPECT_NEAR(centre().x(), 1500, 20);

    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AppRun::waitUntil([&] { return centre() == QPointF(1000, 1000); }, 10000));
}

// The panel's page of the edited sampler: rows, columns and angle.
FixtureSamplerPropertyWidget* samplerPage(TovikGui& window)
{
    return window.findChild<FixtureSamplerPropertyWidget*>();
}

TEST(PixelGridApp, ThePanelShowsTheEditedGridAndItsCommitButtonEndsTheEdit)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Panel.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return pixelGridProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    const std::uint32_t spaceId = addGriddedSpace(dbId);
    const std::uint32_t samplerId =
        Archive::ConstObjectPtr<Space>::find(spaceId, dbId)->getPixelMatrixId();
    TovikGui& window = *app.mainWindow();
    FixtureSamplerPropertyWidget* form = samplerPage(window);
    ASSERT_NE(form, nullptr);

    QAction* editAction = FixtureSamplerEditorAccess::of(engine)->editPixelGridAction();
    engineSelectionManager(engine)->selectSpace(spaceId, 5);
    ASSERT_TRUE(AppRun::waitUntil([&] { return editAction->isEnabled(); }));
    editAction->trigger();
    FixtureSamplerEditorState* state = engine.stateMachine().editSpaceFixtureSampler();
    ASSERT_TRUE(AppRun::waitUntil([&] { return state->active(); }));
    ASSERT_TRUE(AppRun::waitUntil([&] { return form->isVisible(); }));

    QSpinBox* rows = form->rowsSpinBox();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->value(), 4);
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Up);
    const auto grid = [&] {
        return Archive::ConstObjectPtr<FixtureSampler>::find(samplerId, dbId)->getGrid();
    };
    EXPECT_EQ(grid().rows, 5);

    PropertiesContainerWidget* container = nullptr;
    for (QWidget* up = form->parentWidget(); up && !container; up = up->parentWidget())
        container = dynamic_cast<PropertiesContainerWidget*>(up);
    ASSERT_NE(container, nullptr);
    auto* editor = engine.serviceAs<FixtureSamplerEditor>(FixtureSamplerEditorAccess::member);
    ASSERT_NE(editor, nullptr);
    QToolButton* commit = nullptr;
    bool hasCancel = false;
    for (QAction* action : container->toolBar()->actions()) {
        if (action == editor->commitAction())
            commit = qobject_cast<QToolButton*>(container->toolBar()->widgetForAction(action));
        hasCancel = hasCancel || action == editor->cancelAction();
    }
    EXPECT_TRUE(hasCancel);
    ASSERT_NE(commit, nullptr);
    QTest::mouseClick(commit, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !state->active(); }));
    TovikUndoManager* undo = engineUndoManager(engine);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->projectStack().count(), 1);
    EXPECT_EQ(grid().rows, 5);
    EXPECT_TRUE(AppRun::waitUntil([&] { return !form->isVisible(); }))
        << "the page leaves with the edit";
}

} // namespace
