// The DALI discovery device interface on an activated engine with the program's controller
// connections and DALI controller, over a real session to the simulated controller on
// loopback whose DALI line has gear at fixed addresses, a clash and unaddressed gear: readiness
// follows the login and the node, discovery, addressing, clash resolution, readdressing and a move
// run as blocking calls with their stages, texts and details, and the line holds what they did.
#include "appengine/engine_project_test.h"

#include "helpers/dali_discovery_device_interface.h"

#include "appengine/dali_controller.h"
#include "appengine/dali_controller_service.h"
#include "commands/project_controller.h"
#include "model/controller.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "protocols/device_types.h"

#include "support/dali_test_project.h"
#include "support/event_wait.h"
#include "tools/simulated_controller/simulated_controller.h"

#include "zelkor_core/progress_handler.h"

#include <QHostAddress>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QByteArray daliSalt()
{
    return QByteArray::fromHex("303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d");
}

// What a progress handler reported: its (value, maximum) pairs and its texts and details.
struct ProgressRecord
{
    std::vector<std::pair<qint64, qint64>> values;
    QStringList texts;
    QStringList details;

    static void onProgress(qint64 value, qint64 maximum, void* data)
    {
        static_cast<ProgressRecord*>(data)->values.emplace_back(value, maximum);
    }
    static void onText(const QString& text, const QString& detail, void* data)
    {
        auto* record = static_cast<ProgressRecord*>(data);
        if (!text.isEmpty() && (record->texts.isEmpty() || record->texts.last() != text))
            record->texts << text;
        if (!detail.isEmpty() && (record->details.isEmpty() || record->details.last() != detail))
            record->details << detail;
    }
};

class DaliDiscoveryDeviceInterfaceTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerNodeControllerEngineServices();
        registerDaliEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(daliSalt);
        {
            Archive::EditTransaction transaction(project->databaseId());
            if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
                Archive::ObjectId id = ProjectController::id;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            interfaceId = DaliTestProject::addInterface(1);
            auto controller = Archive::ObjectPtr<Controller>::edit(ProjectController::id);
            controller->setSerialNumber(0, serial);
            controller->setDaliInterfaceId(interfaceId);
            UsageTracker::addDaliInterface(interfaceId,
                                           DaliInterfaceOwner{19, ProjectController::id, 0});
            transaction.commit();
        }
        activate();
    }

    void TearDown() override
    {
        device.reset();
        simulated.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    // The simulated controller with admin/secret and this line, connected (not logged in).
    void connectController(std::vector<SimulatedDaliBus::Device> devices)
    {
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = daliSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        SimulatedController::Identity::DaliLine line;
        line.devices = std::move(devices);
        identity.daliLines.push_back(line);
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key()); }));
    }

    NodeKey key() const { return NodeKey(7, serial); }
    SimulatedDaliBus& bus() const { return *simulated->daliBus(100, 1, 0); }

    const QString serial = QStringLiteral("8830");
    NodeController* nodes = nullptr;
    Archive::ObjectId interfaceId = Archive::INVALID_OBJECT;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<DaliDiscoveryDeviceInterface> device;
};

std::vector<SimulatedDaliBus::Device> lineWithAClash(int unaddressed)
{
    std::vector<SimulatedDaliBus::Device> devices = SimulatedDaliBus::scriptedGear(3, 21, false);
    SimulatedDaliBus::Device second;
    second.shortAddress = 2;
    second.randomAddress = 0x00C0DE;
    devices.push_back(second);
    for (const auto& added : SimulatedDaliBus::unaddressedGear(unaddressed, false))
        devices.push_back(added);
    return devices;
}

} // namespace

TEST_F(DaliDiscoveryDeviceInterfaceTest, ReadinessFollowsTheLoginAndUnreadinessClearsTheBuffer)
{
    connectController(lineWithAClash(0));
    device = std::make_unique<DaliDiscoveryDeviceInterface>(*engine);
    ASSERT_NE(device->controller(), nullptr);
    device->setInterface(interfaceId);
    EXPECT_FALSE(device->isDeviceReady());
    EXPECT_EQ(device->controllerState(), int(DaliControllerOnlineState::NotAuthenticated));
    EXPECT_EQ(device->interfaceName(), device->nodeWatcher()->displayNameWithSerial());
    EXPECT_FALSE(device->interfaceName().isEmpty());

    QSignalSpy ready(device.get(), &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged);
    ASSERT_EQ(nodes->login(key(), QStringLiteral("admin"), QStringLiteral("secret")), 4);
    ASSERT_TRUE(eventsUntil([&] { return device->isDeviceReady(); }));
    EXPECT_EQ(ready.size(), 1);
    EXPECT_TRUE(device->isAuthenticated());
    EXPECT_TRUE(device->highlighter()->isActive());

    device->highlightBuffer()->setHighlighted(1, true);
    bool clearedFirst = false;
    QObject::connect(device.get(), &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged,
                     [&](bool on) { clearedFirst = !on && !device->highlightBuffer()->any(); });
    // The controller goes: the node is lost.
    simulated.reset();
    ASSERT_TRUE(
        eventsUntil([&] { return !device->isDeviceReady(); },
                    int(NodeController::lostMilliseconds) + 4 * NodeController::tickMilliseconds));
    EXPECT_TRUE(clearedFirst);
    EXPECT_EQ(ready.size(), 2);
    EXPECT_FALSE(device->highlighter()->isActive());

    // Not Online: the addressing runs return at once, open no stage and start nothing.
    ProgressRecord record;
    ProgressHandler progress(&ProgressRecord::onProgress, &ProgressRecord::onText, &record);
    device->addressBallasts(progress);
    device->readdressAllBallasts(progress);
    device->resolveClash(2, progress);
    device->moveBallast(0, 9);
    EXPECT_TRUE(record.values.empty());
    EXPECT_EQ(progress.stageCount(), 0);
    EXPECT_EQ(device->controller()->operation(), DaliController::Operation::Idle);
    EXPECT_TRUE(device->controller()->pendingFrames().empty());
}

