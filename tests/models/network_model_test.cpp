// The network list on a real engine: no rows without a project, the controller row, removal
// runs and their announcements, additions after removals, wheel-addressed devices shared by two
// nodes, touch station devices, node discovery refreshing every row, the empty node controller
// slot; the selection bridge keeping only the last collected kind.
#include "item_model_engine_test.h"

#include "models/network_model.h"
#include "models/network_selection_model_bridge.h"

#include "appengine/node_controller_access.h"
#include "widgets/device_item_delegate.h"

#include "appengine/tovik_selection_manager.h"
#include "protocols/device_types.h"

#include "appengine/engine_service_factories.h"

#include "model/controller.h"
#include "model/remote_device.h"
#include "model/station.h"
#include "model/touch_station.h"

#include <QAbstractItemModelTester>
#include <QHostAddress>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <map>

namespace {

using ItemModelTest::ItemModelEngineTest;

// The node controller slot: records by key and the nodes each (type, wheel) lists.
class RecordingNodes : public EngineService, public NodeControllerAccess
{
public:
    NodeInfo getNodeInfo(const NodeKey& key) const override
    {
        const auto found = records.find(key);
        return found == records.end() ? NodeInfo() : found->second;
    }
    bool hasNode(const NodeKey& key) const override { return records.count(key) != 0; }
    std::vector<std::pair<QString, NodeInfo>> findNodesByType(std::uint8_t type,
                                                              std::uint16_t wheel) const override
    {
        const auto found = byWheel.find({type, wheel});
        return found == byWheel.end() ? std::vector<std::pair<QString, NodeInfo>>() : found->second;
    }

