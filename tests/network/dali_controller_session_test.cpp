// The DALI controller over a real controller session on loopback: the simulated controller's
// DALI line answers every frame with a DEVICE_EVENT, the node controller hands the answers to
// the DALI controller, the address query finds the scripted gear, Highlight lights the selected
// ballast on the bus and Identify reaches the emergency ballast; with the controller gone the
// bus cannot be reached and nothing starts; spoilt DEVICE_EVENTs reach no receiver. Also the
// DALI routes the node seam gives for the project's interface owners, and that they are the
// lines the live-output highlight uses.
#include "tools/simulated_controller/simulated_controller.h"

#include "appengine/dali_controller.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "output/live_output_manager.h"
#include "output/live_output_node_watch.h"
#include "output/patch_highlight_source.h"
#include "protocols/dali/dali_part102.h"

#include "support/dali_test_project.h"
#include "support/kind_table_database.h"
#include "support/test_time_scale.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QSignalSpy>

#include <map>

#include <gtest/gtest.h>

namespace {

template <typename Condition> bool turnUntilDone(Condition condition, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < scaledTimeout(milliseconds))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class DaliControllerSessionTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([&] {
            interfaceId = DaliTestProject::addInterface(3);
            DaliTestProject::addController(7, QStringLiteral("8800"), interfaceId);
        });
    }

    bool connectController(SimulatedController::Identity identity)
    {
        identity.port = 0;
        identity.serial = QStringLiteral("8800");
        identity.type = QStringLiteral("GNL");
        identity.version = QStringLiteral("2.0.3");
        identity.rights = 0x4;
        simulated = std::make_unique<SimulatedController>(identity);
        if (!simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)))
            return false;
        service.controller().setDirectAddresses(
            {QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        const NodeKey key(7, QStringLiteral("8800"));
        return turnUntilDone([&] {
            return service.controller().isConnected(key) &&
                   service.controller().isAuthenticated(key);
        });
    }

    NodeControllerService service;
    std::unique_ptr<SimulatedController> simulated;
    Archive::ObjectId interfaceId = Archive::INVALID_OBJECT;
};

SimulatedController::Identity::DaliLine ownLine()
{
    SimulatedController::Identity::DaliLine line;
    line.type = 100;
    line.number = 1;
    line.line = 0;
    line.devices = SimulatedDaliBus::scriptedGear(3, 5, false);
    line.devices[2].emergency = true;
    return line;
}

// The highlight requests both highlighters queue: the node and the line.
class HighlightRecorder : public LiveOutputNodeAccess
{
public:
    struct Line
    {
        NodeKey key;
        std::uint16_t lineKey = 0;
        int lineIndex = -1;
        bool operator==(const Line& other) const
        {
            return key == other.key && lineKey == other.lineKey && lineIndex == other.lineIndex;
        }
    };

    void sendLiveFrame(const NodeKey&, const LiveOutputFrame&) override {}
    void stopLiveOutput(const NodeKey&) override {}
    bool sendDaliCommand(const NodeKey&, std::array<std::uint8_t, 2>, std::uint8_t,
                         const Dali::BackwardsMessage&, std::uint8_t) override
    {
        return false;
    }
    void addPendingRequest(const NodeKey& key, std::uint16_t lineKey, int lineIndex, std::uint8_t,
                           int, std::uint8_t, const QByteArray&, std::uint8_t) override
    {
        lines.push_back(Line{key, lineKey, lineIndex});
    }
    void removePendingRequests(const NodeKey&, std::uint16_t, int) override {}

    std::vector<Line> lines;
};

std::ostream& operator<<(std::ostream& out, const HighlightRecorder::Line& line)
{
    return out << line.key.serial.toStdString() << " " << line.lineKey << "/" << line.lineIndex;
}

// The project's controller as the live-output manager watches it: not reachable.
class UnreachableNodeWatch : public LiveOutputNodeWatch
{
public:
    void setWatchedKey(const NodeKey&) override {}
    bool isLocal() const override { return false; }
    bool isUsable() const override { return false; }
    bool hasBothStatusFlags() const override { return false; }
    QUuid projectUuid() const override { return QUuid(); }
    bool isAuthenticated() const override { return false; }
};

// The patch view showing one universe.
class ShownUniverse : public PatchHighlightSource
{
public:
    std::int32_t currentUniverse() const override { return universe; }
    std::vector<int> selectedRows() const override { return {}; }
    bool rowChannels(int, RowChannels&) const override { return false; }
    void show(Archive::ObjectId id)
    {
        emit universeAboutToChange();
        universe = std::int32_t(id);
        emit universeChanged(universe);
    }
    std::int32_t universe = -1;
};

} // namespace

