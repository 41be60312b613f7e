#include "station_simulation_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"
#include "commands/create_scene_command.h"
#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "widgets/stations/device_simulation_view.h"
#include "widgets/stations/offscreen_device_window_driver.h"
#include "widgets/stations/station_simulation_device_type_widget.h"
#include "widgets/stations/station_simulation_manager.h"
#include "widgets/stations/station_simulation_widget.h"

#include "tests/support/visible_item.h"

#include "touch/appengine/app_engine.h"

#include "appengine/simulation/engine_playback_calls.h"
#include "appengine/station_library.h"
#include "appengine/station_simulation_access.h"
#include "appengine/tovik_app_engine.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "model/interface/page_set.h"
#include "model/touch_station.h"
#include "operations/station_page_operations.h"

#include <QAction>
#include <QOpenGLContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

// The first visible scene button of the station's interface other than "Off".
QQuickItem* findSceneButton(QQuickItem* item)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName().startsWith(QLatin1String("scene_")) &&
        item->objectName() != QLatin1String("scene_Off"))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findSceneButton(child))
            return found;
    return nullptr;
}

// A person's click on a scene button of the station's interface, through the device view.
bool clickSceneInStation(StationSimulationWidget& window)
{
    QQuickItem* theme = window.touchEngine()->themeWindow();
    QQuickItem* item = nullptr;
    if (!QTest::qWaitFor([&] { return (item = findSceneButton(theme)); }, 2000))
        return false;
    DeviceSimulationView& view = *window.view();
    const QPointF scene = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QSize render = view.driver()->renderSize();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(scene.x() * view.width() / render.width()),
                             int(scene.y() * view.height() / render.height())));
    return true;
}

// Gives the station's pages of space 0 the space's intensity master, as a person sets up the
// station, so its window shows the master slider.
bool showIntensityMaster(std::uint32_t stationId)
{
    Archive::EditTransaction transaction(0);
    const auto station = Archive::findCurrentObject<TouchStation>(stationId);
    if (!station)
        return false;
    PendaxOperations::PageSetList pages = station->pageSets();
    if (pages.empty()) {
        // A new station shows its space's scenes only; keep those beside the master.
        PageSet pageSet;
        pageSet.projectPages.clear();
        pageSet.fixturePages[Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, 0)] = {
            PageTemplateEntry(Touch::PageTemplateType::SceneRecall, {})};
        pages.push_back(pageSet);
    }
    const PageTemplateEntry master(Touch::PageTemplateType::IntensityMaster,
                                   Touch::PageTemplateOptionFlags());
    for (PageSet& pageSet : pages) {
        PageSet::Entries& entries =
            pageSet.fixturePages[Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, 0)];
        if (std::find(entries.begin(), entries.end(), master) == entries.end())
            entries.push_back(master);
    }
    PendaxOperations::setStationPages(Zelkor::makeBitvector(stationId + 1, stationId), pages);
    transaction.commit();
    return transaction.isCommitted();
}

// A person's drag of the space's intensity master from its left end to three quarters, through
// the device view; answers whether the engine's master of space 0 followed.
bool dragMasterInStation(StationSimulationWidget& window)
{
    QQuickItem* theme = window.touchEngine()->themeWindow();
    QQuickItem* slider = nullptr;
    if (!QTest::qWaitFor([&] { return (slider = findVisibleItem(theme, "intensityMasterSlider")); },
                         2000)) {
        std::fprintf(stderr, "no intensity master slider in the simulated station\n");
        return false;
    }
    DeviceSimulationView& view = *window.view();
    const QSize render = view.driver()->renderSize();
    const auto toView = [&](double x) {
        const QPointF scene = slider->mapToScene(QPointF(x, slider->height() / 2));
        return QPoint(int(scene.x() * view.width() / render.width()),
                      int(scene.y() * view.height() / render.height()));
    };
    EnginePlaybackCalls engine;
    const std::uint32_t masterKey = 3; // space 0's master
    const int before = engine.getIntensityMasterLevel(masterKey);
    const double width = slider->width();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, toView(4));
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&view, toView(4 + step * (width * 3 / 4 - 4) / 10), 5);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, toView(width * 3 / 4));
    // The engine hears each step of the drag; it ends near three quarters.
    const auto nearThreeQuarters = [&] {
        const int level = engine.getIntensityMasterLevel(masterKey);
        return level >= 65 && level <= 85;
    };
    const bool moved = QTest::qWaitFor(nearThreeQuarters, 3000);
    std::printf("station master: space 0 master %d, now %d\n", before,
                engine.getIntensityMasterLevel(masterKey));
    return moved;
}