    std::map<NodeKey, NodeInfo> records;
    std::map<std::pair<int, int>, std::vector<std::pair<QString, NodeInfo>>> byWheel;
};

class NetworkModelTest : public ItemModelEngineTest
{
protected:
    void registerServices() override
    {
        ItemModelEngineTest::registerServices();
        if (withNodes)
            EngineServiceFactories::set(28, [](TovikAppEngine&) {
                return std::unique_ptr<EngineService>(std::make_unique<RecordingNodes>());
            });
    }

    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineNetworkModel(*engine);
        ASSERT_NE(model, nullptr);
        nodes = engine->serviceAs<RecordingNodes>(28);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    void activateWithDevices()
    {
        activateWatched();
        using Handler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);
        const std::pair<Archive::ArrayId, Handler> watches[] = {
            {20, &TovikAppEngine::onRemoteDevicesChanged},
            {50, &TovikAppEngine::onStationsChanged}};
        for (const auto& [arrayId, handler] : watches) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this,
                                     handler = handler](const Archive::ArrayChangeSignal& signal) {
                ((*engine).*handler)(signal);
            };
            transponders.push_back(std::move(transponder));
        }
    }

    static void addDevice(Archive::ObjectId id, std::uint8_t type, std::uint8_t number,
                          const QString& serial = QString(),
                          std::uint32_t station = RemoteDevice::noId)
    {
        auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
        device->setSerialNumber(serial, 0);
        if (station != RemoteDevice::noId)
            device->setStationId(station);
        Archive::addObject(20, id, device);
    }

    static void removeDevice(Archive::ObjectId id)
    {
        Archive::removeObject(20, Archive::ConstObjectPtr<RemoteDevice>::find(id));
    }

    std::vector<unsigned> deviceIds() const
    {
        std::vector<unsigned> ids;
        for (int row = 1; row < model->rowCount(); ++row)
            ids.push_back(model->index(row, 0).data(NetworkModel::ObjectIdRole).toUInt());
        return ids;
    }

    QModelIndex rowOf(unsigned deviceId) const { return model->indexForObject(20, deviceId); }

    bool withNodes = true;
    NetworkModel* model = nullptr;
    RecordingNodes* nodes = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(NetworkModelTest, NoProjectNoRowsAndAProjectWithoutDevicesOnlyTheController)
{
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(model->index(0, 0).isValid());
    activateWithDevices();
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex controller = model->index(0, 0);
    EXPECT_EQ(controller.data().toString(), QStringLiteral("Tessaro Control"));
    EXPECT_EQ(controller.data(NetworkModel::ArrayIdRole).toInt(), 19);
    EXPECT_EQ(controller.data(NetworkModel::ObjectIdRole).toUInt(), 0u);
    EXPECT_EQ(controller.data(NetworkModel::StationIdRole).toUInt(), 0xFFFFFFFFu);
    EXPECT_EQ(controller.data(NetworkModel::HardwareTypeRole).value<NetworkModel::HardwareType>(),
              NetworkModel::HardwareType(7));
    EXPECT_EQ(controller.data(NetworkModel::NodeKeyRole).value<NodeKey>().deviceType, 7);
    EXPECT_FALSE(controller.data(NetworkModel::SpaceColourRole).isValid());
    EXPECT_FALSE(controller.data(NetworkModel::DeviceNumberRole).isValid());
    EXPECT_FALSE(controller.data(NetworkModel::OnlineRole).isValid());
    EXPECT_EQ(model->indexForObject(19, 0), controller);
    EXPECT_EQ(QMetaType::type("HardwareType"), qMetaTypeId<NetworkModel::HardwareType>());
    EXPECT_EQ(QMetaType::type("HardwareVariant"), qMetaTypeId<NetworkModel::HardwareVariant>());
    deactivate();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(NetworkModelTest, RemovalRunsAreAnnouncedLowestFirstAndShifted)
{
    edit([] {
        for (Archive::ObjectId id = 1; id <= 6; ++id)
            addDevice(id, 101, std::uint8_t(id));
    });
    activateWithDevices();
    ASSERT_EQ(deviceIds(), (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));
    QSignalSpy removing(model, &QAbstractItemModel::rowsAboutToBeRemoved);
    // Positions 1-2 and 5.
    edit([] {
        removeDevice(2);
        removeDevice(3);
        removeDevice(6);
    });
    ASSERT_EQ(removing.size(), 2);
    EXPECT_EQ(removing.at(0).at(1).toInt(), 2);
    EXPECT_EQ(removing.at(0).at(2).toInt(), 3);
    EXPECT_EQ(removing.at(1).at(1).toInt(), 4);
    EXPECT_EQ(removing.at(1).at(2).toInt(), 4);
    EXPECT_EQ(deviceIds(), (std::vector<unsigned>{1, 4, 5}));
}

TEST_F(NetworkModelTest, AChangeRemovesFirstAndAppendsAfterTheSurvivors)
{
    edit([] {
        addDevice(1, 101, 1);
        addDevice(2, 101, 2);
        addDevice(3, 101, 3);
    });
    activateWithDevices();
    std::vector<std::string> order;
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { order.push_back("removed"); });
    QObject::connect(
        model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            order.push_back("inserted " + std::to_string(first) + "-" + std::to_string(last));
        });
    edit([] {
        removeDevice(1);
        addDevice(0, 102, 4);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"removed", "inserted 3-3"}));
    EXPECT_EQ(deviceIds(), (std::vector<unsigned>{2, 3, 0}));
}

TEST_F(NetworkModelTest, AWheelSettingSharedByTwoNodesHasNoSerialAndCountsTwo)
{
    edit([] {
        addDevice(1, 101, 3);
        addDevice(2, 101, 4);
        // Above the type's highest number: addressed by its own serial.
        addDevice(3, 101, 20, QStringLiteral("Z-77"));
    });
    NodeInfo node;
    nodes->byWheel[{101, 3}] = {{QStringLiteral("A-1"), node}, {QStringLiteral("A-2"), node}};
    nodes->byWheel[{101, 4}] = {{QStringLiteral("B-1"), node}};
    activateWithDevices();
    EXPECT_FALSE(rowOf(1).data(NetworkModel::SerialNumberRole).isValid());
    EXPECT_EQ(rowOf(1).data(NetworkModel::OnlineRole), QVariant(2u));
    EXPECT_EQ(rowOf(2).data(NetworkModel::SerialNumberRole).toString(), QStringLiteral("B-1"));
    EXPECT_EQ(rowOf(3).data(NetworkModel::SerialNumberRole).toString(), QStringLiteral("Z-77"));
    EXPECT_EQ(rowOf(1).data(NetworkModel::DeviceNumberRole), QVariant(3));
    EXPECT_EQ(
        rowOf(1).data(NetworkModel::HardwareVariantRole).value<NetworkModel::HardwareVariant>(),
        NetworkModel::HardwareVariant(0));
}

