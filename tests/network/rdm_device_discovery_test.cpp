// RDM discovery through the real node controller and the simulated controller's scripted RDM
// devices on loopback, reached by a direct address: the universe's communication object filters
// the device reports, caches the description texts and relays identify, start address and
// personality; the discovery run follows the controller's state, reports progress through the
// UID space and ends on the broadcast UID, on its watchdog or when its interface is replaced.
#include "network/node_controller.h"
#include "network/node_rdm_universe_comms.h"
#include "network/rdm_device_discovery.h"

#include "tests/tools/simulated_controller/simulated_controller.h"

#include "support/event_wait.h"
#include "support/test_time_scale.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace RdmDeviceDiscoveryTesting {

using Status = RdmDeviceDiscovery::Status;

QByteArray rdmSalt()
{
    return QByteArray::fromHex("6162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d7e");
}

void turnFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        processEventsWaiting(10);
}

Rdm::UniverseKey universe(std::uint16_t kind, std::uint32_t value)
{
    Rdm::UniverseKey key;
    key.kind = kind;
    key.value = value;
    return key;
}

Rdm::DeviceInfo device(Rdm::DeviceId uid, std::uint16_t start = 1, std::uint16_t model = 0x0102)
{
    Rdm::DeviceInfo info;
    info.uid = uid;
    info.model = model;
    info.softwareVersion = 0x0A0B0C0D;
    info.personality = 2;
    info.personalityCount = 3;
    info.footprint = 12;
    info.startAddress = start;
    return info;
}

const Rdm::DeviceId firstUid{0x0050, 0, 0x1234};
const Rdm::DeviceId secondUid{0x4C55, 0, 7};

template <typename Value> std::vector<Value> valuesOf(const QSignalSpy& spy)
{
    std::vector<Value> values;
    for (const QList<QVariant>& arguments : spy)
        values.push_back(arguments.at(0).value<Value>());
    return values;
}

class RdmDeviceDiscoveryTest : public ::testing::Test
{
protected:
    RdmDeviceDiscoveryTest()
        : controller(
              nullptr, [this] { return now; },
              [] { return std::vector<NetworkInterfaceMonitor::Interface>(); })
    {
        controller.setLoginSaltSource(rdmSalt);
    }

    // The simulated controller with the account "admin" / "secret", reached by a direct
    // address, with these devices and descriptions; true once it is connected and has
    // reported its status.
    bool connect(SimulatedController::Identity identity = {},
                 const QString& version = QStringLiteral("2.0.3"), bool waitForSession = true)
    {
        identity.port = 0;
        identity.serial = key.serial;
        identity.version = version;
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = rdmSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        simulated = std::make_unique<SimulatedController>(identity);
        if (!simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)))
            return false;
        controller.setDirectAddresses(
            {QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        return !waitForSession || eventsUntil([&] { return controller.isConnected(key); });
    }

    bool login()
    {
        return controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")) == 4;
    }

    // A communication object on the controller, following the node, on the universe.
    std::shared_ptr<NodeRdmUniverseComms> comms(const Rdm::UniverseKey& on = universe(1, 0))
    {
        auto made = std::make_shared<NodeRdmUniverseComms>(controller);
        made->universeKey = on;
        made->setNode(key.deviceType, key.serial);
        return made;
    }

    const SimulatedController::Recorded& recorded() const { return simulated->recorded(); }

    std::vector<SimulatedController::RdmRequest> requestsOf(int operation) const
    {
        std::vector<SimulatedController::RdmRequest> found;
        for (const SimulatedController::RdmRequest& request : recorded().rdmRequests) {
            if (request.operation == operation)
                found.push_back(request);
        }
        return found;
    }

    std::int64_t now = 1000000;
    NodeKey key{7, QStringLiteral("8820")};
    std::unique_ptr<SimulatedController> simulated;
    NodeController controller;
};

