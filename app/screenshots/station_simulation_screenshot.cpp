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

#include <QAction>
#include <QOpenGLContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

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

// Recalls the new scene in the station window and sees the engine play it, then turns the
// device.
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
    const QSize shown = window.view()->size();
    window.toolbar()->rotateAction()->trigger();
    return played && window.view()->size() == shown.transposed();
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
    window->close();
    return ok && played;
}
