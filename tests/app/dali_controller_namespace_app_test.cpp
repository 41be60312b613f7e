// The running application's DALI controller (engine member 29) inside a network namespace, the
// simulated controller program answering from a second one across a veth pair with a DALI line
// of three ballasts: once the project's controller is found and logged into, the interface it
// carries is online; "Find Addressed Ballasts" finds the three ballasts and every frame's
// DEVICE_EVENT is matched, Highlight lights the selected ballast (level 254), Identify reaches
// the bus every 5 s; with the controller gone the interface falls to "device not found" and
// nothing can be started. A second line with a clash and unaddressed ballasts is addressed,
// its clash resolved and a ballast moved, and the devices' own reports show where each went.
#include "dali_namespace_run.h"

#include "protocols/dali/dali_part102.h"
#include "protocols/dali_backwards_message.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace DaliNamespaceTesting;

TEST(DaliControllerNamespaceApp, TheProgramsDaliControllerRunsTheBusOfItsController)
{
    DaliNamespaceRun line(QStringLiteral("4715"),
                          {QStringLiteral("--dali-gear"), QStringLiteral("3"),
                           QStringLiteral("--dali-seed"), QStringLiteral("5")});
    if (line.skipped())
        GTEST_SKIP() << line.reason;
    ASSERT_TRUE(line.ready) << line.reason;
    EXPECT_TRUE(line.notAuthenticatedFirst);
    DaliController* dali = line.dali;
    DaliLineLog& bus = *line.bus;
    const std::uint32_t interfaceId = line.interfaceId;
    std::unique_ptr<QProcess>& simulated = line.simulated;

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

TEST(DaliControllerNamespaceApp, AddressingClashResolutionAndMovesReachTheDevices)
{
    // Gear at 0 to 2, a second ballast at 1, two without an address.
    DaliNamespaceRun line(QStringLiteral("4716"),
                          {QStringLiteral("--dali-gear"), QStringLiteral("3"),
                           QStringLiteral("--dali-clash"), QStringLiteral("1"),
                           QStringLiteral("--dali-unaddressed"), QStringLiteral("2"),
                           QStringLiteral("--dali-seed"), QStringLiteral("9")});
    if (line.skipped())
        GTEST_SKIP() << line.reason;
    ASSERT_TRUE(line.ready) << line.reason;
    DaliController* dali = line.dali;
    DaliLineLog& bus = *line.bus;
    const DaliActionSet& gear = dali->actions(Dali::FrameType::ControlGear);
    auto idle = [&] { return dali->operation() == DaliController::Operation::Idle; };

    gear.findAddressed->activate(QAction::Trigger);
    ASSERT_TRUE(AppRun::waitUntil(idle, 60000));
    DaliBallastModel* model = dali->ballastModel(line.interfaceId);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isClash(1));

    // The unaddressed ballasts (devices 4 and 5) take the free addresses 3 and 4.
    gear.address->activate(QAction::Trigger);
    ASSERT_TRUE(AppRun::waitUntil(idle, 120000));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return bus.shortAddress(4) >= 0 && bus.shortAddress(5) >= 0; }, 20000));
    std::vector<int> taken{bus.shortAddress(4), bus.shortAddress(5)};
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{3, 4}));

    // The clash at 1: one of its two ballasts (devices 1 and 3) moves to a free address.
    dali->resolveClash(1);
    ASSERT_TRUE(AppRun::waitUntil(idle, 120000));
    // A device that never reported is where it started.
    auto at = [&](int device, int start) {
        const int reported = bus.shortAddress(device);
        return reported == -2 ? start : reported;
    };
    ASSERT_TRUE(AppRun::waitUntil([&] { return at(1, 1) != at(3, 1); }, 20000))
        << at(1, 1) << " " << at(3, 1);
    EXPECT_TRUE(at(1, 1) == 1 || at(3, 1) == 1);
    EXPECT_GE(std::max(at(1, 1), at(3, 1)), 5);
    EXPECT_FALSE(model->isClash(1));

    // A move of the ballast at 0 to 40.
    dali->moveBallast(0, 40);
    ASSERT_TRUE(AppRun::waitUntil([&] { return bus.shortAddress(0) == 40; }, 60000));
    ASSERT_TRUE(AppRun::waitUntil([&] { return model->isPresent(40); }, 20000));
    EXPECT_FALSE(model->isPresent(0));
}