TEST_F(RdmDeviceDiscoveryTest, ReportsReachOnlyTheInterfaceOfTheirControllerAndUniverse)
{
    SimulatedController::Identity identity;
    identity.rdmDevices = {device(firstUid), device(secondUid)};
    ASSERT_TRUE(connect(identity));
    const auto own = comms(universe(4, 3));
    const auto otherNumber = comms(universe(4, 4));
    const auto otherNode = comms(universe(4, 3));
    otherNode->setNode(7, QStringLiteral("8821"));
    const auto noUniverse = comms(Rdm::UniverseKey());
    QSignalSpy found(own.get(), &RdmUniverseCommsInterface::deviceDiscovered);
    QSignalSpy otherFound(otherNumber.get(), &RdmUniverseCommsInterface::deviceDiscovered);
    QSignalSpy otherNodeFound(otherNode.get(), &RdmUniverseCommsInterface::deviceDiscovered);
    QSignalSpy noUniverseFound(noUniverse.get(), &RdmUniverseCommsInterface::deviceDiscovered);

    ASSERT_TRUE(own->startDiscovery());
    ASSERT_TRUE(eventsUntil([&] { return found.count() == 3; }));
    const std::vector<Rdm::DeviceInfo> infos = valuesOf<Rdm::DeviceInfo>(found);
    EXPECT_EQ(infos[0].uid, firstUid);
    EXPECT_EQ(infos[0].softwareVersion, 0x0A0B0C0Du);
    EXPECT_EQ(infos[0].footprint, 12);
    EXPECT_EQ(infos[1].uid, secondUid);
    EXPECT_TRUE(infos[2].uid.isBroadcast());
    EXPECT_EQ(otherFound.count(), 0);
    EXPECT_EQ(otherNodeFound.count(), 0);
    EXPECT_EQ(noUniverseFound.count(), 0);

    // An interface without a valid universe sends nothing.
    EXPECT_FALSE(noUniverse->startDiscovery());
    ASSERT_TRUE(own->stopDiscovery());
    ASSERT_TRUE(eventsUntil([&] { return recorded().rdmRequests.size() == 2; }));
    turnFor(100);
    EXPECT_EQ(recorded().rdmRequests.size(), 2u);
    EXPECT_EQ(recorded().rdmRequests[0].value, 1u);
    EXPECT_EQ(recorded().rdmRequests[0].universe, universe(4, 3));
    EXPECT_EQ(recorded().rdmRequests[1].value, 0u);
}

TEST_F(RdmDeviceDiscoveryTest, DescriptionsAreCachedByTheVariantOfTheirDevice)
{
    SimulatedController::Identity identity;
    const Rdm::DeviceId unknownUid{0x0050, 0, 0x9999};
    identity.rdmDevices = {device(firstUid)};
    identity.rdmDescriptions = {
        {firstUid, 0x0080, std::nullopt, QByteArray("Wash 12")},
        {firstUid, 0x0080, std::nullopt, QByteArray("Wash 12")},
        {firstUid, 0x00E1, std::uint8_t(2), QByteArray("Extended\0junk", 13)},
        {firstUid, 0x00E1, std::nullopt, QByteArray("No number")},
        {firstUid, 0x00E0, std::nullopt, QByteArray("Other parameter")},
        {unknownUid, 0x0080, std::nullopt, QByteArray("Stranger")},
    };
    ASSERT_TRUE(connect(identity));
    const auto own = comms();
    QSignalSpy descriptions(&controller, &NodeController::rdmParamDescriptionUpdated);
    QSignalSpy model(own.get(), &RdmUniverseCommsInterface::deviceModelDescriptionChanged);
    QSignalSpy personality(own.get(),
                           &RdmUniverseCommsInterface::devicePersonalityDescriptionChanged);
    const Rdm::DeviceVariant variant(device(firstUid));

    // Before any report: the personality number, no model text.
    EXPECT_EQ(own->personalityDescription(variant, 2), QStringLiteral("2"));
    EXPECT_TRUE(own->modelDescription(variant).isNull());

    ASSERT_TRUE(own->startDiscovery());
    ASSERT_TRUE(eventsUntil([&] { return descriptions.count() == 5; }));
    turnFor(100);
    // The stranger's UID was never reported by the node: dropped before any signal.
    EXPECT_EQ(descriptions.count(), 5);
    const auto key = descriptions.at(0).at(0).value<Rdm::DescriptionKey>();
    EXPECT_EQ(key, (Rdm::DescriptionKey{variant, 0x0080, std::nullopt}));

    EXPECT_EQ(model.count(), 1) << "the same text twice signals once";
    EXPECT_EQ(model.at(0).at(0).value<Rdm::DeviceVariant>(), variant);
    ASSERT_EQ(personality.count(), 1);
    EXPECT_EQ(personality.at(0).at(1).toUInt(), 2u);
    EXPECT_EQ(own->modelDescription(variant), QStringLiteral("Wash 12"));
    EXPECT_EQ(own->personalityDescription(variant, 2), QStringLiteral("Extended"));
    EXPECT_EQ(own->personalityDescription(variant, 1), QStringLiteral("1"));
    Rdm::DeviceVariant stranger = variant;
    stranger.softwareVersion = 0;
    EXPECT_TRUE(own->modelDescription(stranger).isNull());

    // Texts read to their first zero, or whole without one, as Latin-1.
    own->onParamDescriptionUpdated({stranger, 0x0080, std::nullopt}, QByteArray(10000, char(0xE9)));
    EXPECT_EQ(own->modelDescription(stranger), QString(10000, QChar(0xE9)));
    own->onParamDescriptionUpdated({stranger, 0x0080, std::nullopt}, QByteArray("\0inner", 6));
    EXPECT_TRUE(own->modelDescription(stranger).isEmpty());
    EXPECT_FALSE(own->modelDescription(stranger).isNull()) << "a cached text, though empty";
    EXPECT_EQ(model.count(), 3);
}

