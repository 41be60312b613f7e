// The DALI controller over the in-process bus double: its actions, online states, start and end
// frames, answer matching, highlight and identify, and the project's patch changes.
#include "dali_bus_node_access.h"

#include "appengine/dali_controller.h"
#include "output/patch_cache.h"
#include "protocols/dali/dali_edali.h"
#include "protocols/dali/dali_part102.h"

#include "support/dali_test_project.h"
#include "support/kind_table_database.h"
#include "support/test_time_scale.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Gear = Dali::FrameType;
using State = DaliControllerOnlineState;

bool waitUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > scaledTimeout(milliseconds))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class DaliControllerTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([&] {
            interfaceId = DaliTestProject::addInterface(3);
            controllerId = DaliTestProject::addController(7, QStringLiteral("8800"), interfaceId);
        });
        nodes.target.key = nodes.key;
        nodes.target.port = {100, 1};
        nodes.bus = SimulatedDaliBus(SimulatedDaliBus::scriptedGear(3, 11, false));
        controller = std::make_unique<DaliController>(&nodes, &nodes, PatchCache::instance());
    }

    void TearDown() override
    {
        controller.reset();
        KindTableDatabaseTest::TearDown();
    }

    // Runs "Find Addressed Ballasts" to its end.
    bool findAddressed()
    {
        controller->actions(Gear::ControlGear).findAddressed->trigger();
        return waitUntil(
            [&] { return controller->operation() == DaliController::Operation::Idle; });
    }

    std::vector<std::uint32_t> sentData() const
    {
        std::vector<std::uint32_t> data;
        for (const auto& sent : nodes.sent)
            data.push_back(sent.frame.data);
        return data;
    }

    DaliBusNodeAccess nodes;
    std::unique_ptr<DaliController> controller;
    Archive::ObjectId interfaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId controllerId = Archive::INVALID_OBJECT;
};

const Dali::Part102::Address broadcast(Dali::AddressType::Broadcast, 0);
const Dali::Part103::Address deviceBroadcast(Dali::AddressType::Broadcast, 0);

std::vector<std::uint32_t> startOrEndFrames(bool start)
{
    const std::uint8_t sensor = start ? 118 : 117;
    const std::uint8_t quiescent = start ? 0x1D : 0x1E;
    const std::uint32_t light = Dali::Edali::frame(3, broadcast, sensor).data;
    const std::uint32_t motion = Dali::Edali::frame(4, broadcast, sensor).data;
    const std::uint32_t device =
        Dali::Part103::instanceFrame(deviceBroadcast, quiescent, {0xFE, 0}).data;
    return {light, light, motion, motion, device, device};
}

} // namespace

