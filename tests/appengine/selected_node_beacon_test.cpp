// The beacon action over a project's controllers and remote devices, a selection manager and a
// recorder of the node services: which node the selection binds, how discovery and the node's
// reach change the action, and how beacon changes made elsewhere reach the check mark.
#include "appengine/node_beacon_access.h"
#include "appengine/selected_node_beacon.h"
#include "appengine/theme_icon_hook.h"

#include "model/controller.h"
#include "model/remote_device.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/kind_table_database.h"

#include <QAction>

#include <map>
#include <utility>

namespace SelectedNodeBeaconTest {

class RecordingBeaconAccess : public NodeBeaconAccess
{
public:
    std::vector<NodeKey> findNodesByType(std::uint8_t deviceType,
                                         std::uint8_t number) const override
    {
        std::vector<NodeKey> found;
        for (const auto& node : discovered) {
            if (node.first.deviceType == deviceType && node.second == number)
                found.push_back(node.first);
        }
        return found;
    }
    NodeReach getNodeInfo(const NodeKey& key) const override
    {
        const auto found = reach.find(key);
        return found == reach.end() ? NodeReach() : found->second;
    }
    void setBeacon(const NodeKey& key, bool on) override { calls.emplace_back(key, on); }

    // Discovered nodes with their second identification byte.
    std::vector<std::pair<NodeKey, std::uint8_t>> discovered;
    std::map<NodeKey, NodeReach> reach;
    std::vector<std::pair<NodeKey, bool>> calls;
};

class SelectedNodeBeaconTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] {
            addController(1, 7, QStringLiteral("C1"));
            addController(2, 7, QStringLiteral("C2"));
            addDevice(10, 111, 0, QStringLiteral("W5"));
            addDevice(11, 112, 0, QStringLiteral("W8"));
            addDevice(12, 114, 7, QStringLiteral("DMX7"));
            addDevice(13, 115, 9, QStringLiteral("DALI9"));
            addDevice(14, 113, 0, QStringLiteral("APP"));
            addDevice(15, 114, 1, QString()); // known by its number only
            addDevice(16, 101, 20, QStringLiteral("IO"));
        });
        local(NodeKey(7, QStringLiteral("C1")));
        local(NodeKey(7, QStringLiteral("C2")));
        local(NodeKey(111, QStringLiteral("W5")));
    }

    static void addController(std::uint32_t id, std::uint8_t kind, const QString& serial)
    {
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(kind);
        controller->setSerialNumber(0, serial);
        Archive::ObjectId objectId = id;
        Archive::addObject(19, objectId, controller);
    }

    static void addDevice(std::uint32_t id, std::uint8_t type, std::uint8_t number,
                          const QString& serial)
    {
        auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
        device->setSerialNumber(serial, 0);
        Archive::ObjectId objectId = id;
        Archive::addObject(20, objectId, device);
    }

    void local(const NodeKey& key) { access.reach[key] = {true, false}; }

    void select(std::initializer_list<std::uint32_t> controllers,
                std::initializer_list<std::uint32_t> devices)
    {
        selection.clearSelection(Archive::INVALID_OBJECT);
        for (std::uint32_t id : controllers)
            selection.select(19, id, SelectionManager::Select);
        for (std::uint32_t id : devices)
            selection.select(20, id, SelectionManager::Select);
        beacon.onSelectionChanged();
    }

    RecordingBeaconAccess access;
    SelectionManager selection{{{19, 100}, {20, 100}}};
    SelectedNodeBeacon beacon{access, selection};
};

TEST_F(SelectedNodeBeaconTest, NothingIsWatchedAtFirst)
{
    EXPECT_EQ(beacon.watchedKind(), Archive::ArrayId(-1));
    EXPECT_TRUE(beacon.nodeKey().isEmpty());
    EXPECT_TRUE(beacon.action()->isCheckable());
    EXPECT_FALSE(beacon.action()->isChecked());
}

TEST_F(SelectedNodeBeaconTest, SelectionChoosesTheNode)
{
    struct Case
    {
        const char* name;
        std::initializer_list<std::uint32_t> controllers;
        std::initializer_list<std::uint32_t> devices;
        NodeKey key;
        Archive::ArrayId kind;
    };
    const Archive::ArrayId none = Archive::ArrayId(-1);
    const Case cases[] = {
        {"controller and device", {1}, {10}, NodeKey(7, QStringLiteral("C1")), 19},
        {"two controllers, wall panel", {1, 2}, {10}, NodeKey(111, QStringLiteral("W5")), 20},
        {"two controllers, large panel", {1, 2}, {11}, NodeKey(112, QStringLiteral("W8")), 20},
        {"remote DMX with own serial", {}, {12}, NodeKey(114, QStringLiteral("DMX7")), 20},
        {"remote DALI with own serial", {}, {13}, NodeKey(115, QStringLiteral("DALI9")), 20},
        {"touch app", {}, {14}, NodeKey(), none},
        {"device without status LEDs", {}, {16}, NodeKey(), none},
        {"two devices", {}, {10, 11}, NodeKey(), none},
        {"missing device", {}, {40}, NodeKey(), none},
        {"nothing", {}, {}, NodeKey(), none},
    };
    for (const Case& c : cases) {
        select(c.controllers, c.devices);
        EXPECT_EQ(beacon.nodeKey(), c.key) << c.name;
        EXPECT_EQ(beacon.watchedKind(), c.kind) << c.name;
    }
}