// A controller that reports ever new device variants, or long texts, fills the cache only up
// to its bounds: the oldest texts go, the newest are answered, other parameters are not kept.
TEST_F(RdmDeviceDiscoveryTest, TheDescriptionCacheIsBoundedInAll)
{
    SimulatedController::Identity identity;
    ASSERT_TRUE(connect(identity));
    const auto own = comms();
    const Rdm::DeviceVariant base(device(firstUid));
    const auto variantNumber = [&base](std::uint32_t n) {
        Rdm::DeviceVariant variant = base;
        variant.softwareVersion = n;
        return variant;
    };
    const struct
    {
        const char* name;
        std::uint32_t variants;
        int textBytes;
    } cases[] = {
        {"ManyVariants", std::uint32_t(NodeRdmUniverseComms::descriptionLimit) * 3, 8},
        {"LongTexts", 2000, 9000},
    };
    for (const auto& c : cases) {
        for (std::uint32_t n = 0; n < c.variants; ++n) {
            const QByteArray text = QByteArray::number(n).leftJustified(c.textBytes, '.');
            own->onParamDescriptionUpdated({variantNumber(n), 0x0080, std::nullopt}, text);
            own->onParamDescriptionUpdated({variantNumber(n), 0x00E1, std::uint8_t(1)}, text);
            own->onParamDescriptionUpdated({variantNumber(n), 0x00E0, std::nullopt}, text);
        }
        EXPECT_LE(own->cachedDescriptions(), NodeRdmUniverseComms::descriptionLimit) << c.name;
        EXPECT_LE(own->cachedDescriptionBytes(), NodeRdmUniverseComms::descriptionBytes) << c.name;
        const Rdm::DeviceVariant newest = variantNumber(c.variants - 1);
        EXPECT_TRUE(own->modelDescription(newest).startsWith(QString::number(c.variants - 1)))
            << c.name;
        EXPECT_TRUE(
            own->personalityDescription(newest, 1).startsWith(QString::number(c.variants - 1)))
            << c.name;
        EXPECT_TRUE(own->modelDescription(variantNumber(0)).isNull()) << c.name;
    }
}

