// A fixture made on the Patch tab in the running application: with a type armed from its tile in
// the painter panel, a click on a channel creates and patches a fixture that has no place on the
// plan. Its card in the browser says "Not on the plan"; the card dragged onto a space with real
// mouse events places the fixture there in one "New Fixture Instance" step, and the line goes.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"

#include "support/mouse_move.h"

#include "browser/browser.h"

#include "models/fixtures.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_tab_widget.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "fixture_library/fixture_library.h"

#include "operations/fixture_model_operations.h"
#include "operations/space_operations.h"
#include "operations/universe_operations.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "zelkor_core/app/archive_object_model.h"
#include "zelkor_core/app/archive_project.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void unplacedSettle(int rounds = 10)
{
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

std::vector<Archive::ObjectId> projectFixtures(int dbId)
{
    std::vector<Archive::ObjectId> ids;
    for (Archive::ObjectIterator<Fixture> it(dbId); it.next();)
        ids.push_back(it.id());
    return ids;
}

PatchView* unplacedPatchView(QWidget& window)
{
    for (auto* area : window.findChildren<QAbstractScrollArea*>())
        if (auto* view = dynamic_cast<PatchView*>(area))
            return view;
    return nullptr;
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(UnplacedFixtureApp, APatchTabFixtureIsNotOnThePlanUntilItsCardIsDraggedOntoASpace)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Unplaced.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] {
        TovikApp& app = *run.app;
        return app.engine() && app.engine()->hasActiveProject() && app.project() &&
               app.mainWindow() && app.mainWindow()->isVisible();
    }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();

    // A four-channel type in the library and the project, a space and a DMX universe.
    FixtureModel type;
    type.spec().key = FixtureModelKey{5, 11, 1};
    type.spec().name = QStringLiteral("Four");
    type.spec().elementWidth = 200;
    type.spec().elementHeight = 200;
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 4)};
    type.setElements({element});
    engine.fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
    std::uint32_t universe = 0;
    Archive::ObjectId space = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        PendaxOperations::addFixtureModel(engine.fixtureLibrary(), type);
        space = PendaxOperations::createSpace(QPointF(500, 500),
                                              QPolygonF(QRectF(0, 0, 3000, 2000)), 0);
        universe = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 9});
        transaction.commit();
    }
    unplacedSettle();
    TovikGui& window = *app.mainWindow();

    // The Patch tab with the universe.
    PatchView* patch = unplacedPatchView(window);
    ASSERT_NE(patch, nullptr);
    auto* tabs = window.findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    ASSERT_NE(tabs, nullptr);
    QWidget* page = patch;
    while (page && tabs->indexOf(page) < 0)
        page = page->parentWidget();
    ASSERT_NE(page, nullptr);
    tabs->setCurrentWidget(page);
    engineSelectionManager(engine)->selectUniverse(universe, 5);
    PatchModel* patchModel = enginePatchModel(engine);
    ASSERT_TRUE(AppRun::waitUntil([&] { return patchModel->universeId() == universe; }, 10000));

    // The type armed from its tile, then a click on channel 1.
    window.addPopoverAction()->showPopover();
    unplacedSettle();
    PainterWidget* painterPanel = window.painterPanel();
    ASSERT_NE(painterPanel, nullptr);
    painterPanel->fixturesAction()->trigger();
    unplacedSettle();
    FixtureLibraryView* tiles = painterPanel->fixtureLibrary()->view();
    ASSERT_TRUE(AppRun::waitUntil([&] { return tiles->model()->rowCount() == 1; }, 3000));
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tiles->visualRect(tiles->model()->index(0, 0)).center());
    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(painter->modelKey(), nullptr);
    PopoverWidget::closeAllPopovers();
    unplacedSettle();
    QUndoStack& project = engineUndoManager(engine)->projectStack();
    const int before = project.count();
    const QPoint cell = patch->rectForChannel(0).center();
    moveMouse(patch->viewport(), cell + QPoint(2, 0));
    moveMouse(patch->viewport(), cell);
    QTest::mouseClick(patch->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !patchModel->entries().empty(); }, 10000));
    ASSERT_EQ(project.count(), before + 1);
    EXPECT_EQ(project.text(project.count() - 1), QStringLiteral("Patch Fixtures"));
    const std::vector<Archive::ObjectId> made = projectFixtures(dbId);
    ASSERT_EQ(made.size(), 1u);
    const Archive::ObjectId fixture = made.front();
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(fixture), 0u) << "the patch places nothing";

    // Escape ends the painter; the card says where the fixture is not.
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(AppRun::waitUntil([&] { return engine.stateMachine().select()->active(); }, 5000));
    auto* browser = window.findChild<Browser*>();
    ASSERT_NE(browser, nullptr);
    QAbstractItemView* cards = browser->tileView(Browser::FixturesTile);
    ASSERT_NE(cards, nullptr);
    // The browser shown with its button on the tool bar, as a person does.
    QAction* showBrowser = engine.preferences().action(TovikPreferences::BrowserVisible);
    ASSERT_NE(showBrowser, nullptr);
    if (!browser->isVisible()) {
        QToolButton* button = nullptr;
        for (QToolButton* candidate : window.findChildren<QToolButton*>())
            if (candidate->defaultAction() == showBrowser && candidate->isVisible())
                button = candidate;
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        unplacedSettle();
    }
    ASSERT_TRUE(cards->isVisible()) << "the browser shows its fixtures tile";
    ASSERT_TRUE(AppRun::waitUntil([&] { return cards->model()->rowCount() == 1; }, 5000));
    const QModelIndex card = cards->model()->index(0, 0);
    EXPECT_EQ(card.data(TovikItemModels::Fixtures::PlacementRole).toString(),
              QStringLiteral("Not on the plan"));
    EXPECT_FALSE(card.data(Qt::ToolTipRole).toString().isEmpty());
    // The second line has a card tall enough for it.
    const int unplacedHeight = cards->visualRect(card).height();
    EXPECT_GE(unplacedHeight, 70);

    // The card pressed and dragged; the drag lands over the space of the plan.
    TovikPlanView* planView = window.planView();
    TovikPlanScene* scene = enginePlanScene(engine);
    ASSERT_NE(scene, nullptr);
    QWidget* plan = planView->viewport();
    const QPointF target = scene->spaceItem(space)->sceneBoundingRect().center();
    planView->centerOn(target);
    unplacedSettle();
    int drops = 0;
    painter->setDragRunner([&](QDrag& drag, Qt::DropActions actions, Qt::DropAction) {
        // A real drag turns the event loop while it runs: the painter's state arrives first.
        unplacedSettle();
        const QMimeData* data = drag.mimeData();
        const QPoint at = planView->mapFromScene(target);
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plan, &enter);
        QDragMoveEvent move(at + QPoint(1, 1), actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plan, &move);
        QDropEvent drop(at + QPoint(1, 1), actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plan, &drop);
        ++drops;
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });
    QWidget* list = cards->viewport();
    const QPoint from = cards->visualRect(card).center();
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, from);
    unplacedSettle(3);
    sendMouse(list, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        sendMouse(list, QEvent::MouseMove, from + QPoint(0, 10 * step), Qt::NoButton,
                  Qt::LeftButton);
    sendMouse(list, QEvent::MouseButtonRelease, from + QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    unplacedSettle();
    painter->setDragRunner({});
    EXPECT_EQ(drops, 1);
    ASSERT_EQ(project.count(), before + 2);
    EXPECT_EQ(project.text(project.count() - 1), QStringLiteral("New Fixture Instance"));
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(fixture), 1u);
    EXPECT_EQ(UsageTracker::getContainingSpace(fixture), space);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            return cards->model()
                ->index(0, 0)
                .data(TovikItemModels::Fixtures::PlacementRole)
                .toString()
                .isEmpty();
        },
        5000));

    // One undo takes the fixture off the plan again, and the card says so once more.
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return UsageTracker::countInstancesOfFixture(fixture) == 0; }, 10000));
    EXPECT_EQ(projectFixtures(dbId).size(), 1u) << "the patched fixture stays in the project";
    EXPECT_EQ(cards->model()->index(0, 0).data(TovikItemModels::Fixtures::PlacementRole).toString(),
              QStringLiteral("Not on the plan"));
}

} // namespace
