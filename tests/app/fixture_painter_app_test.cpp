// The fixture painter in the running application: a person clicks a fixture type in the
// painter panel, moves over a space of the plan view and clicks there, and a fixture of the type
// stands in that space; the tool bar names the type, Escape ends the painter and Ctrl+Z takes the
// fixture away again.
#include "app_run.h"

#include "app/program_services.h"

#include "support/mouse_move.h"
#include "support/one_element_model.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/state_tool_bar.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/space.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A lobby in the root space and a fixture type of the project, "Wash".
Archive::ObjectId addLobbyAndType(int dbId)
{
    Archive::EditTransaction transaction(dbId);
    const Archive::ObjectId modelId = addOneElementModel(300, dbId);
    {
        auto model = Archive::ObjectPtr<FixtureModel>::edit(modelId, dbId);
        model->spec().key = FixtureModelKey(7, 5, 0);
        model->spec().name = QStringLiteral("Wash");
    }
    auto space = Archive::ObjectPtr<Space>::create();
    space->setOutline(QPolygonF(QRectF(0, 0, 3000, 2000)));
    space->setLocation(SpaceLocation(0, QPointF(1000, 1000)));
    space->setColour(0xFF3CB371);
    space->setUserName(QStringLiteral("Lobby"));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(45, id, space, dbId);
    transaction.commit();
    return id;
}

// The instances standing in the space.
std::vector<Archive::ObjectId> instancesIn(Archive::ObjectId spaceId, int dbId)
{
    std::vector<Archive::ObjectId> found;
    const std::uint32_t count = Archive::arraySlotCount(4, dbId);
    for (Archive::ObjectId id = 0; id < count; ++id)
        if (const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(id, dbId);
            instance && instance->getSpaceId() == spaceId)
            found.push_back(id);
    return found;
}

bool toolBarShows(QWidget& toolBar, const QString& text)
{
    for (const QLabel* label : toolBar.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

} // namespace

TEST(FixturePainterApp, AClickedFixtureTypeIsPlacedByAClickInASpaceAndUndone)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Painter.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    // The lobby and the type are saved with the project, so that opening it indexes the type.
    Archive::ObjectId lobby = Archive::INVALID_OBJECT;
    {
        AppRun setup({path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return setup.hasOpenProject(); }));
        lobby = addLobbyAndType(setup.app->project()->databaseId());
        setup.app->setProjectModified(true);
        ASSERT_TRUE(setup.app->saveProject());
        ASSERT_TRUE(setup.app->closeCurrentProject());
    }
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    TovikGui& window = *app.mainWindow();
    TovikPlanView* view = window.planView();
    ASSERT_NE(view, nullptr);
    view->zoomToFitAction()->trigger();
    QCoreApplication::processEvents();
    TovikPlanScene* scene = enginePlanScene(engine);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->spaceItem(lobby), nullptr);

    // The painter panel's fixture types, the first one clicked.
    window.addPopoverAction()->showPopover();
    QCoreApplication::processEvents();
    PainterWidget* panel = window.painterPanel();
    ASSERT_NE(panel, nullptr);
    panel->fixturesAction()->trigger();
    QCoreApplication::processEvents();
    FixtureLibraryView* types = panel->fixtureLibrary()->view();
    ASSERT_TRUE(AppRun::waitUntil([&] { return types->model()->rowCount() > 0; }, 3000));
    const QModelIndex first = types->model()->index(0, 0);
    QTest::mouseClick(types->viewport(), Qt::LeftButton, Qt::NoModifier,
                      types->visualRect(first).center());
    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(painter->modelKey(), nullptr);
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(
        UsageTracker::findFixtureModel(*painter->modelKey()), dbId);
    ASSERT_TRUE(model);
    PopoverWidget::closeAllPopovers();
    QCoreApplication::processEvents();
    ASSERT_NE(painter->modelKey(), nullptr) << "closing the panel keeps the type being placed";

    QWidget* viewport = view->viewport();
    const QPoint inLobby =
        view->mapFromScene(scene->spaceItem(lobby)->sceneBoundingRect().center());
    moveMouse(viewport, inLobby + QPoint(-6, 0));
    moveMouse(viewport, inLobby);
    QCoreApplication::processEvents();
    EXPECT_TRUE(toolBarShows(*window.stateToolBar(),
                             QStringLiteral("Adding %1").arg(model->spec().displayName(false))));
    ASSERT_TRUE(instancesIn(lobby, dbId).empty());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inLobby);
    QCoreApplication::processEvents();
    ASSERT_EQ(instancesIn(lobby, dbId).size(), 1u);
    EXPECT_NE(painter->modelKey(), nullptr) << "a click leaves the painter for further fixtures";

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(AppRun::waitUntil([&] { return painter->modelKey() == nullptr; }, 3000));

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(instancesIn(lobby, dbId).empty());
    ASSERT_TRUE(app.closeCurrentProject());
}
