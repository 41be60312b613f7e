// The discovered devices: which types are listed and what each column answers for controllers
// and devices, a reconfiguration to an unlisted type, the page filter by type, dial and flag,
// the single check mark, remote-only reachability and the direct-connect list; the remote sites
// sorted by natural order with one current site.
#include "models/checkable_device_model.h"
#include "models/cloud_site_model.h"
#include "models/direct_connect_addresses_model.h"
#include "models/discovered_devices_filter_model.h"
#include "models/discovered_devices_model.h"

#include "discovery_nodes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using ItemModelTest::DiscoveryNodes;

NodeInfo localNode(const char* ip, std::uint16_t wheel = 0, std::uint32_t flags = 0)
{
    NodeInfo info;
    info.reachAddress.setIp(QHostAddress(QString::fromLatin1(ip)));
    info.wheel = wheel;
    info.flags = flags;
    return info;
}

class DiscoveredDevicesTest : public ::testing::Test
{
protected:
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.index(row, column).data(role);
    }

    DiscoveryNodes nodes;
    DiscoveredDevicesModel model{nodes, nullptr};
    QAbstractItemModelTester tester{&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(DiscoveredDevicesTest, ListsOnlyTheControllerAndTheWheelDeviceTypes)
{
    for (int type : {1, 6, 7, 10, 101, 110, 111, 115, 116, 118})
        nodes.found(NodeKey(static_cast<std::uint8_t>(type), QStringLiteral("S%1").arg(type)));
    nodes.found(NodeKey(7, QStringLiteral("S7")));
    std::vector<int> listed;
    for (int row = 0; row < model.rowCount(); ++row)
        listed.push_back(NodeKey::fromVariant(cell(row, 0, Qt::EditRole)).deviceType);
    EXPECT_EQ(listed, (std::vector<int>{7, 111, 115}));
    EXPECT_EQ(model.columnCount(), 8);
}

TEST_F(DiscoveredDevicesTest, ControllerAndDeviceColumns)
{
    NodeInfo controller = localNode("10.0.0.7", 3);
    controller.patchCapacity = 4096;
    controller.version = {2, 0, 3, 0};
    nodes.found(NodeKey(7, QStringLiteral("C1")), controller);
    nodes.found(NodeKey(111, QStringLiteral("D1")), localNode("10.0.0.8"));

    EXPECT_EQ(cell(0, 1).toString(), QStringLiteral("3"));
    EXPECT_EQ(cell(0, 1, Qt::EditRole).toUInt(), 3u);
    EXPECT_EQ(cell(0, 3).toString(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(cell(0, 3, Qt::EditRole).toUInt(), QHostAddress("10.0.0.7").toIPv4Address());
    EXPECT_EQ(cell(0, 4).toString(), QStringLiteral("4096"));
    EXPECT_EQ(cell(0, 2, Qt::EditRole).value<SoftwareVersion>().patch, 3);
    // No project: an empty name and the null UUID's text.
    EXPECT_EQ(cell(0, 6).toString(), QString());
    EXPECT_EQ(cell(0, 5).toString(), QUuid().toString());
    EXPECT_TRUE(cell(0, 5, Qt::EditRole).isValid());
    EXPECT_TRUE(cell(0, 0).toString().endsWith(QStringLiteral("(C1)")));

    EXPECT_EQ(cell(1, 4).toString(), QStringLiteral("0"));
    EXPECT_EQ(cell(1, 5).toString(), QUuid().toString());
    EXPECT_FALSE(cell(1, 5, Qt::EditRole).isValid());
    EXPECT_EQ(cell(1, 6).toString(), QString());
    EXPECT_EQ(cell(1, 7).toString(), QString());
    EXPECT_FALSE(cell(1, 0, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.index(1, 0).data(262).isValid());
}

TEST_F(DiscoveredDevicesTest, StateRolesFollowTheNodeFlags)
{
    struct Case
    {
        std::uint32_t flags;
        bool configured, firmware, security;
    };
    const Case cases[] = {{0, true, true, true},
                          {0x1, false, true, true},
                          {0x2, true, false, true},
                          {0x200, true, true, false},
                          {0x203, false, false, false}};
    int row = 0;
    for (const Case& c : cases) {
        nodes.found(NodeKey(112, QString::number(row)), localNode("10.0.0.1", 0, c.flags));
        EXPECT_EQ(cell(row, 3, 258).toBool(), c.configured) << c.flags;
        EXPECT_EQ(cell(row, 3, 259).toBool(), c.firmware) << c.flags;
        EXPECT_EQ(cell(row, 3, 260).toBool(), c.security) << c.flags;
        ++row;
    }
}

TEST_F(DiscoveredDevicesTest, RemoteOnlyControllerIsReachableAndNamedBySite)
{
    NodeInfo remote;
    remote.remoteDeviceId = QStringLiteral("dev-1");
    remote.remoteSiteText = QStringLiteral("Lobby");
    remote.remoteOnline = 1;
    nodes.found(NodeKey(7, QStringLiteral("R1")), remote);
    nodes.found(NodeKey(7, QStringLiteral("R2")));
    EXPECT_TRUE(cell(0, 0, 257).toBool());
    EXPECT_FALSE(cell(1, 0, 257).toBool());
    EXPECT_EQ(cell(0, 0).toString(), QStringLiteral("Lobby (R1)"));
    EXPECT_EQ(cell(0, 7).toString(), QStringLiteral("Remote Site"));
    const auto status = cell(0, 0, 261).value<Cloud::DeviceStatus>();
    EXPECT_TRUE(status.testFlag(Cloud::DeviceStatusFlag::HasDeviceId));
    EXPECT_TRUE(status.testFlag(Cloud::DeviceStatusFlag::RemoteOnline));
}

TEST_F(DiscoveredDevicesTest, ReconfiguredToAnUnlistedTypeIsRemoved)
{
    const NodeKey key(112, QStringLiteral("X"));
    nodes.found(key, localNode("10.0.0.2", 1));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    nodes.records[key].wheel = 9;
    emit nodes.nodeConfigChanged(key);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(cell(0, 1).toString(), QStringLiteral("9"));

    emit nodes.nodeConfigChanged(NodeKey(7, QStringLiteral("unknown")));
    EXPECT_EQ(model.rowCount(), 1);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // The same serial now reports a type the model does not list.
    emit nodes.nodeConfigChanged(NodeKey(101, QStringLiteral("X")));
    EXPECT_EQ(model.rowCount(), 1);
    emit nodes.nodeConfigChanged(NodeKey(7, QStringLiteral("X")));
    emit nodes.nodeLost(key);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(DiscoveredDevicesTest, BadSerialsAreListedWithoutHarm)
{
    nodes.found(NodeKey(7, QString()));
    nodes.found(NodeKey(113, QString(1000, QLatin1Char('x'))));
    nodes.found(NodeKey(255, QStringLiteral("odd")));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(cell(1, 0).toString().contains(QString(1000, QLatin1Char('x'))));
}

class DiscoveredDevicesFilterTest : public DiscoveredDevicesTest
{
protected:
    void SetUp() override
    {
        nodes.found(NodeKey(7, QStringLiteral("B")), localNode("10.0.0.1", 1));
        nodes.found(NodeKey(111, QStringLiteral("A")), localNode("10.0.0.2", 1, 0x100));
        nodes.found(NodeKey(112, QStringLiteral("C")), localNode("10.0.0.3", 2));
        checkable.setSourceModel(&model);
    }

    std::vector<QString> serials() const
    {
        std::vector<QString> result;
        for (int row = 0; row < checkable.rowCount(); ++row)
            result.push_back(
                NodeKey::fromVariant(checkable.index(row, 0).data(Qt::EditRole)).serial);
        return result;
    }

    CheckableDeviceModel checkable{nodes};
};

TEST_F(DiscoveredDevicesFilterTest, TypesDialAndFlaggedNodes)
{
    EXPECT_EQ(checkable.rowCount(), 3);
    checkable.setDialFilter(1);
    EXPECT_EQ(checkable.rowCount(), 0) << "no types with the dial filter lists nothing";
    checkable.setDeviceTypes({7, 111, 112});
    EXPECT_EQ(serials().size(), 2u);
    checkable.setDialFilter(2);
    EXPECT_EQ(serials(), std::vector<QString>{QStringLiteral("C")});

    DiscoveredDevicesFilterModel flagged(nodes);
    flagged.setSourceModel(&model);
    flagged.setDeviceTypes({111, 112, 200});
    EXPECT_EQ(flagged.rowCount(), 2);
    flagged.setIncludeFlaggedNodes(false);
    EXPECT_EQ(flagged.rowCount(), 1);
    EXPECT_FALSE(flagged.isNodeAcceptable(NodeKey(111, QStringLiteral("A"))));
}

TEST_F(DiscoveredDevicesFilterTest, OneDeviceCheckedAtATime)
{
    checkable.setDeviceTypes({7, 111, 112});
    QSignalSpy changed(&checkable, &CheckableDeviceModel::deviceChanged);
    EXPECT_TRUE(checkable.flags(checkable.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    ASSERT_TRUE(checkable.setData(checkable.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(checkable.setData(checkable.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(checkable.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(checkable.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(checkable.setData(checkable.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(checkable.setData(checkable.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(changed.count(), 2);
    ASSERT_TRUE(checkable.setData(checkable.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(changed.count(), 3);
    EXPECT_TRUE(changed.last().at(0).value<NodeKey>().isEmpty());

    checkable.setCheckedDevice(NodeKey(113, QStringLiteral("Z")));
    EXPECT_EQ(changed.count(), 3) << "a type the page does not list";
    checkable.setCheckedDevice(NodeKey(7, QStringLiteral("B")));
    checkable.setCheckedDevice(NodeKey(7, QStringLiteral("B")));
    EXPECT_EQ(changed.count(), 4);
}

TEST(DirectConnectAddressesModelTest, AnswersOnlyTheAddressRole)
{
    DirectConnectAddressesModel model;
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setAddresses({QStringLiteral("host.example"), QStringLiteral("10.0.0.9")});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data(257).toString(), QStringLiteral("10.0.0.9"));
    EXPECT_FALSE(model.index(0, 0).data(Qt::DisplayRole).isValid());
    model.clearAddresses();
    EXPECT_EQ(model.rowCount(), 0);
}

class CloudSiteModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setSites({{QStringLiteral("a"), QStringLiteral("Site 10")},
                        {QStringLiteral("b"), QStringLiteral("site 2")},
                        {QStringLiteral("c"), QStringLiteral("Site 1")}});
    }
    CloudSiteModel model;
    QAbstractItemModelTester tester{&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(CloudSiteModelTest, SortedByNaturalOrderIgnoringCase)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(257).toString();
    EXPECT_EQ(ids, (QStringList{"c", "b", "a"}));
}

TEST_F(CloudSiteModelTest, OneCurrentSite)
{
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy current(&model, &CloudSiteModel::currentSiteChanged);
    ASSERT_TRUE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(data.count(), 2);
    ASSERT_EQ(current.count(), 2);
    EXPECT_EQ(current.last().at(0).toString(), QStringLiteral("b"));
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(data.last().at(2).value<QVector<int>>(), QVector<int>{Qt::CheckStateRole});

    EXPECT_FALSE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    model.setCurrentSite(QStringLiteral("b"));
    EXPECT_EQ(current.count(), 2);

    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(current.last().at(0).toString().isNull());
    EXPECT_FALSE(model.setData(model.index(1, 0), Qt::Checked, Qt::DisplayRole));
}

} // namespace