TEST_F(RdmDeviceDiscoveryTest, RequestsReachTheDevicesWithOneBasedAddresses)
{
    SimulatedController::Identity identity;
    identity.rdmDevices = {device(firstUid, 5)};
    ASSERT_TRUE(connect(identity));
    const auto own = comms(universe(1, 2));
    QSignalSpy moved(own.get(), &RdmUniverseCommsInterface::deviceStartAddressChanged);
    QSignalSpy personality(own.get(), &RdmUniverseCommsInterface::devicePersonalityChanged);
    QSignalSpy found(own.get(), &RdmUniverseCommsInterface::deviceDiscovered);

    EXPECT_TRUE(own->identify(firstUid, true));
    EXPECT_TRUE(own->setStartAddress(firstUid, 0));
    EXPECT_TRUE(own->setPersonality(firstUid, 3));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).value<Rdm::DeviceId>(), firstUid);
    EXPECT_EQ(moved.at(0).at(1).toUInt(), 1u);
    ASSERT_EQ(personality.count(), 1);
    EXPECT_EQ(personality.at(0).at(1).toUInt(), 3u);
    ASSERT_TRUE(eventsUntil([&] { return recorded().rdmRequests.size() == 3; }));
    const auto& requests = recorded().rdmRequests;
    EXPECT_EQ(requests[0].operation, 2);
    EXPECT_EQ(requests[0].value, 1u);
    EXPECT_EQ(requests[1].operation, 3);
    EXPECT_EQ(requests[1].value, 1u);
    EXPECT_EQ(requests[1].device, firstUid);
    EXPECT_EQ(requests[1].universe, universe(1, 2));
    EXPECT_EQ(requests[2].operation, 4);
    EXPECT_EQ(requests[2].value, 3u);

    // The device reports what it was given.
    ASSERT_TRUE(own->startDiscovery());
    ASSERT_TRUE(eventsUntil([&] { return found.count() == 2; }));
    const auto info = found.at(0).at(0).value<Rdm::DeviceInfo>();
    EXPECT_EQ(info.startAddress, 1);
    EXPECT_EQ(info.personality, 3);

    // A controller that cannot be reached: identify fails, the others still signal.
    own->setNode(7, QStringLiteral("gone"));
    EXPECT_FALSE(own->identify(firstUid, false));
    EXPECT_TRUE(own->setStartAddress(firstUid, 511));
    EXPECT_EQ(moved.at(1).at(1).toUInt(), 512u);
}

TEST_F(RdmDeviceDiscoveryTest, TheStatusFollowsTheController)
{
    RdmDeviceDiscovery discovery;
    QSignalSpy statuses(&discovery, &RdmDeviceDiscovery::statusChanged);
    EXPECT_EQ(discovery.status(), Status::NoController);

    // The inert object made without a factory reaches no controller.
    QObject nodes;
    discovery.setCommsInterface(RdmUniverseCommsInterface::create(nodes));
    EXPECT_EQ(discovery.status(), Status::NoController);

    const auto own = comms();
    own->setNode(0, QString());
    discovery.setCommsInterface(own);
    EXPECT_EQ(discovery.status(), Status::NoController);
    own->setNode(key.deviceType, key.serial);
    EXPECT_EQ(discovery.status(), Status::Offline);

    // Firmware that does not match.
    ASSERT_TRUE(connect({}, QStringLiteral("2.1.0"), false));
    ASSERT_TRUE(eventsUntil([&] { return discovery.status() == Status::Unavailable; }));

    simulated.reset();
    controller.setDirectAddresses({});
    now += NodeController::lostMilliseconds + 1;
    controller.checkLostNodes();
    ASSERT_TRUE(eventsUntil([&] { return discovery.status() == Status::Offline; }));
    ASSERT_TRUE(connect());
    ASSERT_TRUE(eventsUntil([&] { return discovery.status() == Status::NotAuthenticated; }));
    QSignalSpy progress(&discovery, &RdmDeviceDiscovery::discoveryProgress);
    discovery.startDiscovery();
    EXPECT_EQ(discovery.status(), Status::NotAuthenticated);
    EXPECT_EQ(progress.count(), 0);

    ASSERT_TRUE(login());
    EXPECT_EQ(discovery.status(), Status::Ready);
    discovery.startDiscovery();
    EXPECT_EQ(discovery.status(), Status::Discovering);
    ASSERT_TRUE(eventsUntil([&] { return discovery.status() == Status::Ready; }));

    const std::vector<Status> expected{
        Status::Offline, Status::Unavailable, Status::Offline, Status::NotAuthenticated,
        Status::Ready,   Status::Discovering, Status::Ready};
    EXPECT_EQ(valuesOf<Status>(statuses), expected);
}

