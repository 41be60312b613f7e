// The running application's DALI controller (engine member 29) inside a network namespace, the
// simulated controller program answering from a second one across a veth pair with a DALI line
// of three ballasts: once the project's controller is found and logged into, the interface it
// carries is online; "Find Addressed Ballasts" finds the three ballasts and every frame's
// DEVICE_EVENT is matched, Highlight lights the selected ballast (level 254), Identify reaches
// the bus every 5 s; with the controller gone the interface falls to "device not found" and
// nothing can be started.
#include "app_run.h"

#include "app/program_services.h"

#include "protocols/dali/dali_part102.h"
#include "protocols/dali_backwards_message.h"
#include "protocols/network_namespace.h"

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

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace DaliControllerNamespaceAppTesting {

const char* const daliSaltText = "303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d";

// The network scope for the run: the namespace's own link is the network here.
class DaliNetworkScope
{
public:
    DaliNetworkScope() : m_before(qgetenv("TESSARO_NETWORK_SCOPE"))
    {
        qputenv("TESSARO_NETWORK_SCOPE", "all");
    }
    ~DaliNetworkScope() { qputenv("TESSARO_NETWORK_SCOPE", m_before); }

private:
    QByteArray m_before;
};

// What the simulated controller prints of its DALI line: the forward frames (their data bits)
// and the answers, in order, and the direct levels.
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
            else
                other.push_back(words.join(' '));
        }
    }
    int count(std::uint32_t data)
    {
        hear();
        return int(std::count(frames.begin(), frames.end(), data));
    }

    static constexpr std::uint32_t dataBits = 0x1FFFFFF;
    std::vector<std::uint32_t> frames;
    std::vector<std::uint32_t> answers;
    std::vector<std::array<int, 3>> levels;
    QList<QByteArray> other;

private:
    QProcess& m_process;
};

} // namespace DaliControllerNamespaceAppTesting

using namespace DaliControllerNamespaceAppTesting;