TEST_F(NetworkModelTest, AKnownNodeAnswersOnlineAndItsVariant)
{
    edit([] {
        addDevice(1, 111, 0, QStringLiteral("S-1"));
        addDevice(2, 112, 0, QStringLiteral("S-2"));
        addDevice(3, 113, 0, QStringLiteral("S-3"));
    });
    NodeInfo local;
    local.reachAddress.setIp(QHostAddress(QStringLiteral("127.0.0.5")));
    local.variant = 3;
    NodeInfo remote;
    remote.remoteDeviceId = QStringLiteral("cloud-1");
    remote.cloudState = 3;
    remote.variant = 2;
    NodeInfo gone;
    gone.variant = 9;
    nodes->records[NodeKey(111, QStringLiteral("S-1"))] = local;
    nodes->records[NodeKey(112, QStringLiteral("S-2"))] = remote;
    nodes->records[NodeKey(113, QStringLiteral("S-3"))] = gone;
    activateWithDevices();
    const std::pair<unsigned, std::pair<int, int>> cases[] = {
        {1, {1, 3}}, {2, {1, 2}}, {3, {0, 0}}};
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(rowOf(id).data(NetworkModel::OnlineRole), QVariant(expected.first)) << id;
        EXPECT_EQ(int(rowOf(id)
                          .data(NetworkModel::HardwareVariantRole)
                          .value<NetworkModel::HardwareVariant>()),
                  expected.second)
            << id;
    }
    // The device tiles read the variant and the state through plain conversions; an unbound
    // touch screen is numbered by its wheel setting (0) and shows its serial while online.
    EXPECT_EQ(rowOf(1).data(NetworkModel::HardwareVariantRole).toInt(), 3);
    EXPECT_EQ(DeviceItemDelegate::detailText(rowOf(1)), deviceTypeName(111, 3, false) +
                                                            QStringLiteral(" 0") + QChar(0x2028) +
                                                            QStringLiteral("(S-1)"));
}

TEST_F(NetworkModelTest, ATouchStationDeviceShowsItsStationsTextAndNumber)
{
    edit([this] {
        addSpace(4, Archive::INVALID_OBJECT, 0xFF00FF00);
        auto station = Archive::ObjectPtr<TouchStation>::create();
        station->setUserObjectId(UserObjectId(12, QStringLiteral("Lobby panel")));
        station->setSpaceLocation(SpaceLocation(4, QPointF(1, 1)));
        Archive::ObjectId stationId = 5;
        Archive::addObject(50, stationId, station);
        addDevice(1, 111, 0, QStringLiteral("S-1"), 5);
        addDevice(2, 101, 2);
    });
    activateWithDevices();
    const QModelIndex touch = rowOf(1);
    EXPECT_EQ(touch.data().toString(), QStringLiteral("Lobby panel"));
    EXPECT_EQ(touch.data(NetworkModel::StationIdRole).toUInt(), 5u);
    EXPECT_EQ(touch.data(NetworkModel::DeviceNumberRole), QVariant(12u));
    EXPECT_EQ(touch.data(NetworkModel::SpaceColourRole).value<QColor>(),
              engineSpaceMetaData(*engine)->colour(4));
    EXPECT_TRUE(touch.data(NetworkModel::SpaceOrderRole).isValid());
    EXPECT_FALSE(rowOf(2).data(NetworkModel::SpaceColourRole).isValid());
    EXPECT_EQ(rowOf(2).data(NetworkModel::StationIdRole).toUInt(), 0xFFFFFFFFu);
    EXPECT_EQ(rowOf(2).data(NetworkModel::DeviceNumberRole), QVariant(2));

    engineItemUnderMouse(*engine)->setStation(5);
    EXPECT_TRUE(touch.data(NetworkModel::UnderMouseRole).toBool());
    EXPECT_FALSE(rowOf(2).data(NetworkModel::UnderMouseRole).toBool());
}

TEST_F(NetworkModelTest, ANodeSignalRefreshesTheDisplayOfEveryRowOnce)
{
    edit([] {
        addDevice(1, 101, 1);
        addDevice(2, 101, 2);
    });
    activateWithDevices();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    emit nodes->nodeFound(NodeKey(104, QStringLiteral("unrelated")));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), model->index(0, 0));
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), model->index(2, 0));
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
    emit nodes->nodeLost(NodeKey());
    emit nodes->nodeConfigChanged(NodeKey());
    EXPECT_EQ(changed.size(), 3);
}

