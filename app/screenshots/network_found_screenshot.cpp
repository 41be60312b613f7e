#include "network_found_screenshot.h"

#include "main_window_screenshot.h"
#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "commands/assign_device_to_controller_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_gui.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

namespace {

constexpr int networkContext = 3;
constexpr int waitForControllerMs = 10000;

// Turns the event loop for the time given, or until the condition holds.
template <typename Condition> bool turnUntil(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

} // namespace

bool writeNetworkFoundImage(TovikApp& app, const QString& folder)
{
    if (!app.isProjectOpen() && !writeMainWindowImage(app, folder))
        return false;
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    NodeController* nodes = engine ? engineNodeController(*engine) : nullptr;
    if (!window || !nodes) {
        std::fprintf(stderr, "no node controller for network-found.png\n");
        return false;
    }
    engine->contextManager().setContext(networkContext);
    NodeKey foundKey;
    NodeInfo foundRecord;
    const auto foundAndConnected = [&] {
        for (const auto& [key, record] : nodes->getAllNodes()) {
            if (nodes->isConnected(key)) {
                foundKey = key;
                foundRecord = record;
                return true;
            }
        }
        return false;
    };
    if (!turnUntil(foundAndConnected, waitForControllerMs)) {
        std::fprintf(stderr, "no controller was found and connected for network-found.png\n");
        return false;
    }
    // The project takes the found controller, as the assign-controller helper does it.
    TovikUndoManager* undo = engineUndoManager(*engine);
    auto assign = std::make_unique<AssignDeviceToControllerCommand>(
        foundKey.serial, int(foundRecord.patchCapacity), bitvector(), *engine);
    if (!undo || !undo->push(assign)) {
        std::fprintf(stderr, "the found controller could not be assigned for network-found.png\n");
        return false;
    }
    // The views follow the node signals on the event loop.
    turnUntil([] { return false; }, 500);
    return writeWindowImage(*window, folder + QStringLiteral("/network-found.png"));
}