TEST_F(RdmDeviceDiscoveryTest, ARunReportsItsDevicesAndProgressUntilTheBroadcastUid)
{
    SimulatedController::Identity identity;
    identity.rdmDevices = {device({0x0000, 0, 0}), device({0x7FFF, 0, 0xFFFFFFFFu}),
                           device({0xFFFF, 0, 5}), device(secondUid)};
    ASSERT_TRUE(connect(identity));
    ASSERT_TRUE(login());
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms());
    ASSERT_EQ(discovery.status(), Status::Ready);
    QSignalSpy statuses(&discovery, &RdmDeviceDiscovery::statusChanged);
    QSignalSpy progress(&discovery, &RdmDeviceDiscovery::discoveryProgress);
    QSignalSpy found(&discovery, &RdmDeviceDiscovery::deviceDiscovered);
    auto* watchdog = discovery.findChild<QTimer*>();
    ASSERT_NE(watchdog, nullptr);

    discovery.startDiscovery();
    EXPECT_TRUE(watchdog->isActive());
    EXPECT_EQ(watchdog->interval(), 5000);
    ASSERT_TRUE(eventsUntil([&] { return progress.count() == 6; }));
    // 0x4C55:7 lies at 29 % of the UID space; FFFF:5 only moves the progress.
    EXPECT_EQ(valuesOf<unsigned>(progress), (std::vector<unsigned>{0, 0, 49, 99, 29, 100}));
    std::vector<Rdm::DeviceId> uids;
    for (const Rdm::DeviceInfo& info : valuesOf<Rdm::DeviceInfo>(found))
        uids.push_back(info.uid);
    EXPECT_EQ(uids, (std::vector<Rdm::DeviceId>{{0, 0, 0}, {0x7FFF, 0, 0xFFFFFFFFu}, secondUid}));
    EXPECT_EQ(valuesOf<Status>(statuses),
              (std::vector<Status>{Status::Discovering, Status::Ready}));
    EXPECT_FALSE(watchdog->isActive());
    turnFor(100);
    // The controller ended by itself: no stop request.
    ASSERT_EQ(requestsOf(0).size(), 1u);
    EXPECT_EQ(requestsOf(0)[0].value, 1u);
}

TEST_F(RdmDeviceDiscoveryTest, AQuietRunEndsOnItsWatchdogWithAStopRequest)
{
    SimulatedController::Identity identity;
    identity.rdmEndsDiscovery = false;
    identity.rdmDevices = {device(firstUid)};
    ASSERT_TRUE(connect(identity));
    ASSERT_TRUE(login());
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms());
    QSignalSpy progress(&discovery, &RdmDeviceDiscovery::discoveryProgress);
    discovery.startDiscovery();
    ASSERT_TRUE(eventsUntil([&] { return progress.count() == 2; }));
    EXPECT_EQ(discovery.status(), Status::Discovering);
    ASSERT_TRUE(eventsUntil([&] { return discovery.status() == Status::Ready; },
                            RdmDeviceDiscovery::watchdogMilliseconds * 3));
    EXPECT_EQ(progress.last().at(0).toUInt(), 100u);
    ASSERT_TRUE(eventsUntil([&] { return requestsOf(0).size() == 2; }));
    EXPECT_EQ(requestsOf(0)[1].value, 0u);

    // On Art-Net the watchdog waits 20 s; a cancel ends the run as its expiry would.
    RdmDeviceDiscovery artNet;
    artNet.setCommsInterface(comms(universe(4, 0)));
    artNet.startDiscovery();
    EXPECT_EQ(artNet.findChild<QTimer*>()->interval(), 20000);
    artNet.onTimeout();
    EXPECT_EQ(artNet.status(), Status::Ready);
    ASSERT_TRUE(eventsUntil([&] { return requestsOf(0).size() == 4; }));
    EXPECT_EQ(requestsOf(0)[3].value, 0u);
    EXPECT_EQ(requestsOf(0)[3].universe, universe(4, 0));
    artNet.onTimeout();
    turnFor(100);
    EXPECT_EQ(requestsOf(0).size(), 4u) << "nothing outside a run";
}