TEST_F(SelectedNodeBeaconTest, UnboundSelectionSwitchesARunningBeaconOff)
{
    select({1}, {});
    ASSERT_TRUE(beacon.action()->isEnabled());
    beacon.action()->setChecked(true);
    ASSERT_EQ(access.calls.size(), 1u);
    EXPECT_EQ(access.calls.back(), std::make_pair(NodeKey(7, QStringLiteral("C1")), true));
    select({}, {14});
    EXPECT_FALSE(beacon.action()->isChecked());
    EXPECT_FALSE(beacon.action()->isEnabled());
    ASSERT_EQ(access.calls.size(), 2u);
    EXPECT_EQ(access.calls.back(), std::make_pair(NodeKey(7, QStringLiteral("C1")), false));
}

TEST_F(SelectedNodeBeaconTest, DeviceKnownByNumberFollowsDiscovery)
{
    const NodeKey first(114, QStringLiteral("N1"));
    const NodeKey second(114, QStringLiteral("N2"));
    access.discovered = {{first, 1}, {NodeKey(114, QStringLiteral("other")), 2}};
    local(first);
    select({}, {15});
    EXPECT_EQ(beacon.nodeKey(), first);
    EXPECT_TRUE(beacon.action()->isEnabled());
    access.discovered.emplace_back(second, 1);
    emit access.nodeFound(second);
    EXPECT_TRUE(beacon.nodeKey().isEmpty());
    EXPECT_FALSE(beacon.action()->isEnabled());
    access.discovered.pop_back();
    emit access.nodeLost(second);
    EXPECT_EQ(beacon.nodeKey(), first);
    EXPECT_TRUE(beacon.action()->isEnabled());
}

TEST_F(SelectedNodeBeaconTest, ReachDecidesWhetherTheActionIsEnabled)
{
    const NodeKey c1(7, QStringLiteral("C1"));
    select({1}, {});
    EXPECT_TRUE(beacon.action()->isEnabled());
    beacon.action()->setChecked(true);
    // Online only through the remote site: disabled, the check mark kept.
    access.reach[c1] = {false, true};
    emit access.nodeConfigChanged(c1);
    EXPECT_FALSE(beacon.action()->isEnabled());
    EXPECT_TRUE(beacon.action()->isChecked());
    // Offline: disabled and unchecked, which switches the beacon off.
    access.reach.erase(c1);
    emit access.nodeLost(c1);
    EXPECT_FALSE(beacon.action()->isEnabled());
    EXPECT_FALSE(beacon.action()->isChecked());
    EXPECT_EQ(access.calls.back(), std::make_pair(c1, false));
    // Another node's signal leaves a bound controller alone.
    local(c1);
    emit access.nodeFound(NodeKey(7, QStringLiteral("C2")));
    EXPECT_FALSE(beacon.action()->isEnabled());
    emit access.nodeFound(c1);
    EXPECT_TRUE(beacon.action()->isEnabled());
}

TEST_F(SelectedNodeBeaconTest, RemoteSiteOnlyNodeStaysDisabledWhenBound)
{
    access.reach[NodeKey(7, QStringLiteral("C2"))] = {false, true};
    select({2}, {});
    EXPECT_EQ(beacon.nodeKey(), NodeKey(7, QStringLiteral("C2")));
    EXPECT_FALSE(beacon.action()->isEnabled());
}

TEST_F(SelectedNodeBeaconTest, BeaconChangesElsewhereReachTheCheckMarkWithoutARequest)
{
    const NodeKey c1(7, QStringLiteral("C1"));
    select({1}, {});
    beacon.action()->setChecked(true);
    const std::size_t requests = access.calls.size();
    emit access.nodeBeaconChanged(c1, false);
    EXPECT_FALSE(beacon.action()->isChecked());
    emit access.nodeBeaconChanged(c1, true);
    EXPECT_TRUE(beacon.action()->isChecked());
    EXPECT_EQ(access.calls.size(), requests);
    // Another node's beacon: the mark is cleared normally, asking to switch ours off.
    emit access.nodeBeaconChanged(NodeKey(7, QStringLiteral("C2")), true);
    EXPECT_FALSE(beacon.action()->isChecked());
    ASSERT_EQ(access.calls.size(), requests + 1);
    EXPECT_EQ(access.calls.back(), std::make_pair(c1, false));
}

TEST_F(SelectedNodeBeaconTest, CommittedChangesRebindTheWatchedKind)
{
    select({1}, {});
    edit([] {
        Archive::editObject<Controller>(1)->setSerialNumber(0, QStringLiteral("C1-new"));
        Archive::editObject<RemoteDevice>(10)->setSerialNumber(QStringLiteral("W5-new"), 0);
    });
    beacon.onRemoteDevicesChanged();
    EXPECT_EQ(beacon.nodeKey(), NodeKey(7, QStringLiteral("C1")));
    beacon.onControllersChanged();
    EXPECT_EQ(beacon.nodeKey(), NodeKey(7, QStringLiteral("C1-new")));
    select({}, {10});
    EXPECT_EQ(beacon.nodeKey(), NodeKey(111, QStringLiteral("W5-new")));
}

TEST_F(SelectedNodeBeaconTest, TextsAndIcon)
{
    beacon.retranslate();
    EXPECT_EQ(beacon.action()->text(), QStringLiteral("Beacon"));
    EXPECT_EQ(beacon.action()->toolTip(),
              QStringLiteral("Identify associated device by flashing the status LEDs"));
    QString name;
    ThemeIconHook::Variants variants;
    ThemeIconHook::install([&](const QString& iconName, const ThemeIconHook::Variants& asked) {
        name = iconName;
        variants = asked;
        return QIcon();
    });
    beacon.updateIcon();
    ThemeIconHook::install({});
    EXPECT_EQ(name, QStringLiteral("beacon"));
    EXPECT_EQ(variants, (ThemeIconHook::Variants{{QIcon::Normal, QIcon::Off},
                                                 {QIcon::Normal, QIcon::On},
                                                 {QIcon::Disabled, QIcon::Off}}));
}

} // namespace SelectedNodeBeaconTest
