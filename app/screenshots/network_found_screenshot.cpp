#include "network_found_screenshot.h"

#include "main_window_screenshot.h"
#include "new_project_screenshots.h"
#include "screenshot_file.h"
#include "turn_events.h"

#include "app/tovik_app.h"

#include "commands/assign_device_to_controller_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_gui.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "output/live_output_manager.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"

#include "archive/database.h"
#include "zelkor_core/app/archive_project.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int networkContext = 3;
constexpr int waitForControllerMs = 10000;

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

namespace {

// Random bytes for the run's login salt and password: nothing of them is kept.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

void endProcess(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(10000);
}

// The simulated controller program started in the far namespace with the arguments; false with
// its errors printed when it does not say "ready" in time.
bool startSimulator(QProcess& controller, const QString& farNamespace, const QString& simulator,
                    const QStringList& arguments)
{
    controller.start(
        QStringLiteral("ip"),
        QStringList{QStringLiteral("netns"), QStringLiteral("exec"), farNamespace, simulator} +
            arguments);
    bool started = false;
    const auto ready = [&] {
        controller.waitForReadyRead(20);
        while (!started && controller.canReadLine())
            started = controller.readLine().startsWith("ready");
        return started;
    };
    if (turnUntil(ready, waitForControllerMs))
        return true;
    std::fprintf(stderr, "a simulated controller did not start: %s\n",
                 controller.readAllStandardError().constData());
    endProcess(controller);
    return false;
}

} // namespace

bool writeFoundControllersImage(TovikApp& app, const QString& folder, const QString& farNamespace,
                                const QString& simulator)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    NodeController* nodes = engine ? engineNodeController(*engine) : nullptr;
    if (!window || !nodes || app.isProjectOpen()) {
        std::fprintf(stderr, "no landing page for new-project-controller.png\n");
        return false;
    }
    const NodeKey other(7, QStringLiteral("4714"));
    QProcess controller;
    if (!startSimulator(controller, farNamespace, simulator,
                        {QStringLiteral("--serial"), other.serial, QStringLiteral("--port"),
                         QStringLiteral("38010"), QStringLiteral("--subnet"),
                         QStringLiteral("32")}))
        return false;
    const auto bothFound = [&] {
        int found = 0;
        for (const auto& entry : nodes->getAllNodes())
            found += entry.first.deviceType == 7;
        return found >= 2 && nodes->hasNode(other);
    };
    bool ok = turnUntil(bothFound, waitForControllerMs);
    if (!ok)
        std::fprintf(stderr, "two controllers were not found for new-project-controller.png\n");
    ok = ok && writeNewProjectControllerImage(*engine, *window, folder, 2);
    endProcess(controller);
    // Gone from the list again before the next picture, once the node controller misses it.
    turnUntil([&] { return !nodes->hasNode(other); }, 3 * waitForControllerMs);
    return ok;
}

bool writePrepareControllerImages(TovikApp& app, const QString& folder, const QString& farNamespace,
                                  const QString& simulator)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    NodeController* nodes = engine ? engineNodeController(*engine) : nullptr;
    if (!window || !nodes || app.isProjectOpen()) {
        std::fprintf(stderr, "no landing page for prepare-checklist.png\n");
        return false;
    }
    const NodeKey key(7, QStringLiteral("4715"));
    const QByteArray salt = randomBytes(30);
    const QString password = QString::fromLatin1(randomBytes(12).toHex());
    QProcess controller;
    if (!startSimulator(controller, farNamespace, simulator,
                        {QStringLiteral("--serial"), key.serial, QStringLiteral("--port"),
                         QStringLiteral("38011"), QStringLiteral("--uninitialised"),
                         QStringLiteral("--version"), QStringLiteral("2.0.3"),
                         QStringLiteral("--subnet"), QStringLiteral("32"),
                         QStringLiteral("--multicast-key"),
                         QString::number(QRandomGenerator::system()->bounded(1, 1 << 30)),
                         QStringLiteral("--salt"), QString::fromLatin1(salt.toHex())}))
        return false;
    nodes->setLoginSaltSource([salt] { return salt; });
    bool ok = turnUntil([&] { return nodes->hasNode(key); }, waitForControllerMs);
    if (!ok)
        std::fprintf(stderr, "the new controller was not found for prepare-checklist.png\n");
    ok = ok && writePrepareControllerImages(*engine, *window, folder, key, password);
    endProcess(controller);
    turnUntil([&] { return !nodes->hasNode(key); }, 3 * waitForControllerMs);
    return ok;
}

bool writeLiveOutputImage(TovikApp& app, const QString& folder, const QString& farNamespace,
                          const QString& simulator)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    NodeController* nodes = engine ? engineNodeController(*engine) : nullptr;
    LiveOutputManager* live = engine ? engine->liveOutputManager() : nullptr;
    if (!window || !nodes || !live || !app.project()) {
        std::fprintf(stderr, "no open project with live output for live-output.png\n");
        return false;
    }
    const QUuid project = Archive::Database::uuid(app.project()->databaseId());
    const QByteArray salt = randomBytes(30);
    const QString password = QString::fromLatin1(randomBytes(12).toHex());
    QProcess controller;
    if (!startSimulator(
            controller, farNamespace, simulator,
            {QStringLiteral("--serial"), QStringLiteral("4712"), QStringLiteral("--port"),
             QStringLiteral("38009"), QStringLiteral("--version"), QStringLiteral("2.0.3"),
             QStringLiteral("--subnet"), QStringLiteral("24"), QStringLiteral("--rights"),
             QStringLiteral("0"), QStringLiteral("--user"),
             QStringLiteral("admin:") + password + QStringLiteral(":7"), QStringLiteral("--salt"),
             QString::fromLatin1(salt.toHex()), QStringLiteral("--project"), project.toString()}))
        return false;
    nodes->setLoginSaltSource([salt] { return salt; });
    const NodeKey key(7, QStringLiteral("4712"));
    bool ok = turnUntil([&] { return nodes->isConnected(key); }, waitForControllerMs);
    TovikUndoManager* undo = engineUndoManager(*engine);
    if (ok) {
        auto assign = std::make_unique<AssignDeviceToControllerCommand>(
            key.serial, int(nodes->getNodeInfo(key).patchCapacity), bitvector(), *engine);
        ok = undo && undo->push(assign);
    }
    ok = ok && nodes->login(key, QStringLiteral("admin"), password) == 4;
    ok =
        ok && turnUntil([&] { return live->liveOutputAction()->isEnabled(); }, waitForControllerMs);
    if (!ok) {
        std::fprintf(stderr, "the controller was not assigned, logged into and running the "
                             "project for live-output.png\n");
        endProcess(controller);
        return false;
    }
    engine->contextManager().setContext(networkContext);
    turnUntil([] { return false; }, 500);
    const bool written = writeWindowImage(*window, folder + QStringLiteral("/live-output.png"));
    endProcess(controller);
    return written;
}