TEST(DaliControllerNamespaceApp, TheProgramsDaliControllerRunsTheBusOfItsController)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Dali.tsproj"));
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const DaliNetworkScope scope;
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    // The project's controller gets the simulated controller's serial and a DALI interface on
    // its own line; the project opens again with them.
    std::uint32_t interfaceId = Archive::INVALID_OBJECT;
    {
        AppRun prepare({path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return prepare.hasOpenProject(); }));
        const int dbId = prepare.app->project()->databaseId();
        Archive::EditTransaction transaction(dbId);
        interfaceId = PendaxOperations::createDaliInterface();
        PendaxOperations::setDaliInterfaceController(interfaceId, 0);
        auto controller = Archive::ObjectPtr<Controller>::edit(0, dbId);
        controller->setSerialNumber(0, QStringLiteral("4715"));
        controller->setDaliInterfaceId(interfaceId);
        transaction.commit();
        prepare.ui->savePath = path;
        ASSERT_TRUE(prepare.app->saveProject());
        ASSERT_TRUE(prepare.app->closeCurrentProject());
    }
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject() && run.app->mainWindow(); }));
    TovikAppEngine& engine = *run.app->engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const QUuid project = Archive::Database::uuid(run.app->project()->databaseId());
    EngineService* member = engine.service(DaliControllerService::member);
    ASSERT_NE(member, nullptr) << "the program builds its DALI controller";
    auto* dali = qobject_cast<DaliController*>(member->object());
    ASSERT_NE(dali, nullptr);

    auto simulated =
        network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                              {QStringLiteral("--serial"),    QStringLiteral("4715"),
                               QStringLiteral("--version"),   QStringLiteral("2.0.3"),
                               QStringLiteral("--subnet"),    QStringLiteral("24"),
                               QStringLiteral("--rights"),    QStringLiteral("0"),
                               QStringLiteral("--user"),      QStringLiteral("admin:secret:7"),
                               QStringLiteral("--salt"),      QString::fromLatin1(daliSaltText),
                               QStringLiteral("--project"),   project.toString(),
                               QStringLiteral("--dali-line"), QStringLiteral("100:1:0"),
                               QStringLiteral("--dali-gear"), QStringLiteral("3"),
                               QStringLiteral("--dali-seed"), QStringLiteral("5")});
    ASSERT_TRUE(simulated->waitForReadyRead(20000))
        << simulated->readAllStandardError().toStdString();
    ASSERT_TRUE(simulated->readLine().startsWith("ready"));
    DaliLineLog bus(*simulated);

    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(daliSaltText); });
    const NodeKey key(7, QStringLiteral("4715"));
    ASSERT_TRUE(AppRun::waitUntil([&] { return bus.hear(), nodes->isConnected(key); }, 30000))
        << bus.other.join(' ').toStdString();
    dali->setInterface(interfaceId);
    EXPECT_EQ(dali->onlineState(), DaliControllerOnlineState::NotAuthenticated);
    EXPECT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return dali->onlineState() == DaliControllerOnlineState::Online; }, 20000))
        << int(dali->onlineState());

    // "Find Addressed Ballasts": every frame answered and every answer matched.
    const DaliActionSet& gear = dali->actions(Dali::FrameType::ControlGear);
    ASSERT_TRUE(gear.findAddressed->isEnabled());
    gear.findAddressed->activate(QAction::Trigger);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return dali->operation() == DaliController::Operation::Idle; }, 60000));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return bus.hear(), bus.answers.size() == 6u + 9u + 61u + 6u; }, 20000))
        << bus.answers.size() << " answers";
    EXPECT_EQ(bus.frames, bus.answers);
    EXPECT_TRUE(dali->pendingFrames().empty());
    DaliBallastModel* model = dali->ballastModel(interfaceId);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 3);

    // Highlight lights the selected ballast and switches it off again.
    dali->setSelectedAddress(1);
    gear.highlight->activate(QAction::Trigger);
    ASSERT_TRUE(AppRun::waitUntil([&] { return bus.hear(), !bus.levels.empty(); }, 20000));
    EXPECT_EQ(bus.levels.front(), (std::array<int, 3>{1, 1, 254}));
    gear.highlight->activate(QAction::Trigger);
    ASSERT_TRUE(AppRun::waitUntil([&] { return bus.hear(), bus.levels.size() == 2u; }, 20000));
    EXPECT_EQ(bus.levels.back(), (std::array<int, 3>{1, 1, 0}));

    // Identify: ENABLE DEVICE TYPE 1 once and START IDENTIFICATION twice, again after 5 s.
    const Dali::Part102::Address broadcast(Dali::AddressType::Broadcast, 0);
    const std::uint32_t enable = Dali::Part102::frame(broadcast, 272, 1).data;
    const std::uint32_t identify = Dali::Part102::frame(broadcast, 240).data;
    gear.identifyEmergency->activate(QAction::Trigger);
    ASSERT_TRUE(gear.identifyEmergency->isChecked());
    ASSERT_TRUE(AppRun::waitUntil([&] { return bus.count(identify) == 4; },
                                  DaliController::identifyMilliseconds + 20000));
    EXPECT_EQ(bus.count(enable), 2);
    gear.identifyEmergency->activate(QAction::Trigger);
    ASSERT_TRUE(AppRun::waitUntil([&] { return bus.hear(), bus.answers == bus.frames; }, 20000));
    EXPECT_TRUE(AppRun::waitUntil([&] { return dali->pendingFrames().empty(); }, 20000));

    // The controller goes: the node is lost and nothing can be started.
    simulated->terminate();
    if (!simulated->waitForFinished(10000))
        simulated->kill();
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return dali->onlineState() == DaliControllerOnlineState::DeviceNotFound; },
        int(NodeController::lostMilliseconds) + 4 * NodeController::tickMilliseconds))
        << int(dali->onlineState());
    EXPECT_FALSE(gear.findAddressed->isEnabled());
    gear.findAddressed->activate(QAction::Trigger);
    gear.identifyEmergency->activate(QAction::Trigger);
    EXPECT_EQ(dali->operation(), DaliController::Operation::Idle);
    EXPECT_FALSE(gear.identifyEmergency->isChecked());
    EXPECT_TRUE(dali->pendingFrames().empty());
}