TEST_F(DaliControllerSessionTest, FindHighlightAndIdentifyOverTheSession)
{
    SimulatedController::Identity identity;
    identity.daliLines.push_back(ownLine());
    ASSERT_TRUE(connectController(identity));
    DaliController controller(&service, &service, nullptr);
    controller.setInterface(interfaceId);
    ASSERT_EQ(controller.onlineState(), DaliControllerOnlineState::Online);
    EXPECT_EQ(controller.route(), (std::array<std::uint8_t, 2>{100, 1}));

    int answers = 0;
    QObject::connect(simulated.get(), &SimulatedController::daliAnswerSent, [&] { ++answers; });
    const DaliActionSet& gear = controller.actions(Dali::FrameType::ControlGear);
    gear.findAddressed->trigger();
    ASSERT_TRUE(turnUntilDone(
        [&] { return controller.operation() == DaliController::Operation::Idle; }, 20000));
    SimulatedDaliBus* bus = simulated->daliBus(100, 1, 0);
    ASSERT_NE(bus, nullptr);
    // Every frame was answered and every answer matched its frame.
    ASSERT_TRUE(turnUntilDone([&] { return answers == int(bus->frames().size()); }));
    EXPECT_EQ(bus->frames().size(), 6u + 9u + 61u + 6u);
    EXPECT_TRUE(controller.pendingFrames().empty());
    DaliBallastModel* model = controller.ballastModel(interfaceId);
    ASSERT_EQ(model->rowCount(), 3);
    const auto random = model->randomAddress(1);
    EXPECT_EQ(std::uint32_t(random.high << 16 | random.middle << 8 | random.low),
              bus->devices()[1].randomAddress);

    controller.setSelectedAddress(1);
    gear.highlight->setChecked(true);
    ASSERT_TRUE(turnUntilDone([&] { return bus->devices()[1].level == std::uint8_t(254); }));
    EXPECT_FALSE(bus->devices()[0].level.has_value());
    controller.setSelectedAddress(0);
    ASSERT_TRUE(turnUntilDone([&] { return bus->devices()[1].level == std::uint8_t(0); }));
    ASSERT_TRUE(turnUntilDone([&] { return bus->devices()[0].level == std::uint8_t(254); }));

    gear.identifyEmergency->setChecked(true);
    ASSERT_TRUE(turnUntilDone([&] { return bus->devices()[2].identifications == 2; }));
    ASSERT_TRUE(turnUntilDone([&] { return bus->devices()[2].identifications == 4; },
                              DaliController::identifyMilliseconds + 5000));
    EXPECT_EQ(bus->devices()[0].identifications, 0);
    gear.identifyEmergency->setChecked(false);
}

TEST_F(DaliControllerSessionTest, RoutesOfTheInterfaceOwners)
{
    Archive::ObjectId kind3 = Archive::INVALID_OBJECT;
    Archive::ObjectId multiLine = Archive::INVALID_OBJECT;
    std::array<Archive::ObjectId, 4> lines{};
    edit([&] {
        const Archive::ObjectId own = DaliTestProject::addInterface(4);
        kind3 = DaliTestProject::addController(3, QStringLiteral("3300"), own);
        for (std::uint32_t i = 0; i < 4; ++i)
            lines[i] = DaliTestProject::addInterface(10 + i);
        const Archive::ObjectId carrier =
            DaliTestProject::addController(7, QStringLiteral("7700"), Archive::INVALID_OBJECT);
        multiLine = DaliTestProject::addMultiLineDevice(carrier, 2, lines);
    });
    const auto targetOf = [&](Archive::ObjectId interface) {
        const DaliInterfaceOwner owner = UsageTracker::findDaliInterface(interface);
        return service.daliTargetForInterface(owner.ownerKind, owner.ownerId);
    };
    EXPECT_EQ(targetOf(interfaceId).port, (std::array<std::uint8_t, 2>{100, 1}));
    EXPECT_EQ(targetOf(interfaceId).key, NodeKey(7, QStringLiteral("8800")));
    EXPECT_EQ(service.daliTargetForInterface(19, kind3).port,
              (std::array<std::uint8_t, 2>{108, 0}));
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(targetOf(lines[i]).port, (std::array<std::uint8_t, 2>{115, 2}));
        EXPECT_EQ(UsageTracker::findDaliInterface(lines[i]).lineIndex, i);
    }

    // A remote route is present only while STATUS lists it.
    SimulatedController::Identity identity;
    identity.attachedDevices = {{115, 2}};
    ASSERT_TRUE(connectController(identity));
    const NodeKey key(7, QStringLiteral("8800"));
    ASSERT_TRUE(turnUntilDone([&] { return service.hasAttachedDevice(key, 115, 2); }));
    EXPECT_FALSE(service.hasAttachedDevice(key, 115, 3));
}