TEST_F(NetworkModelTest, BadIdsAndIndexesGiveNothing)
{
    edit([] { addDevice(1, 101, 1); });
    activateWithDevices();
    for (const auto& [array, id] : std::vector<std::pair<unsigned, unsigned>>{
             {20, 0xFFFFFFFFu}, {20, 7}, {19, 5}, {7, 0}, {0xFFFFFFFFu, 1}})
        EXPECT_FALSE(model->indexForObject(array, id).isValid()) << array << " " << id;
    EXPECT_FALSE(model->findRemoteDevice(7).has_value());
    EXPECT_EQ(model->findRemoteDevice(1), std::optional<std::size_t>(0));
    QStandardItemModel other(3, 1);
    EXPECT_FALSE(model->data(other.index(1, 0)).isValid());
    EXPECT_FALSE(model->index(1, 0).data(Qt::UserRole + 40).isValid());
}

// The bridge's collecting steps, opened for the test.
class OpenNetworkBridge : public NetworkSelectionModelBridge
{
public:
    using NetworkSelectionModelBridge::beginCollect;
    using NetworkSelectionModelBridge::collectIndex;
    using NetworkSelectionModelBridge::commitCollected;
    using NetworkSelectionModelBridge::NetworkSelectionModelBridge;
};

TEST_F(NetworkModelTest, CollectingTheControllerAfterDevicesKeepsOnlyTheController)
{
    edit([] {
        addDevice(1, 101, 1);
        addDevice(2, 101, 2);
    });
    activateWithDevices();
    OpenNetworkBridge bridge(*engine, model);
    TovikSelectionManager& manager = *engineSelectionManager(*engine);

    bridge.beginCollect();
    EXPECT_TRUE(bridge.collectIndex(rowOf(1)));
    EXPECT_TRUE(bridge.collectIndex(rowOf(2)));
    EXPECT_TRUE(bridge.collectIndex(model->index(0, 0)));
    EXPECT_FALSE(bridge.collectIndex(QModelIndex()));
    int mode = SelectionManager::Select;
    bridge.commitCollected(mode);
    EXPECT_TRUE(manager.isSelected(19, 0));
    EXPECT_FALSE(manager.isSelected(20, Archive::INVALID_OBJECT));

    // Devices after the controller: the devices replace it and the view is told to clear.
    bridge.beginCollect();
    bridge.collectIndex(model->index(0, 0));
    bridge.collectIndex(rowOf(2));
    mode = SelectionManager::Select;
    bridge.commitCollected(mode);
    EXPECT_TRUE(mode & SelectionManager::Clear);
    EXPECT_TRUE(manager.isSelected(20, 2));
    EXPECT_FALSE(manager.isSelected(19, Archive::INVALID_OBJECT));
}

TEST_F(NetworkModelTest, TheViewsSelectionReachesTheManagerAndComesBack)
{
    edit([] { addDevice(1, 101, 1); });
    activateWithDevices();
    TovikSelectionManager& manager = *engineSelectionManager(*engine);
    NetworkSelectionModelBridge bridge(*engine, model);
    QObject::connect(&manager, &SelectionManager::selectionChanged, &bridge,
                     &SelectionModelBridge::onSelectionChanged);
    bridge.select(rowOf(1), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(manager.isSelected(20, 1));
    manager.selectController(0, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(bridge.isSelected(model->index(0, 0)));
    EXPECT_FALSE(bridge.isSelected(rowOf(1)));
}

class NetworkModelWithoutNodesTest : public NetworkModelTest
{
protected:
    void SetUp() override
    {
        withNodes = false;
        NetworkModelTest::SetUp();
    }
};

TEST_F(NetworkModelWithoutNodesTest, AnEmptyNodeSlotKnowsNoNodeAndCountsNone)
{
    edit([] { addDevice(1, 101, 1); });
    activateWithDevices();
    EXPECT_EQ(nodes, nullptr);
    EXPECT_EQ(rowOf(1).data(NetworkModel::OnlineRole), QVariant(0u));
    EXPECT_EQ(int(rowOf(1)
                      .data(NetworkModel::HardwareVariantRole)
                      .value<NetworkModel::HardwareVariant>()),
              0);
    EXPECT_FALSE(rowOf(1).data(NetworkModel::SerialNumberRole).isValid());
    EXPECT_FALSE(model->index(0, 0).data(NetworkModel::OnlineRole).isValid());
}

} // namespace
