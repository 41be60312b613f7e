// What a person sees of the Patch tab in the running application: the tab holds the channel
// grid of the selected universe with the patched fixture over its channels; a click selects it
// (and its fixture in the project selection) and Delete unpatches it in one undo step; clicks,
// a Shift-click and a drag of the selected block with real events move the patch in one step;
// a library type dragged over the universe list rests on a second universe and is dropped on
// its first channel as one "Patch Fixtures" step, and the usage line grows.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_universe_list_view.h"
#include "patch/patch_usage_widget.h"
#include "patch/patch_view.h"
#include "patch/patch_widget.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include "widgets/util/fixture_model_key_mime_data.h"
#include "widgets/util/timed_drag.h"

#include "appengine/patch_usage.h"

#include "zelkor_core/app/archive_object_model.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "operations/fixture_model_operations.h"
#include "operations/fixture_objects.h"
#include "operations/patch_operations.h"
#include "operations/universe_operations.h"

#include "output/patch_cache.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "zelkor_core/app/archive_project.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

PatchView* patchViewIn(QWidget& window)
{
    for (auto* area : window.findChildren<QAbstractScrollArea*>())
        if (auto* view = dynamic_cast<PatchView*>(area))
            return view;
    return nullptr;
}

void patchTabSettle()
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

// The running application on a new project, its tour finished and the Patch tab shown.
struct PatchTabRun
{
    PatchTabRun()
    {
        EXPECT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Patch.tsproj"));
        EXPECT_TRUE(AppRun::makeProjectFile(path));
        run = std::make_unique<AppRun>(QStringList{path});
        started = AppRun::waitUntil([&] {
            TovikApp& app = *run->app;
            return app.engine() && app.engine()->hasActiveProject() && app.project() &&
                   app.mainWindow() && app.mainWindow()->isVisible();
        });
        if (!started)
            return;
        TovikAppEngine& engine = *run->app->engine();
        if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine);
            tour && tour->isRunning())
            tour->finish();
        view = patchViewIn(*run->app->mainWindow());
        auto* tabs = run->app->mainWindow()->findChild<TovikTabWidget*>(
            QStringLiteral("selectionContextTabWidget"));
        // The tab's page is the patch page around the view.
        QWidget* page = view;
        while (page && tabs && tabs->indexOf(page) < 0)
            page = page->parentWidget();
        if (page && tabs)
            tabs->setCurrentWidget(page);
        patchTabSettle();
    }

    // Started, with the patch view in the Patch tab.
    bool ready() const { return started && view; }
    TovikAppEngine& engine() const { return *run->app->engine(); }
    int dbId() const { return run->app->project()->databaseId(); }

    // A custom eight-channel type in the library and the project.
    std::uint32_t eightChannelType()
    {
        FixtureModel type;
        type.spec().key = FixtureModelKey{5, 9, 1};
        type.spec().name = QStringLiteral("Eight");
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 8)};
        type.setElements({element});
        engine().fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
        return PendaxOperations::addFixtureModel(engine().fixtureLibrary(), type);
    }

    const ProgramServices services;
    QTemporaryDir folder;
    std::unique_ptr<AppRun> run;
    bool started = false;
    PatchView* view = nullptr;
};

TEST(PatchTabApp, GridShowsThePatchAndClickAndDeleteUnpatch)
{
    PatchTabRun tab;
    ASSERT_TRUE(tab.ready()) << "the Patch tab still shows its stand-in";
    TovikAppEngine& engine = tab.engine();
    PatchView* view = tab.view;

    // An unplaced fixture of an eight-channel type, patched from channel 17 of a new universe.
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    std::uint32_t universe = 0;
    {
        Archive::EditTransaction transaction(tab.dbId());
        auto fixture = PendaxOperations::createFixture(tab.eightChannelType());
        PendaxOperations::setFixtureNumber(*fixture, 90, true);
        fixtureId = fixture->id;
        universe = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 7});
        PatchRecordContainer records;
        records.addFixturePatch(fixtureId, 0, universe, 16);
        TimelineBuilder::OperationsMap rebuilds;
        PendaxOperations::patchFixtures(records, nullptr, rebuilds);
        transaction.commit();
    }
    patchTabSettle();
    TovikSelectionManager* selection = engineSelectionManager(engine);
    ASSERT_NE(selection, nullptr);
    selection->selectUniverse(universe, 5);
    patchTabSettle();
    PatchModel* model = enginePatchModel(engine);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->universeId(), universe);
    ASSERT_EQ(model->entries().size(), 1u);
    EXPECT_EQ(model->entries().front().address, 16);
    EXPECT_EQ(view->gridGeometry().channelCount, 512);

    const QPoint cell = view->rectForChannel(16).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    patchTabSettle();
    EXPECT_TRUE(view->isSelected(0));
    EXPECT_TRUE(selection->isSelected(2, fixtureId));

    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    const int steps = stack.count();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_TRUE(AppRun::waitUntil([&] { return model->entries().empty(); }, 10000));
    ASSERT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Unpatch Fixtures"));
    EXPECT_FALSE(PatchCache::instance()->hasRecords(fixtureId));
}