TEST_F(RdmDeviceDiscoveryTest, AnInvalidUniverseKeepsTheDiscoveryReady)
{
    ASSERT_TRUE(connect());
    ASSERT_TRUE(login());
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms(universe(8, 1)));
    QSignalSpy statuses(&discovery, &RdmDeviceDiscovery::statusChanged);
    discovery.startDiscovery();
    EXPECT_EQ(discovery.status(), Status::Ready);
    EXPECT_EQ(statuses.count(), 0);
    turnFor(100);
    EXPECT_TRUE(recorded().rdmRequests.empty());
}

TEST_F(RdmDeviceDiscoveryTest, ReplacingTheInterfaceStopsTheRunningOne)
{
    SimulatedController::Identity identity;
    identity.rdmEndsDiscovery = false;
    ASSERT_TRUE(connect(identity));
    ASSERT_TRUE(login());
    RdmDeviceDiscovery discovery;
    const auto first = comms(universe(1, 1));
    discovery.setCommsInterface(first);
    discovery.setCommsInterface(first);
    discovery.startDiscovery();
    ASSERT_EQ(discovery.status(), Status::Discovering);
    QSignalSpy statuses(&discovery, &RdmDeviceDiscovery::statusChanged);
    QSignalSpy progress(&discovery, &RdmDeviceDiscovery::discoveryProgress);
    QSignalSpy found(&discovery, &RdmDeviceDiscovery::deviceDiscovered);

    discovery.setCommsInterface(comms(universe(1, 2)));
    EXPECT_EQ(discovery.status(), Status::Ready);
    EXPECT_EQ(valuesOf<Status>(statuses), (std::vector<Status>{Status::Ready}));
    EXPECT_EQ(valuesOf<unsigned>(progress), (std::vector<unsigned>{100}));
    ASSERT_TRUE(eventsUntil([&] { return requestsOf(0).size() == 2; }));
    EXPECT_EQ(requestsOf(0)[1].value, 0u);
    EXPECT_EQ(requestsOf(0)[1].universe, universe(1, 1));
    // The old interface no longer reaches the discovery.
    first->onRdmDeviceFound(key, universe(1, 1), device(firstUid));
    EXPECT_EQ(found.count(), 0);

    discovery.setCommsInterface(nullptr);
    EXPECT_EQ(discovery.status(), Status::NoController);
}

TEST_F(RdmDeviceDiscoveryTest, ALogoutDuringARunLeavesLaterReportsUnheard)
{
    SimulatedController::Identity identity;
    identity.rdmEndsDiscovery = false;
    ASSERT_TRUE(connect(identity));
    ASSERT_TRUE(login());
    RdmDeviceDiscovery discovery;
    const auto own = comms();
    discovery.setCommsInterface(own);
    discovery.startDiscovery();
    QSignalSpy found(&discovery, &RdmDeviceDiscovery::deviceDiscovered);
    QSignalSpy progress(&discovery, &RdmDeviceDiscovery::discoveryProgress);

    // The logout closes the session; the controller is reached again without a login.
    ASSERT_TRUE(controller.logout(key));
    now += 5 * 60000 + 1; // past the direct address's retry pause
    controller.walkDirectNodes();
    ASSERT_TRUE(eventsUntil([&] { return discovery.status() == Status::NotAuthenticated; }));
    own->onRdmDeviceFound(key, universe(1, 0), device(firstUid));
    EXPECT_EQ(found.count(), 0);
    EXPECT_EQ(progress.count(), 0);
    discovery.onTimeout();
    EXPECT_EQ(discovery.status(), Status::NotAuthenticated);
    EXPECT_EQ(progress.count(), 0);
}

} // namespace RdmDeviceDiscoveryTesting
