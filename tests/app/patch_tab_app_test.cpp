// What a person sees of the Patch tab in the running application: the tab holds the channel
// grid of the selected universe with the patched fixture over its channels; a click selects it
// (and its fixture in the project selection) and Delete unpatches it in one undo step.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"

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

TEST(PatchTabApp, GridShowsThePatchAndClickAndDeleteUnpatch)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Patch.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
               run.app->mainWindow() && run.app->mainWindow()->isVisible();
    }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    TovikGui& window = *app.mainWindow();
    PatchView* view = patchViewIn(window);
    ASSERT_NE(view, nullptr) << "the Patch tab still shows its stand-in";
    auto* tabs = window.findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(view);
    patchTabSettle();

    const int dbId = app.project()->databaseId();
    // An unplaced fixture of an eight-channel type, patched from channel 17 of a new universe.
    FixtureModel type;
    type.spec().key = FixtureModelKey{5, 9, 1};
    type.spec().name = QStringLiteral("Eight");
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 8)};
    type.setElements({element});
    engine.fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    std::uint32_t universe = 0;
    {
        Archive::EditTransaction transaction(dbId);
        const std::uint32_t modelId =
            PendaxOperations::addFixtureModel(engine.fixtureLibrary(), type);
        auto fixture = PendaxOperations::createFixture(modelId);
        PendaxOperations::setFixtureNumber(*fixture, 90, true);
        fixtureId = fixture->id;
        universe = PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 7});
        PatchRecordContainer records;
        records.addFixturePatch(fixtureId, 0, universe, 17);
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

} // namespace