TEST_F(DaliControllerSessionTest, ControllerGoneLeavesTheBusUnreachable)
{
    SimulatedController::Identity identity;
    identity.daliLines.push_back(ownLine());
    ASSERT_TRUE(connectController(identity));
    DaliController controller(&service, &service, nullptr);
    controller.setInterface(interfaceId);
    ASSERT_EQ(controller.onlineState(), DaliControllerOnlineState::Online);
    const DaliActionSet& gear = controller.actions(Dali::FrameType::ControlGear);
    ASSERT_TRUE(gear.findAddressed->isEnabled());

    // The controller stops answering. The node controller loses it once it has been silent
    // for longer than its lost time; its tick runs that test only in a started engine, so the
    // test runs it here.
    simulated.reset();
    ASSERT_TRUE(turnUntilDone(
        [&] {
            service.controller().checkLostNodes();
            return controller.onlineState() == DaliControllerOnlineState::DeviceNotFound;
        },
        int(NodeController::lostMilliseconds) + 5000));
    for (QAction* action : {gear.findAddressed, gear.address, gear.discoverGroups,
                            gear.uploadConfiguration, gear.identifyEmergency})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    gear.findAddressed->activate(QAction::Trigger);
    gear.identifyEmergency->activate(QAction::Trigger);
    EXPECT_EQ(controller.operation(), DaliController::Operation::Idle);
    EXPECT_FALSE(gear.identifyEmergency->isChecked());
    EXPECT_TRUE(controller.pendingFrames().empty());
}