TEST(PatchTabApp, ClicksShiftClickAndADragWithRealEventsMoveThePatch)
{
    PatchTabRun tab;
    ASSERT_TRUE(tab.ready());
    TovikAppEngine& engine = tab.engine();
    PatchView* view = tab.view;

    // Two eight-channel fixtures back to back from channel 1 and a third at 41.
    std::vector<Archive::ObjectId> fixtures;
    std::uint32_t universe = 0;
    {
        Archive::EditTransaction transaction(tab.dbId());
        const std::uint32_t modelId = tab.eightChannelType();
        universe = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 8});
        PatchRecordContainer records;
        for (const std::uint16_t address : {1, 9, 41}) {
            auto fixture = PendaxOperations::createFixture(modelId);
            PendaxOperations::setFixtureNumber(*fixture, 90 + address, true);
            fixtures.push_back(fixture->id);
            records.addFixturePatch(fixture->id, 0, universe, address);
        }
        TimelineBuilder::OperationsMap rebuilds;
        PendaxOperations::patchFixtures(records, nullptr, rebuilds);
        transaction.commit();
    }
    patchTabSettle();
    TovikSelectionManager* selection = engineSelectionManager(engine);
    selection->selectUniverse(universe, 5);
    patchTabSettle();
    PatchModel* model = enginePatchModel(engine);
    ASSERT_EQ(model->entries().size(), 3u);

    QWidget* port = view->viewport();
    const auto centre = [&](int channel) { return view->rectForChannel(channel).center(); };
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, centre(2));
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, centre(10));
    patchTabSettle();
    EXPECT_TRUE(selection->isSelected(2, fixtures[0]));
    EXPECT_TRUE(selection->isSelected(2, fixtures[1]));
    EXPECT_FALSE(selection->isSelected(2, fixtures[2]));

    // The drag events a real drag delivers, from the press to channel 20 (0-based).
    view->setDragRunner([&](QDrag& drag) {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(centre(4), actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &enter);
        QDragMoveEvent move(centre(20), actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &move);
        QDropEvent drop(centre(20), actions, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });
    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    const int steps = stack.count();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, centre(4));
    QMouseEvent moved(QEvent::MouseMove, QPointF(centre(5)), port->mapToGlobal(centre(5)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &moved);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, centre(5));
    // Grabbed on the block's fifth channel, dropped on channel 21: the block starts at 17.
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            return PatchCache::instance()->recordsOfFixture(fixtures[0]).size() == 1 &&
                   PatchCache::instance()->recordsOfFixture(fixtures[0]).begin()->address == 17;
        },
        10000));
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(PatchCache::instance()->recordsOfFixture(fixtures[1]).begin()->address, 25u);
    EXPECT_EQ(PatchCache::instance()->recordsOfFixture(fixtures[2]).begin()->address, 41u);
}

TEST(PatchTabApp, LibraryTypeRestsOnASecondUniverseAndDropsOnItsFirstChannel)
{
    PatchTabRun tab;
    ASSERT_TRUE(tab.ready());
    TovikAppEngine& engine = tab.engine();
    PatchView* view = tab.view;
    PatchWidget* page = nullptr;
    for (QWidget* up = view; up && !page; up = up->parentWidget())
        page = dynamic_cast<PatchWidget*>(up);
    ASSERT_NE(page, nullptr) << "the Patch tab shows no patch page";

    std::uint32_t first = 0;
    std::uint32_t second = 0;
    {
        Archive::EditTransaction transaction(tab.dbId());
        tab.eightChannelType();
        first = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 11});
        second = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 12});
        transaction.commit();
    }
    patchTabSettle();
    engineSelectionManager(engine)->selectUniverse(first, 5);
    patchTabSettle();
    PatchModel* model = enginePatchModel(engine);
    ASSERT_EQ(model->universeId(), first);
    PatchUniverseListView* list = page->universeList();
    const QModelIndex row = ArchiveObjectModel::indexForObjectId(list->model(), second);
    ASSERT_TRUE(row.isValid());
    const std::uint32_t usedBefore = engine.patchUsage().used();
    const QString usageBefore = page->usageWidget()->text();

    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    std::uint32_t shownDuringDrag = 0;
    // The library panel's drag is timed; the hooks deliver what a real drag would.
    TimedDragHooks hooks;
    hooks.exec = [&](QDrag& drag, Qt::DropActions actions) {
        const QMimeData* data = drag.mimeData();
        QWidget* listPort = list->viewport();
        const QPoint onRow = list->visualRect(row).center();
        QDragEnterEvent enterList(onRow, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(listPort, &enterList);
        QDragMoveEvent restList(onRow, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(listPort, &restList);
        QTest::qWait(400);
        shownDuringDrag = model->universeId();
        QDragLeaveEvent leaveList;
        QCoreApplication::sendEvent(listPort, &leaveList);
        QWidget* grid = view->viewport();
        const QPoint cell = view->rectForChannel(0).center();
        QDragEnterEvent enter(cell, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &enter);
        QDragMoveEvent move(cell, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &move);
        QDropEvent drop(cell, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    };
    painter->setTimedDragHooks(hooks);
    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    const int steps = stack.count();
    painter->startDragFromLibrary(FixtureModelKey{5, 9, 1}, list);
    EXPECT_EQ(shownDuringDrag, second);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !model->entries().empty(); }, 10000));
    EXPECT_EQ(model->universeId(), second);
    EXPECT_EQ(model->entries().front().address, 0);
    EXPECT_EQ(model->entries().front().channelCount, 8u);
    ASSERT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Patch Fixtures"));
    patchTabSettle();
    EXPECT_EQ(engine.patchUsage().used(), usedBefore + 8);
    EXPECT_NE(page->usageWidget()->text(), usageBefore);
    painter->setTimedDragHooks(TimedDragHooks());
}

} // namespace
