// What a person does with the array tool in the running application: with a fixture type
// armed by a click on its tile in the painter panel, a drag of 250 pixels in a space lays out a row
// of three, the knob turns it, and a click outside the row creates the three fixtures in one
// "Create Fixture Array" step, which Ctrl+Z takes back whole. Meanwhile the side panel shows the
// array's settings.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"

#include "plan/array_creation_tool.h"
#include "plan/array_creation_widget.h"
#include "plan/array_rotation_handle.h"
#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "fixture_library/fixture_library.h"

#include "operations/fixture_model_operations.h"
#include "operations/space_operations.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include "zelkor_core/zelkor_state.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

int fixtureCount(int dbId)
{
    int count = 0;
    Archive::ObjectIterator<Fixture> it(dbId);
    while (it.next())
        ++count;
    return count;
}

bool arrayProjectShown(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->mainWindow() && run.app->mainWindow()->isVisible();
}

void arrayToolSettle(int rounds = 10)
{
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

void mouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
           Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Inside the viewport and clear of the edge zones where a drag scrolls the view.
bool inSight(const QWidget* viewport, const QPoint& point)
{
    constexpr int edgeZone = 16;
    return viewport->rect().adjusted(edgeZone, edgeZone, -edgeZone, -edgeZone).contains(point);
}

// A press, moves in steps with the button held, and the release.
void dragOn(QWidget* viewport, const QPoint& from, const QPoint& to)
{
    mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The state changes a gesture causes arrive between the moves, as in a person's drag.
    for (int step = 1; step <= 5; ++step) {
        mouse(viewport, QEvent::MouseMove, from + (to - from) * step / 5, Qt::NoButton,
              Qt::LeftButton);
        arrayToolSettle(2);
    }
    mouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    arrayToolSettle(3);
}

TEST(ArrayToolApp, DragTurnAndClickOutsideCreateOneUndoableArray)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Array.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return arrayProjectShown(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    {
        Archive::EditTransaction transaction(dbId);
        PendaxOperations::createSpace(QPointF(500, 500), QPolygonF(QRectF(0, 0, 3000, 2000)), 0);
        transaction.commit();
    }
    // A type of one 100 mm square element, in the library and, as its tile needs, the project.
    FixtureModel type;
    type.spec().key = FixtureModelKey{5, 7, 1};
    type.spec().modelClass = 1;
    type.spec().elementWidth = 100;
    type.spec().elementHeight = 100;
    type.spec().geometry = {{0, 0}};
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 1)};
    type.setElements({element});
    engine.fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
    {
        Archive::EditTransaction transaction(dbId);
        PendaxOperations::addFixtureModel(engine.fixtureLibrary(), type);
        transaction.commit();
    }
    const int before = fixtureCount(dbId);

    TovikGui& window = *app.mainWindow();
    TovikPlanView* view = window.planView();
    ASSERT_NE(view, nullptr);
    view->resetTransform();
    // Every gesture stays in sight, clear of the viewport's edges: a drag beyond them scrolls
    // the view on a timer, which would move the scene under the moves by however long they take.
    view->centerOn(QPointF(1125, 1000));
    arrayToolSettle();
    TovikPlanScene& scene = *enginePlanScene(engine);
    QWidget* viewport = view->viewport();

    // The type's tile on the painter panel, clicked, arms the painter with the type.
    window.addPopoverAction()->showPopover();
    arrayToolSettle();
    PainterWidget* painterPanel = window.painterPanel();
    ASSERT_NE(painterPanel, nullptr);
    painterPanel->fixturesAction()->trigger();
    arrayToolSettle();
    FixtureLibraryView* types = painterPanel->fixtureLibrary()->view();
    ASSERT_TRUE(AppRun::waitUntil([&] { return types->model()->rowCount() == 1; }, 3000));
    const QModelIndex tile = types->model()->index(0, 0);
    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    ASSERT_EQ(painter->modelKey(), nullptr) << "no type armed before the click";
    QTest::mouseClick(types->viewport(), Qt::LeftButton, Qt::NoModifier,
                      types->visualRect(tile).center());
    ASSERT_NE(painter->modelKey(), nullptr);
    ASSERT_EQ(*painter->modelKey(), type.spec().key);
    PopoverWidget::closeAllPopovers();
    arrayToolSettle();
    const QPoint press = view->mapFromScene(QPointF(1000, 1000));
    mouse(viewport, QEvent::MouseMove, press, Qt::NoButton, Qt::NoButton);
    arrayToolSettle(3);
    // One pixel is one millimetre here: 250 pixels reach the third 100 mm cell.
    ASSERT_DOUBLE_EQ(view->transform().m11(), 1.0);
    ASSERT_TRUE(inSight(viewport, press));
    ASSERT_TRUE(inSight(viewport, press + QPoint(250, 10)));
    dragOn(viewport, press, press + QPoint(250, 10));
    TovikStateMachine& machine = engine.stateMachine();
    ASSERT_TRUE(machine.fixtureArrayPainter()->active());
    TovikUndoManager* undo = engineUndoManager(engine);
    ASSERT_NE(undo, nullptr);
    QUndoStack& project = undo->projectStack();
    const int projectSteps = project.count();
    ASSERT_NE(undo->activeStack(), &project) << "the tool's own history is on top";
    EXPECT_EQ(undo->activeStack()->count(), 1);
    EXPECT_EQ(undo->activeStack()->text(0), QStringLiteral("Initialise array tool"));

    // The side panel shows the array's settings.
    auto* panel = window.findChild<ArrayCreationWidget*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());

    // The knob, a quarter turn to the right, where it stands once the panel's arrival has been
    // laid out (on a busy machine that takes more than the drag's last turns of the loop).
    arrayToolSettle();
    const ArrayRotationHandle& handle = scene.arrayTool().rotationHandle();
    const QPointF centre = handle.centre();
    const QPoint knob = view->mapFromScene(handle.knobCircle().boundingRect().center());
    const QPoint turned = view->mapFromScene(centre + QPointF(200, 0));
    ASSERT_TRUE(inSight(viewport, knob));
    ASSERT_TRUE(inSight(viewport, turned));
    dragOn(viewport, knob, turned);
    EXPECT_EQ(undo->activeStack()->count(), 2);

    // A click well away from the row commits it: right of and below the turned row, or, when the
    // plan is narrower (a window size or panel widths an earlier test left in the settings), the
    // plan's lower left corner, away from the row upright in the middle and the knob right of it.
    QPoint outside = view->mapFromScene(QPointF(1450, 1080));
    if (!inSight(viewport, outside))
        outside = QPoint(24, viewport->height() - 24);
    ASSERT_TRUE(inSight(viewport, outside));
    mouse(viewport, QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    arrayToolSettle();
    EXPECT_TRUE(machine.singleFixturePainter()->active());
    EXPECT_EQ(fixtureCount(dbId), before + 3);
    ASSERT_EQ(project.count(), projectSteps + 1);
    EXPECT_EQ(project.text(project.count() - 1), QStringLiteral("Create Fixture Array"));
    EXPECT_EQ(undo->activeStack(), &project);

    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AppRun::waitUntil([&] { return fixtureCount(dbId) == before; }, 10000));
}