TEST_F(DaliControllerSessionTest, SpoiltDeviceEventsReachNoReceiver)
{
    using Damage = SimulatedController::Identity::EventDamage;
    SimulatedController::Identity identity;
    identity.daliLines.push_back(ownLine());
    identity.daliLines.back().damagedEvents = {
        {0, Damage::CutShort}, {1, Damage::OtherKind}, {2, Damage::Byte20Set}};
    ASSERT_TRUE(connectController(identity));
    std::vector<Dali::BackwardFrame> received;
    service.setDaliBackwardsReceiver(
        [&](const Dali::BackwardFrame& frame) { received.push_back(frame); });

    // QUERY RANDOM ADDRESS (H) of addresses 3 (no gear there), 1, 2 and 0: only the last
    // one's answer comes whole, after the three spoilt ones on the same session.
    const NodeKey key(7, QStringLiteral("8800"));
    std::vector<Dali::BackwardsMessage> frames;
    for (const std::uint8_t address : {3, 1, 2, 0}) {
        frames.push_back(
            Dali::Part102::frame(Dali::Part102::Address(Dali::AddressType::Short, address), 194));
        ASSERT_TRUE(service.sendDaliCommand(key, {100, 1}, 0, frames.back(), 0));
    }
    ASSERT_TRUE(turnUntilDone([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].frame.data, frames[3].data);
    EXPECT_TRUE(received[0].answered);
    EXPECT_EQ(received[0].answer,
              std::uint8_t(simulated->daliBus(100, 1, 0)->devices()[0].randomAddress >> 16));
    EXPECT_TRUE(service.controller().isAuthenticated(key));
    service.setDaliBackwardsReceiver({});
}

TEST_F(DaliControllerSessionTest, HighlightGoesToTheLinesLiveOutputHighlightsOn)
{
    std::array<Archive::ObjectId, 4> lines{};
    std::map<Archive::ObjectId, Archive::ObjectId> universeOf;
    edit([&] {
        for (std::uint32_t i = 0; i < 4; ++i) {
            lines[i] = DaliTestProject::addInterface(10 + i);
            universeOf[lines[i]] = DaliTestProject::addUniverse(lines[i]);
        }
        universeOf[interfaceId] = DaliTestProject::addUniverse(interfaceId);
        DaliTestProject::addMultiLineDevice(0, 2, lines);
    });
    HighlightRecorder recorder;
    UnreachableNodeWatch watch;
    ShownUniverse patch;
    LiveOutputManager manager(recorder, nullptr, watch, patch);
    manager.activateProject();
    DaliController controller(&service, &recorder, nullptr);

    // The line the DALI controller lights address 5 on, and the one the live-output
    // highlighter of the interface's universe is set to.
    const auto compare = [&](Archive::ObjectId interface) -> HighlightRecorder::Line {
        SCOPED_TRACE(interface);
        controller.setInterface(interface);
        controller.ballastModel(interface)->setState(5, DaliBallastModel::Present);
        controller.setSelectedAddress(5);
        recorder.lines.clear();
        controller.actions(Dali::FrameType::ControlGear).highlight->setChecked(true);
        controller.actions(Dali::FrameType::ControlGear).highlight->setChecked(false);
        if (recorder.lines.size() != 2u) {
            ADD_FAILURE() << recorder.lines.size() << " highlight requests";
            return {};
        }
        EXPECT_EQ(recorder.lines[0], recorder.lines[1]);
        // The live-output highlighter addresses the project's controller as device type 7
        // whatever its model; the lines are what must agree.
        patch.show(universeOf[interface]);
        const DaliBallastHighlighter& highlighter = manager.daliHighlighter();
        EXPECT_EQ(recorder.lines[0].lineKey, highlighter.lineKey());
        EXPECT_EQ(recorder.lines[0].lineIndex, highlighter.lineIndex());
        EXPECT_EQ(recorder.lines[0].key.serial, highlighter.nodeKey().serial);
        return recorder.lines[0];
    };
    const NodeKey key(7, QStringLiteral("8800"));
    EXPECT_EQ(compare(interfaceId), (HighlightRecorder::Line{key, 100 | 1 << 8, 0}));
    EXPECT_EQ(manager.daliHighlighter().nodeKey(), key);
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(compare(lines[std::size_t(line)]),
                  (HighlightRecorder::Line{key, 115 | 2 << 8, line}));
    edit([] { Archive::ObjectPtr<Controller>::edit(0)->setKind(3); });
    controller.setInterface(Archive::INVALID_OBJECT);
    EXPECT_EQ(compare(interfaceId), (HighlightRecorder::Line{NodeKey(3, key.serial), 108, 0}));
}

TEST_F(DaliControllerSessionTest, AddressingQueriesAndDeviceUploadOverTheSession)
{
    SimulatedController::Identity identity;
    SimulatedController::Identity::DaliLine line = ownLine();
    for (const auto& device : SimulatedDaliBus::unaddressedGear(2, false))
        line.devices.push_back(device);
    line.devices[0].groups = 1u << 4;
    for (const auto& device : SimulatedDaliBus::scriptedDevices(1, 2, 4, 10))
        line.devices.push_back(device);
    line.devices.back().groups = 1u << 20;
    identity.daliLines.push_back(line);
    ASSERT_TRUE(connectController(identity));
    DaliController controller(&service, &service, nullptr);
    controller.setInterface(interfaceId);
    ASSERT_EQ(controller.onlineState(), DaliControllerOnlineState::Online);
    SimulatedDaliBus* bus = simulated->daliBus(100, 1, 0);
    ASSERT_NE(bus, nullptr);
    const auto runToIdle = [&](QAction* action) {
        action->activate(QAction::Trigger);
        return turnUntilDone(
            [&] {
                return controller.operation() == DaliController::Operation::Idle &&
                       controller.pendingFrames().empty();
            },
            60000);
    };

    // Control gear: the address query, the addressing run and the group query.
    const DaliActionSet& gear = controller.actions(Dali::FrameType::ControlGear);
    ASSERT_TRUE(runToIdle(gear.findAddressed));
    QSignalSpy errors(&controller, &DaliController::error);
    ASSERT_TRUE(runToIdle(gear.address));
    EXPECT_EQ(errors.size(), 0);
    EXPECT_EQ(bus->devicesAt(3).size(), 1u);
    EXPECT_EQ(bus->devicesAt(4).size(), 1u);
    EXPECT_EQ(controller.ballastModel(interfaceId)->rowCount(), 5);
    QSignalSpy groups(&controller, &DaliController::groupsDiscovered);
    ASSERT_TRUE(runToIdle(gear.discoverGroups));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0][0].value<DaliGroupMembershipMap>().at(4), DaliGroupMembership(1));

    // Control devices: the address query with its group and instance queries, then the
    // upload of the interface's (empty) device groups and default instance settings.
    controller.setMode(Dali::FrameType::ControlDevice);
    const DaliActionSet& devices = controller.actions(Dali::FrameType::ControlDevice);
    QSignalSpy instances(&controller, &DaliController::instancesDiscovered);
    ASSERT_TRUE(runToIdle(devices.findAddressed));
    ASSERT_TRUE(turnUntilDone([&] { return instances.size() == 1; }, 60000));
    ASSERT_TRUE(turnUntilDone(
        [&] {
            return controller.operation() == DaliController::Operation::Idle &&
                   controller.pendingFrames().empty();
        },
        60000));
    const DaliInstanceResults results = instances[0][0].value<DaliInstanceResults>();
    const Dali::Part103::Address tenth(Dali::AddressType::Short, 10);
    EXPECT_EQ(results.at(tenth).instanceCount(), 2);
    EXPECT_EQ(results.at(tenth).instance(1).instanceType, 2);
    EXPECT_TRUE(controller.ballastModel(interfaceId)->isPresent(10));
    ASSERT_TRUE(runToIdle(devices.uploadConfiguration));
    EXPECT_EQ(errors.size(), 0);
    EXPECT_EQ(bus->devicesAt(10)[0]->groups, 0u);
    // Every frame was answered.
    EXPECT_TRUE(controller.pendingFrames().empty());
}