TEST_F(DaliDiscoveryDeviceInterfaceTest, TheBlockingRunsLeaveTheLineAddressed)
{
    connectController(lineWithAClash(4));
    ASSERT_EQ(nodes->login(key(), QStringLiteral("admin"), QStringLiteral("secret")), 4);
    device = std::make_unique<DaliDiscoveryDeviceInterface>(*engine);
    device->setInterface(interfaceId);
    ASSERT_TRUE(eventsUntil([&] { return device->isDeviceReady(); }));
    const QString name = device->interfaceName();

    ProgressRecord found;
    {
        ProgressHandler progress(&ProgressRecord::onProgress, &ProgressRecord::onText, &found);
        device->discover(progress);
        EXPECT_EQ(progress.stageCount(), 0);
    }
    DaliBallastModel* model = device->ballastModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_TRUE(model->isClash(2));
    ASSERT_FALSE(found.texts.isEmpty());
    EXPECT_EQ(found.texts.first(), QStringLiteral("Searching on %1").arg(name));
    EXPECT_EQ(found.details.first(), QStringLiteral("No ballasts discovered."));
    EXPECT_EQ(found.details.last(), QStringLiteral("3 ballast(s) discovered."));
    ASSERT_FALSE(found.values.empty());
    EXPECT_EQ(found.values.front().second, 192);

    ProgressRecord addressed;
    ProgressHandler progress(&ProgressRecord::onProgress, &ProgressRecord::onText, &addressed);
    device->addressBallasts(progress);
    EXPECT_EQ(addressed.texts.first(), QStringLiteral("Addressing ballasts on %1").arg(name));
    EXPECT_EQ(addressed.values.front().second, DaliController::addressingTotal);
    for (std::uint8_t address = 3; address < 7; ++address)
        EXPECT_EQ(bus().devicesAt(address).size(), 1u) << int(address);
    EXPECT_EQ(model->rowCount(), 7);

    ProgressRecord resolved;
    ProgressHandler resolving(&ProgressRecord::onProgress, &ProgressRecord::onText, &resolved);
    device->resolveClash(2, resolving);
    EXPECT_EQ(resolved.texts.first(), QStringLiteral("Resolving clash at address 3"));
    EXPECT_EQ(bus().devicesAt(2).size(), 1u);
    EXPECT_EQ(bus().devicesAt(7).size(), 1u);
    EXPECT_FALSE(model->isClash(2));

    device->moveBallast(0, 40);
    ASSERT_TRUE(eventsUntil([&] { return bus().devicesAt(40).size() == 1u; }));
    EXPECT_TRUE(bus().devicesAt(0).empty());
    EXPECT_TRUE(model->isPresent(40));

    ProgressRecord readdressed;
    ProgressHandler again(&ProgressRecord::onProgress, &ProgressRecord::onText, &readdressed);
    device->readdressAllBallasts(again);
    EXPECT_EQ(readdressed.texts.first(), QStringLiteral("Readdressing ballasts on %1").arg(name));
    for (std::uint8_t address = 0; address < 8; ++address)
        EXPECT_EQ(bus().devicesAt(address).size(), 1u) << int(address);
    EXPECT_EQ(model->rowCount(), 8);
}

TEST_F(DaliDiscoveryDeviceInterfaceTest, ARemoteLineIsNamedByItsDeviceTypeAndNumber)
{
    Archive::ObjectId remote = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(project->databaseId());
        remote = DaliTestProject::addInterface(12);
        const Archive::ObjectId none = Archive::INVALID_OBJECT;
        DaliTestProject::addMultiLineDevice(ProjectController::id, 2, {remote, none, none, none});
        transaction.commit();
    }
    device = std::make_unique<DaliDiscoveryDeviceInterface>(*engine);
    device->setInterface(remote);
    EXPECT_EQ(device->interfaceName(), deviceTypeName(115, 0, false) + QStringLiteral(" 2"));

    // An interface nothing carries has no node key.
    Archive::ObjectId loose = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(project->databaseId());
        loose = DaliTestProject::addInterface(13);
        transaction.commit();
    }
    device->setInterface(loose);
    EXPECT_EQ(device->interfaceName(), QStringLiteral("???"));
    EXPECT_FALSE(device->isDeviceReady());
}