TEST_F(DaliControllerTest, FifteenActionsInOrderEnabledOnlyWhenIdleAndOnline)
{
    QStringList texts;
    for (const QAction* action :
         controller->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        texts << action->text();
    EXPECT_EQ(texts,
              (QStringList{"Find Addressed Ballasts", "Find Addressed Controls", "Address Ballasts",
                           "Address Controls", "Readdress All Ballasts", "Readdress All Controls",
                           "Resolve Clash", "Resolve Clash", "Discover Groups", "Discover Groups",
                           "Query Instances", "Highlight", "Identify Emergency Ballasts",
                           "Upload Configuration", "Upload Configuration"}));
    const DaliActionSet& gear = controller->actions(Gear::ControlGear);
    const DaliActionSet& devices = controller->actions(Gear::ControlDevice);
    EXPECT_EQ(gear.queryInstances, nullptr);
    EXPECT_EQ(devices.highlight, nullptr);
    EXPECT_EQ(devices.identifyEmergency, nullptr);
    EXPECT_FALSE(gear.findAddressed->isEnabled());

    controller->setInterface(interfaceId);
    ASSERT_EQ(controller->onlineState(), State::Online);
    EXPECT_TRUE(gear.findAddressed->isEnabled());
    EXPECT_TRUE(devices.queryInstances->isEnabled());
    EXPECT_FALSE(gear.resolveClash->isEnabled());
    controller->ballastModel(interfaceId)->setState(4, DaliBallastModel::Clash);
    controller->setSelectedAddress(4);
    EXPECT_TRUE(gear.resolveClash->isEnabled());
    controller->setSelectedAddress(5);
    EXPECT_FALSE(gear.resolveClash->isEnabled());

    // While an operation runs nothing else is offered.
    nodes.bus.script().silent.insert(6);
    gear.findAddressed->trigger();
    EXPECT_FALSE(gear.findAddressed->isEnabled());
    EXPECT_FALSE(gear.highlight->isEnabled());
    controller->abortOperation();
    EXPECT_EQ(controller->operation(), DaliController::Operation::Idle);
    EXPECT_TRUE(gear.findAddressed->isEnabled());
}

TEST_F(DaliControllerTest, OnlineStatesFollowTheProjectAndTheNode)
{
    struct Case
    {
        const char* name;
        std::function<void(DaliBusNodeAccess&)> arrange;
        State expected;
    };
    const std::vector<Case> cases = {
        {"online", [](DaliBusNodeAccess&) {}, State::Online},
        {"no device", [](DaliBusNodeAccess& n) { n.target = DaliTarget(); }, State::NoDevice},
        {"not found", [](DaliBusNodeAccess& n) { n.known = false; }, State::DeviceNotFound},
        {"not logged in", [](DaliBusNodeAccess& n) { n.authenticated = false; },
         State::NotAuthenticated},
        {"remote route not listed",
         [](DaliBusNodeAccess& n) {
             n.target.port = {115, 2};
         },
         State::InterfaceUnavailable},
        {"remote route listed",
         [](DaliBusNodeAccess& n) {
             n.target.port = {115, 2};
             n.attached = {{115, 2}};
         },
         State::Online},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.reset();
        nodes.target.key = nodes.key;
        nodes.target.port = {100, 1};
        nodes.known = nodes.authenticated = true;
        nodes.attached.clear();
        c.arrange(nodes);
        controller = std::make_unique<DaliController>(&nodes, &nodes, nullptr);
        EXPECT_EQ(controller->onlineState(), State::Unknown);
        controller->setInterface(interfaceId);
        EXPECT_EQ(controller->onlineState(), c.expected);
    }

    // An interface that nothing carries has no controller.
    Archive::ObjectId loose = Archive::INVALID_OBJECT;
    edit([&] {
        loose = DaliTestProject::addInterface(9);
        UsageTracker::ensureUsageRecords();
    });
    controller->setInterface(loose);
    EXPECT_EQ(controller->onlineState(), State::NoController);

    // Node events re-read the flags: the controller goes and comes back.
    controller->setInterface(interfaceId);
    ASSERT_EQ(controller->onlineState(), State::Online);
    QSignalSpy states(controller.get(), &DaliController::onlineStateChanged);
    nodes.known = false;
    emit nodes.nodeLost(nodes.key);
    EXPECT_EQ(controller->onlineState(), State::DeviceNotFound);
    EXPECT_FALSE(controller->actions(Gear::ControlGear).findAddressed->isEnabled());
    nodes.known = true;
    emit nodes.nodeFound(nodes.key);
    EXPECT_EQ(controller->onlineState(), State::Online);
    EXPECT_EQ(states.count(), 2);
}

TEST_F(DaliControllerTest, SetInterfaceSignalsOnlyChanges)
{
    controller->setInterface(interfaceId);
    QSignalSpy states(controller.get(), &DaliController::onlineStateChanged);
    QSignalSpy interfaces(controller.get(), &DaliController::interfaceChanged);
    controller->setInterface(interfaceId);
    EXPECT_EQ(states.count() + interfaces.count(), 0);

    std::vector<QString> order;
    QObject::connect(controller.get(), &DaliController::onlineStateChanged,
                     [&](DaliControllerOnlineState s) {
                         order.push_back(QStringLiteral("state %1").arg(int(s)));
                     });
    QObject::connect(controller.get(), &DaliController::interfaceChanged,
                     [&](Archive::ObjectId id) {
                         order.push_back(QStringLiteral("interface %1").arg(int(id)));
                     });
    controller->setInterface(Archive::INVALID_OBJECT);
    EXPECT_EQ(order, (std::vector<QString>{"state 0", "interface -1"}));
    EXPECT_EQ(controller->ballastModel(interfaceId) != nullptr, true);
    controller->clearInterface();
    EXPECT_EQ(controller->ballastModel(interfaceId), nullptr);
}

TEST_F(DaliControllerTest, AnOperationIsFramedByStartAndEndFramesAndEveryAnswerMatches)
{
    controller->setInterface(interfaceId);
    QSignalSpy progress(controller.get(), &DaliController::progress);
    ASSERT_TRUE(findAddressed());
    const std::vector<std::uint32_t> data = sentData();
    ASSERT_EQ(data.size(), 6u + 192u - 61u * 2u + 6u);
    EXPECT_EQ(std::vector<std::uint32_t>(data.begin(), data.begin() + 6), startOrEndFrames(true));
    EXPECT_EQ(std::vector<std::uint32_t>(data.end() - 6, data.end()), startOrEndFrames(false));
    DaliBallastModel* model = controller->ballastModel(interfaceId);
    ASSERT_EQ(model->rowCount(), 3);
    for (int address = 0; address < 3; ++address) {
        const auto random = model->randomAddress(address);
        EXPECT_EQ(std::uint32_t(random.high << 16 | random.middle << 8 | random.low),
                  nodes.bus.devices()[std::size_t(address)].randomAddress);
    }
    EXPECT_EQ(model->firstFree(), 3);
    EXPECT_EQ(progress.last().at(0).toInt(), 192);
    EXPECT_EQ(progress.last().at(1).toInt(), 192);
    EXPECT_TRUE(controller->pendingFrames().empty());
}

TEST_F(DaliControllerTest, StraysAreDroppedAndRefusedSendsAreNotAwaited)
{
    controller->setInterface(interfaceId);
    nodes.bus.script().strays = {6, 7, 20};
    ASSERT_TRUE(findAddressed());
    EXPECT_EQ(controller->ballastModel(interfaceId)->rowCount(), 3);

    // 10,000 strays, answers with nothing pending and answers after the interface is cleared.
    for (int i = 0; i < 10000; ++i)
        nodes.deliver(
            Dali::BackwardFrame{Dali::BackwardsMessage{std::uint32_t(i), 16, 1, 1}, 1, true});
    EXPECT_EQ(controller->operation(), DaliController::Operation::Idle);

    nodes.refuseSends = true;
    nodes.sent.clear();
    controller->actions(Gear::ControlGear).findAddressed->trigger();
    EXPECT_TRUE(controller->pendingFrames().empty());
    controller->abortOperation();
    nodes.refuseSends = false;
    controller->actions(Gear::ControlGear).findAddressed->trigger();
    ASSERT_FALSE(controller->pendingFrames().empty());
    controller->clearInterface();
    EXPECT_TRUE(controller->pendingFrames().empty());
    QCoreApplication::processEvents();
}

TEST_F(DaliControllerTest, HighlightLightsThePresentSelectedBallast)
{
    controller->setInterface(interfaceId);
    DaliBallastModel* model = controller->ballastModel(interfaceId);
    model->setState(5, DaliBallastModel::Present);
    controller->setSelectedAddress(5);
    controller->actions(Gear::ControlGear).highlight->setChecked(true);
    ASSERT_EQ(nodes.levels.size(), 1u);
    const auto& on = nodes.levels[0];
    EXPECT_EQ(on.key, nodes.key);
    EXPECT_EQ(on.lineKey, 100 | 1 << 8);
    EXPECT_EQ(on.kind, 1);
    EXPECT_EQ(on.address, 5);
    EXPECT_EQ(on.level, 254);
    EXPECT_EQ(on.options, 0x40);

    // Selecting 7, not present: 5 goes to 0 and 7 stays dark.
    controller->setSelectedAddress(7);
    ASSERT_EQ(nodes.levels.size(), 2u);
    EXPECT_EQ(nodes.levels[1].address, 5);
    EXPECT_EQ(nodes.levels[1].level, 0);
    model->setState(7, DaliBallastModel::Present);
    controller->setSelectedAddress(5);
    controller->setSelectedAddress(7);
    ASSERT_EQ(nodes.levels.size(), 5u);
    EXPECT_EQ(nodes.levels[4].address, 7);
    EXPECT_EQ(nodes.levels[4].level, 254);
    controller->actions(Gear::ControlGear).highlight->setChecked(false);
    EXPECT_EQ(nodes.levels.back().level, 0);
    EXPECT_EQ(controller->highlightedAddress(), -1);
}

TEST_F(DaliControllerTest, IdentifyRepeatsUntilTheBusGoesOffline)
{
    nodes.bus.devices()[1].emergency = true;
    controller->setInterface(interfaceId);
    controller->actions(Gear::ControlGear).highlight->setChecked(true);
    QAction* identify = controller->actions(Gear::ControlGear).identifyEmergency;
    identify->setChecked(true);
    const std::uint32_t enable = Dali::Part102::frame(broadcast, 272, 1).data;
    const std::uint32_t start = Dali::Part102::frame(broadcast, 240).data;
    EXPECT_EQ(sentData(), (std::vector<std::uint32_t>{enable, start, start}));
    ASSERT_TRUE(waitUntil([&] { return nodes.bus.devices()[1].identifications == 2; }));
    EXPECT_EQ(nodes.bus.devices()[0].identifications, 0);
    ASSERT_TRUE(waitUntil([&] { return nodes.sent.size() == 6; },
                          DaliController::identifyMilliseconds + 5000));
    ASSERT_TRUE(waitUntil([&] { return nodes.bus.devices()[1].identifications == 4; }));

    nodes.authenticated = false;
    emit nodes.nodeUnauthenticated(nodes.key);
    EXPECT_FALSE(identify->isChecked());
    EXPECT_TRUE(controller->actions(Gear::ControlGear).highlight->isChecked());
    const std::size_t sent = nodes.sent.size();
    QElapsedTimer timer;
    timer.start();
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(nodes.sent.size(), sent);

    // The disabled action activated while offline is taken back and sends nothing.
    identify->activate(QAction::Trigger);
    EXPECT_FALSE(identify->isChecked());
    EXPECT_EQ(nodes.sent.size(), sent);
}

TEST_F(DaliControllerTest, PatchChangesMarkTheirInterfaces)
{
    Archive::ObjectId first = Archive::INVALID_OBJECT;
    Archive::ObjectId far = Archive::INVALID_OBJECT;
    Archive::ObjectId dmx = Archive::INVALID_OBJECT;
    edit([&] {
        first = DaliTestProject::addUniverse(interfaceId);
        far = DaliTestProject::addUniverse(40);
        dmx = DaliTestProject::addObject<Universe>([](Universe&) {});
    });
    emit PatchCache::instance()->patchChanged({first, far, dmx, 999}, {});
    EXPECT_EQ(controller->changedInterfaces(), (std::set<Archive::ObjectId>{interfaceId, 40}));
}

TEST_F(DaliControllerTest, ReceiverIsReleasedWithTheController)
{
    EXPECT_TRUE(nodes.hasReceiver());
    controller.reset();
    EXPECT_FALSE(nodes.hasReceiver());
}

namespace {

// The slots of the actions are private: only the actions reach them. A foreign action reaches
// one here through its member pointer, which an explicit instantiation may name.
using ActionSlot = void (DaliController::*)();
ActionSlot queryAddressedSlot();
template <ActionSlot slot> struct NamedSlot
{
    friend ActionSlot queryAddressedSlot() { return slot; }
};
template struct NamedSlot<&DaliController::queryAddressed>;

} // namespace

using DaliControllerDeathTest = DaliControllerTest;

TEST_F(DaliControllerDeathTest, AForeignActionEndsTheProcess)
{
    QAction foreign;
    QObject::connect(&foreign, &QAction::triggered, controller.get(), queryAddressedSlot());
    EXPECT_DEATH(foreign.trigger(),
                 "Error Unexpected sender to queryAddressed\\(\\) at line [0-9]+ "
                 "in file common/appengine/dali_controller");
}