// A type of the fixture library that the project does not hold yet, armed as the library view
// arms a type: the drag lays out its array (every fixture within the limit, so the commit is
// open), and the click outside creates the fixtures and brings the type into the project in the
// one "Create Fixture Array" step; Ctrl+Z takes both away again.
TEST(ArrayToolApp, ALibraryTypeOutsideTheProjectJoinsItWithItsArray)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Library array.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return arrayProjectShown(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    {
        Archive::EditTransaction transaction(dbId);
        PendaxOperations::createSpace(QPointF(500, 500), QPolygonF(QRectF(0, 0, 3000, 2000)), 0);
        transaction.commit();
    }
    FixtureModel type;
    type.spec().key = FixtureModelKey{5, 8, 1};
    type.spec().name = QStringLiteral("Library Only");
    type.spec().modelClass = 1;
    type.spec().elementWidth = 100;
    type.spec().elementHeight = 100;
    type.spec().geometry = {{0, 0}};
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 1)};
    type.setElements({element});
    engine.fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
    ASSERT_EQ(UsageTracker::findFixtureModel(type.spec().key), Archive::INVALID_OBJECT);
    const int before = fixtureCount(dbId);

    TovikGui& window = *app.mainWindow();
    TovikPlanView* view = window.planView();
    view->resetTransform();
    // The drag stays clear of the viewport's edges, where it would scroll the view on a timer.
    view->centerOn(QPointF(1125, 1000));
    arrayToolSettle();
    QWidget* viewport = view->viewport();
    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    painter->startFromLibrary(type.spec().key);
    arrayToolSettle();
    const QPoint press = view->mapFromScene(QPointF(1000, 1000));
    mouse(viewport, QEvent::MouseMove, press, Qt::NoButton, Qt::NoButton);
    arrayToolSettle(3);
    ASSERT_DOUBLE_EQ(view->transform().m11(), 1.0);
    ASSERT_TRUE(inSight(viewport, press));
    ASSERT_TRUE(inSight(viewport, press + QPoint(250, 10)));
    dragOn(viewport, press, press + QPoint(250, 10));
    TovikStateMachine& machine = engine.stateMachine();
    ASSERT_TRUE(machine.fixtureArrayPainter()->active());
    EXPECT_TRUE(machine.fixtureArrayPainter()->commitAction()->isEnabled())
        << "the type's array is within the project's limits";

    TovikUndoManager* undo = engineUndoManager(engine);
    QUndoStack& project = undo->projectStack();
    const int projectSteps = project.count();
    const QPoint outside = view->mapFromScene(QPointF(2500, 2000));
    mouse(viewport, QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    arrayToolSettle();
    EXPECT_EQ(fixtureCount(dbId), before + 3);
    ASSERT_EQ(project.count(), projectSteps + 1);
    EXPECT_EQ(project.text(project.count() - 1), QStringLiteral("Create Fixture Array"));
    const std::uint32_t modelId = UsageTracker::findFixtureModel(type.spec().key);
    EXPECT_NE(modelId, Archive::INVALID_OBJECT) << "the type is in the project";

    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Escape);
    arrayToolSettle();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AppRun::waitUntil([&] { return fixtureCount(dbId) == before; }, 10000));
    EXPECT_EQ(UsageTracker::findFixtureModel(type.spec().key), Archive::INVALID_OBJECT);
}

} // namespace
