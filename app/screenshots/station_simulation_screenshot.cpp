#include "station_simulation_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"
#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "widgets/stations/station_simulation_manager.h"
#include "widgets/stations/station_simulation_widget.h"

#include "appengine/station_library.h"
#include "appengine/station_simulation_access.h"
#include "appengine/tovik_app_engine.h"

#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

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
    window->close();
    return ok;
}
