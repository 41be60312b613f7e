#include "device_properties_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "commands/create_remote_device_command.h"
#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_gui.h"

#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

namespace {

constexpr int devicesContext = 3;
constexpr std::uint8_t muvG4 = 114;
constexpr std::uint8_t muvD4 = 115;

void settleDevicePage(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

} // namespace

bool writeDevicePropertiesImages(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    TovikUndoManager* undo = engine ? engineUndoManager(*engine) : nullptr;
    TovikSelectionManager* selection = engine ? engineSelectionManager(*engine) : nullptr;
    if (!window || !engine || !undo || !selection || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the device properties images\n");
        return false;
    }
    auto device = std::make_unique<CreateRemoteDeviceCommand>(muvG4, *engine);
    CreateRemoteDeviceCommand* createdDevice = device.get();
    // A second card beside the MUV G4 on the Network tab.
    auto dimmer = std::make_unique<CreateRemoteDeviceCommand>(muvD4, *engine);
    auto station = std::make_unique<CreateStationCommand>(
        engine->stationLibrary().entryAt(0)->id, SpaceLocation(0, QPointF(400, 300)), *engine);
    CreateStationCommand* createdStation = station.get();
    if (!undo->push(device) || !undo->push(dimmer) || !undo->push(station)) {
        std::fprintf(stderr, "the devices for the properties images were refused\n");
        return false;
    }
    engine->contextManager().setContext(devicesContext);
    selection->clearSelection(Archive::INVALID_OBJECT);
    settleDevicePage(300);
    bool ok = writeWindowImage(*window, folder + QStringLiteral("/network.png"));

    selection->selectRemoteDevice(std::uint32_t(createdDevice->deviceId()),
                                  SelectionManager::ClearAndSelect);
    settleDevicePage(300);
    ok = writeWindowImage(*window, folder + QStringLiteral("/properties-remote-device.png")) && ok;

    selection->lock();
    selection->clearSelection(Archive::INVALID_OBJECT);
    selection->selectStation(createdStation->createdStation(), SelectionManager::Select);
    selection->selectStationDevice(createdStation->createdStation(), SelectionManager::Select);
    selection->unlock();
    settleDevicePage(300);
    ok = writeWindowImage(*window, folder + QStringLiteral("/properties-station.png")) && ok;
    return ok;
}
