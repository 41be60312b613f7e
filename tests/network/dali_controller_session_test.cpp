// The DALI controller over a real controller session on loopback: the simulated controller's
// DALI line answers every frame with a DEVICE_EVENT, the node controller hands the answers to
// the DALI controller, the address query finds the scripted gear, Highlight lights the selected
// ballast on the bus and Identify reaches the emergency ballast. Also the DALI routes the node
// seam gives for the project's interface owners.
#include "tools/simulated_controller/simulated_controller.h"

#include "appengine/dali_controller.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "support/dali_test_project.h"
#include "support/kind_table_database.h"
#include "support/test_time_scale.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>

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
