// The scene and station painters in the running application: a person opens Scenes in the
// painter panel, clicks "Static Scene" and clicks in a space of the plan view, and a scene item
// stands there while the painter has ended; on Devices a station tile, then Ctrl held and two
// clicks in the space place two devices.
#include "app_run.h"

#include "app/program_services.h"

#include "support/mouse_move.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "widgets/painter_widget.h"
#include "widgets/scene_library_view.h"
#include "widgets/scene_library_widget.h"
#include "widgets/scene_painter_access.h"
#include "widgets/station_library_view.h"
#include "widgets/station_library_widget.h"
#include "widgets/station_painter_access.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

Archive::ObjectId addHall(int dbId)
{
    Archive::EditTransaction transaction(dbId);
    auto space = Archive::ObjectPtr<Space>::create();
    space->setOutline(QPolygonF(QRectF(0, 0, 3000, 2000)));
    space->setLocation(SpaceLocation(0, QPointF(1000, 1000)));
    space->setColour(0xFF4682B4);
    space->setUserName(QStringLiteral("Hall"));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(45, id, space, dbId);
    transaction.commit();
    return id;
}

template <class T> std::vector<Archive::ObjectId> placedIn(Archive::ObjectId spaceId, int dbId)
{
    std::vector<Archive::ObjectId> found;
    const std::uint32_t count = Archive::arraySlotCount(getArrayIdForType<T>(), dbId);
    for (Archive::ObjectId id = 0; id < count; ++id) {
        const auto object = Archive::ConstObjectPtr<T>::find(id, dbId);
        if (!object)
            continue;
        if constexpr (std::is_same_v<T, Scene>) {
            if (object->isUserScene() && object->location().spaceId == spaceId)
                found.push_back(id);
        } else if (object->getSpaceLocation().spaceId == spaceId) {
            found.push_back(id);
        }
    }
    return found;
}

class PainterAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Painters.tsproj"));
        ASSERT_TRUE(AppRun::makeProjectFile(path));
        {
            AppRun setup({path});
            ASSERT_TRUE(AppRun::waitUntil([&] { return setup.hasOpenProject(); }));
            hall = addHall(setup.app->project()->databaseId());
            setup.app->setProjectModified(true);
            ASSERT_TRUE(setup.app->saveProject());
            ASSERT_TRUE(setup.app->closeCurrentProject());
        }
        run = std::make_unique<AppRun>(QStringList{path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return run->hasOpenProject(); }));
        engine = run->app->engine();
        if (WalkthroughExecutor* tour = engineWalkthroughExecutor(*engine);
            tour && tour->isRunning())
            tour->finish();
        dbId = run->app->project()->databaseId();
        window = run->app->mainWindow();
        view = window->planView();
        ASSERT_NE(view, nullptr);
        view->zoomToFitAction()->trigger();
        QCoreApplication::processEvents();
        scene = enginePlanScene(*engine);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->spaceItem(hall), nullptr);
        inHall = view->mapFromScene(scene->spaceItem(hall)->sceneBoundingRect().center());
    }

    void TearDown() override
    {
        if (run && run->app)
            run->app->closeCurrentProject();
        run.reset();
    }

    PainterWidget* openPage(QAction* (PainterWidget::*page)() const)
    {
        window->addPopoverAction()->showPopover();
        QCoreApplication::processEvents();
        PainterWidget* panel = window->painterPanel();
        if (panel)
            (panel->*page)()->trigger();
        QCoreApplication::processEvents();
        return panel;
    }
    void clickTile(QAbstractItemView* tiles, int row)
    {
        const QModelIndex index = tiles->model()->index(row, 0);
        QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tiles->visualRect(index).center());
        PopoverWidget::closeAllPopovers();
        QCoreApplication::processEvents();
    }
    void clickInHall(const QPoint& offset, Qt::KeyboardModifiers modifiers)
    {
        QWidget* viewport = view->viewport();
        moveMouse(viewport, inHall + offset + QPoint(-6, 0));
        moveMouse(viewport, inHall + offset);
        QCoreApplication::processEvents();
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers, inHall + offset);
        QCoreApplication::processEvents();
    }

    const ProgramServices services;
    QTemporaryDir folder;
    std::unique_ptr<AppRun> run;
    TovikAppEngine* engine = nullptr;
    TovikGui* window = nullptr;
    TovikPlanView* view = nullptr;
    TovikPlanScene* scene = nullptr;
    Archive::ObjectId hall = Archive::INVALID_OBJECT;
    QPoint inHall;
    int dbId = -1;
};

TEST_F(PainterAppTest, AStaticSceneTileAndAClickInASpacePlaceAScene)
{
    PainterWidget* panel = openPage(&PainterWidget::scenesAction);
    ASSERT_NE(panel, nullptr);
    SceneLibraryView* tiles = panel->sceneLibrary()->view();
    ASSERT_EQ(tiles->model()->index(0, 0).data().toString(), QStringLiteral("Static Scene"));
    clickTile(tiles, 0);
    ScenePainterAccess* painter = ScenePainterAccess::of(*engine);
    ASSERT_NE(painter, nullptr);
    ASSERT_EQ(painter->sceneType(), Scene::Static);
    ASSERT_TRUE((placedIn<Scene>(hall, dbId)).empty());
    clickInHall(QPoint(), Qt::NoModifier);
    const std::vector<Archive::ObjectId> scenes = placedIn<Scene>(hall, dbId);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_NE(scene->sceneItem(scenes.front()), nullptr);
    EXPECT_TRUE(AppRun::waitUntil(
        [&] { return painter->sceneType() == ScenePainterAccess::noSceneType; }, 3000));
}

TEST_F(PainterAppTest, AStationTileAndTwoCtrlClicksPlaceTwoDevices)
{
    PainterWidget* panel = openPage(&PainterWidget::devicesAction);
    ASSERT_NE(panel, nullptr);
    StationLibraryView* tiles = panel->stationLibrary()->view();
    ASSERT_GT(tiles->model()->rowCount(), 0);
    clickTile(tiles, 0);
    StationPainterAccess* painter = StationPainterAccess::of(*engine);
    ASSERT_NE(painter, nullptr);
    ASSERT_FALSE(painter->stationModelKey().isNull());
    const std::size_t before = placedIn<Station>(hall, dbId).size();
    QTest::keyPress(window->windowHandle(), Qt::Key_Control);
    clickInHall(QPoint(), Qt::ControlModifier);
    EXPECT_EQ(placedIn<Station>(hall, dbId).size(), before + 1);
    EXPECT_FALSE(painter->stationModelKey().isNull()) << "after the first click";
    // Clear of the first device's disc.
    const QRectF hallRect = scene->spaceItem(hall)->sceneBoundingRect();
    const QPoint aside =
        view->mapFromScene(hallRect.center() + QPointF(hallRect.width() / 4, 0)) - inHall;
    clickInHall(aside, Qt::ControlModifier);
    EXPECT_EQ(placedIn<Station>(hall, dbId).size(), before + 2);
    EXPECT_FALSE(painter->stationModelKey().isNull()) << "Ctrl held keeps the painter";
    QTest::keyRelease(window->windowHandle(), Qt::Key_Control);
    EXPECT_TRUE(AppRun::waitUntil([&] { return painter->stationModelKey().isNull(); }, 3000));
}

} // namespace