// Recalls the new scene in the station window and sees the engine play it.
bool playSceneFromStation(StationSimulationWidget& window, std::int32_t scene)
{
    EnginePlaybackCalls engine;
    const std::int32_t before = engine.getSpaceState(0).sceneId;
    if (before == scene || !clickSceneInStation(window)) {
        std::fprintf(stderr, "no scene button to recall in the simulated station\n");
        return false;
    }
    const bool played =
        QTest::qWaitFor([&] { return engine.getSpaceState(0).sceneId == scene; }, 3000);
    std::printf("station scene: space 0 played %d, now %d\n", before,
                engine.getSpaceState(0).sceneId);
    return played;
}

// Turns the device with the tool bar's "Rotate"; the view's size swaps.
bool rotateStation(StationSimulationWidget& window)
{
    const QSize shown = window.view()->size();
    window.toolbar()->rotateAction()->trigger();
    return window.view()->size() == shown.transposed();
}

} // namespace

bool writeStationSimulationImage(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    TovikUndoManager* undo = engine ? engineUndoManager(*engine) : nullptr;
    auto* stations =
        engine ? dynamic_cast<StationSimulationManager*>(StationSimulationAccess::of(*engine))
               : nullptr;
    if (!undo || !stations || !app.isProjectOpen()) {
        std::fprintf(stderr, "no station simulation for station-simulation.png\n");
        return false;
    }
    // The device view renders through OpenGL: without it (the offscreen platform) there is
    // nothing to show.
    QOpenGLContext probe;
    if (!probe.create()) {
        std::printf("no OpenGL here: station-simulation.png left out\n");
        return true;
    }
    auto station = std::make_unique<CreateStationCommand>(
        engine->stationLibrary().entryAt(0)->id, SpaceLocation(0, QPointF(200, 200)), *engine);
    CreateStationCommand* created = station.get();
    if (!undo->push(station)) {
        std::fprintf(stderr, "the station for station-simulation.png was refused\n");
        return false;
    }
    const auto id = std::uint32_t(created->createdStation());
    auto scene = std::make_unique<CreateSceneCommand>(0, SpaceLocation(0, QPointF(400, 200)), false,
                                                      *engine);
    CreateSceneCommand* createdScene = scene.get();
    if (!undo->push(scene)) {
        std::fprintf(stderr, "the scene for station-simulation.png was refused\n");
        return false;
    }
    if (!showIntensityMaster(id)) {
        std::fprintf(stderr, "the station's master page for station-simulation.png was refused\n");
        return false;
    }
    stations->openStation(int(id));
    StationSimulationWidget* window = stations->window(id);
    if (!window)
        return false;
    QSignalSpy loaded(window, &StationSimulationWidget::projectLoaded);
    if (!loaded.wait(5000)) {
        std::fprintf(stderr, "the simulated station did not load for station-simulation.png\n");
        return false;
    }
    QTest::qWait(300);
    const bool ok = writeWindowImage(*window, folder + QStringLiteral("/station-simulation.png"));
    const bool played = playSceneFromStation(*window, std::int32_t(createdScene->createdScene()));
    if (!played)
        std::fprintf(stderr, "the scene recalled in the simulated station did not play\n");
    const bool mastered = dragMasterInStation(*window);
    if (!mastered)
        std::fprintf(stderr,
                     "the master moved in the simulated station did not reach the engine\n");
    const bool rotated = rotateStation(*window);
    if (!rotated)
        std::fprintf(stderr, "the simulated station did not rotate\n");
    window->close();
    return ok && played && mastered && rotated;
}
