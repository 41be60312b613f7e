// The running application's DALI controller against the simulated controller program in a second
// network namespace, for the whole-application DALI tests: a project file whose controller has
// the simulated controller's serial and a DALI interface on its own line, the application run on
// it, the simulated controller started across the veth pair with the DALI options given, found
// and logged into, and the interface online; and a log of what the program prints of its DALI
// line (forward frames, answers, direct levels and the "dali-device" lines of what each device
// holds). Needs root and iproute2 (skip when `ready` is false).
#pragma once

#include "app_run.h"

#include "app/program_services.h"

#include "zelkor_core/app/archive_project.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/dali_controller.h"
#include "appengine/dali_controller_service.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/controller.h"
#include "operations/dali_interface_operations.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DaliNamespaceTesting {

inline const char* const daliSaltText =
    "303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d";

// What the simulated controller prints of its DALI line: the forward frames (their data bits)
// and the answers, in order, the direct levels, and the last state of each device (its short
// address, -1 for none, first).
class DaliLineLog
{
public:
    explicit DaliLineLog(QProcess& process) : m_process(process) {}

    void hear()
    {
        while (m_process.canReadLine()) {
            const QList<QByteArray> words = m_process.readLine().trimmed().split(' ');
            if (words.value(0) == "dali-frame" && words.size() == 2)
                frames.push_back(words[1].toUInt(nullptr, 16) & dataBits);
            else if (words.value(0) == "dali-answer" && words.size() == 4)
                answers.push_back(words[1].toUInt(nullptr, 16) & dataBits);
            else if (words.value(0) == "dali-level" && words.size() == 4)
                levels.push_back({words[1].toInt(), words[2].toInt(), words[3].toInt()});
            else if (words.value(0) == "dali-device" && words.size() >= 4)
                devices[{words[1].toInt(), words[2].toInt()}] = words[3].toInt();
            else
                other.push_back(words.join(' '));
        }
    }
    int count(std::uint32_t data)
    {
        hear();
        return int(std::count(frames.begin(), frames.end(), data));
    }
    // The short address a device of line 0 was last reported at; -2 before any report.
    int shortAddress(int device)
    {
        hear();
        const auto found = devices.find({0, device});
        return found == devices.end() ? -2 : found->second;
    }

    static constexpr std::uint32_t dataBits = 0x1FFFFFF;
    std::vector<std::uint32_t> frames;
    std::vector<std::uint32_t> answers;
    std::vector<std::array<int, 3>> levels;
    std::map<std::pair<int, int>, int> devices;
    QList<QByteArray> other;

private:
    QProcess& m_process;
};

// The application on a project whose controller carries one DALI interface, and the simulated
// controller with the serial and options in the second namespace, logged into and online.
class DaliNamespaceRun
{
public:
    // How far the constructor goes: the controller found (not logged into), or online.
    enum Reach { Connected, Online };

    // The program's services are made here unless the test program has them already (the
    // end-to-end tests' main makes them once).
    DaliNamespaceRun(const QString& serial, const QStringList& daliOptions, Reach reach = Online,
                     bool makeServices = true)
    {
        if (makeServices)
            services.emplace();
        if (!network.isReady() || !folder.isValid()) {
            reason = network.isReady() ? "no temporary folder" : network.reason().toStdString();
            return;
        }
        const QString path = folder.filePath(QStringLiteral("Dali.tsproj"));
        if (!AppRun::makeProjectFile(path)) {
            reason = "no project file";
            return;
        }
        {
            AppRun prepare({path});
            if (!AppRun::waitUntil([&] { return prepare.hasOpenProject(); })) {
                reason = "the project does not open";
                return;
            }
            const int dbId = prepare.app->project()->databaseId();
            Archive::EditTransaction transaction(dbId);
            interfaceId = PendaxOperations::createDaliInterface();
            PendaxOperations::setDaliInterfaceController(interfaceId, 0);
            auto controller = Archive::ObjectPtr<Controller>::edit(0, dbId);
            controller->setSerialNumber(0, serial);
            controller->setDaliInterfaceId(interfaceId);
            transaction.commit();
            prepare.ui->savePath = path;
            if (!prepare.app->saveProject() || !prepare.app->closeCurrentProject()) {
                reason = "the project is not saved";
                return;
            }
        }
        run = std::make_unique<AppRun>(QStringList{path});
        if (!AppRun::waitUntil([&] { return run->hasOpenProject() && run->app->mainWindow(); })) {
            reason = "the project does not open again";
            return;
        }
        TovikAppEngine& engine = *run->app->engine();
        if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine);
            tour && tour->isRunning())
            tour->finish();
        const QUuid project = Archive::Database::uuid(run->app->project()->databaseId());
        if (EngineService* member = engine.service(DaliControllerService::member))
            dali = qobject_cast<DaliController*>(member->object());
        if (!dali) {
            reason = "the program builds no DALI controller";
            return;
        }
        simulated = network.startInSecond(
            QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
            QStringList{QStringLiteral("--serial"), serial, QStringLiteral("--version"),
                        QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
                        QStringLiteral("--rights"), QStringLiteral("0"), QStringLiteral("--user"),
                        QStringLiteral("admin:secret:7"), QStringLiteral("--salt"),
                        QString::fromLatin1(daliSaltText), QStringLiteral("--project"),
                        project.toString(), QStringLiteral("--dali-line"),
                        QStringLiteral("100:1:0")} +
                daliOptions);
        if (!simulated->waitForReadyRead(20000) || !simulated->readLine().startsWith("ready")) {
            reason = "the simulated controller does not start: " +
                     simulated->readAllStandardError().toStdString();
            return;
        }
        bus = std::make_unique<DaliLineLog>(*simulated);
        nodes = engineNodeController(engine);
        if (!nodes) {
            reason = "no node controller";
            return;
        }
        nodes->setLoginSaltSource([] { return QByteArray::fromHex(daliSaltText); });
        key = NodeKey(7, serial);
        if (!AppRun::waitUntil([&] { return bus->hear(), nodes->isConnected(key); }, 30000)) {
            reason = "the controller is not found";
            return;
        }
        if (reach == Connected) {
            ready = true;
            return;
        }
        dali->setInterface(interfaceId);
        notAuthenticatedFirst = dali->onlineState() == DaliControllerOnlineState::NotAuthenticated;
        if (nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")) != 4) {
            reason = "the login is refused";
            return;
        }
        if (!AppRun::waitUntil(
                [&] { return dali->onlineState() == DaliControllerOnlineState::Online; }, 20000)) {
            reason = "the interface does not come online";
            return;
        }
        ready = true;
    }

    std::optional<ProgramServices> services;
    NamespacePair network;
    QTemporaryDir folder;
    WholeNetworkScope scope;
    std::unique_ptr<AppRun> run;
    std::unique_ptr<QProcess> simulated;
    std::unique_ptr<DaliLineLog> bus;
    DaliController* dali = nullptr;
    NodeController* nodes = nullptr;
    NodeKey key;
    std::uint32_t interfaceId = Archive::INVALID_OBJECT;
    bool notAuthenticatedFirst = false;
    bool ready = false;
    // Why it is not ready; a skip when the network cannot be made.
    std::string reason;
    bool skipped() const { return !network.isReady(); }
};

} // namespace DaliNamespaceTesting
