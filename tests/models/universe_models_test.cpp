// The universe owners and the two universe proxies of the item-model layer, over rows that carry
// the universe model's roles and real remote devices and KiNET power supplies in a project: the
// owners' ranks, equalities and texts, the proxy's owner role and one refresh for a burst of
// name changes, and the sort by owner, driver type and number.
#include <QColor>

#include "item_model_engine_test.h"

#include "models/tovik_universe_owner.h"
#include "models/tovik_universe_proxy_model.h"
#include "models/tovik_universe_sort_model.h"

#include "appengine/universe_name_cache.h"

#include "model/kinet_power_supply.h"
#include "model/output_driver_type.h"
#include "model/remote_device.h"

#include <QColor>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

using ItemModelTest::ItemModelEngineTest;
using Owner = TovikUniverseOwner;

Owner deviceOwner(std::uint32_t id, std::uint32_t type, std::uint32_t wheel)
{
    Owner owner;
    owner.kind = Owner::RemoteDeviceKind;
    owner.id = id;
    owner.primaryKey = type;
    owner.secondaryKey = wheel;
    return owner;
}

Owner supplyOwner(std::uint32_t id, std::uint32_t number)
{
    Owner owner;
    owner.kind = Owner::PowerSupply;
    owner.id = id;
    owner.primaryKey = number;
    return owner;
}

TEST(TovikUniverseOwnerTest, RanksEqualitiesAndVariants)
{
    EXPECT_EQ(Owner().kind, -1);
    // What the meta-type system makes from nothing.
    const int type = QMetaType::type("TovikUniverseOwner");
    ASSERT_EQ(type, qMetaTypeId<Owner>());
    EXPECT_EQ(QVariant(type, nullptr).value<Owner>().kind, -1);
    // Local < remote devices < protocols < power supplies.
    const Owner ordered[] = {
        Owner::local(),           deviceOwner(1, 101, 1),  deviceOwner(2, 101, 2),
        deviceOwner(3, 102, 0),   Owner::forDriverType(0), Owner::forDriverType(4),
        Owner::forDriverType(16), supplyOwner(9, 1),       supplyOwner(8, 2)};
    for (std::size_t a = 0; a < std::size(ordered); ++a)
        for (std::size_t b = 0; b < std::size(ordered); ++b) {
            EXPECT_EQ(ordered[a] < ordered[b], a < b) << a << " " << b;
            EXPECT_EQ(ordered[a] == ordered[b], a == b) << a << " " << b;
        }
    // Remote devices by type and wheel, not id; supplies by user number.
    EXPECT_EQ(deviceOwner(1, 101, 3), deviceOwner(7, 101, 3));
    EXPECT_EQ(supplyOwner(1, 5), supplyOwner(2, 5));
    EXPECT_FALSE(Owner::local() < Owner::local());
    // Through variants: the registered comparators and the text converter.
    const QVariant local = QVariant::fromValue(Owner::local());
    const QVariant artNet = QVariant::fromValue(Owner::forDriverType(4));
    EXPECT_TRUE(local == QVariant::fromValue(Owner::local()));
    EXPECT_FALSE(local == artNet);
    EXPECT_TRUE(local < artNet);
    EXPECT_EQ(local.toString(), QStringLiteral("Local"));
    EXPECT_EQ(artNet.toString(), QStringLiteral("Art-Net"));
    EXPECT_EQ(Owner::forDriverType(16).toString(), QStringLiteral("sACN"));
    EXPECT_EQ(Owner::forDriverType(0).toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(Owner::fromVariant(QVariant(QStringLiteral("no owner"))).kind, -1);
}

struct UniverseRow
{
    std::uint32_t id;
    std::uint32_t number;
    OutputDriverType type;
    std::uint32_t carrier;
};

class UniverseProxyTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        activate();
        edit([] {
            // Two remote devices of one type and wheel number, one of another type.
            const std::tuple<int, int, int> devices[] = {{1, 106, 2}, {2, 106, 2}, {3, 105, 1}};
            for (const auto& [id, type, wheel] : devices) {
                Archive::ObjectId used = Archive::ObjectId(id);
                Archive::addObject(20, used,
                                   Archive::ObjectPtr<RemoteDevice>::create(
                                       RDKey(std::uint8_t(type), std::uint8_t(wheel))));
            }
            const std::pair<int, int> supplies[] = {{4, 7}, {5, 3}};
            for (const auto& [id, number] : supplies) {
                auto supply = Archive::ObjectPtr<KinetPowerSupply>::create();
                supply->setUserId(
                    UserObjectId(std::uint32_t(number), QStringLiteral("PDS %1").arg(number)));
                Archive::ObjectId used = Archive::ObjectId(id);
                Archive::addObject(21, used, supply);
            }
        });
        cache = std::make_unique<UniverseNameCache>();
        proxy = std::make_unique<TovikUniverseProxyModel>(cache.get());
        proxy->setSourceModel(&source);
    }
    void TearDown() override
    {
        proxy.reset();
        cache.reset();
        ItemModelEngineTest::TearDown();
    }

    void addRows(std::initializer_list<UniverseRow> rows)
    {
        for (const UniverseRow& row : rows) {
            auto* item = new QStandardItem;
            item->setData(QVariant::fromValue(row.id), Qt::UserRole + 1);
            item->setData(QVariant::fromValue(row.number), Qt::UserRole + 2);
            item->setData(QVariant::fromValue(row.type), Qt::UserRole + 5);
            item->setData(QVariant::fromValue(row.carrier), Qt::UserRole + 8);
            source.appendRow(item);
        }
    }
    Owner ownerAt(const QAbstractItemModel& model, int row) const
    {
        return Owner::fromVariant(model.index(row, 0).data(TovikUniverseProxyModel::ownerRole));
    }

    QStandardItemModel source;
    std::unique_ptr<UniverseNameCache> cache;
    std::unique_ptr<TovikUniverseProxyModel> proxy;
};

TEST_F(UniverseProxyTest, OwnersByDriverTypeAndCarrier)
{
    addRows({{10, 1, OutputDriverType::Dmx, 0},
             {11, 1, OutputDriverType::Dali, 0xFFFFFFFFu},
             {12, 1, OutputDriverType::ArtNet, 0},
             {13, 1, OutputDriverType::Kinet, 4},
             {14, 1, OutputDriverType::FqwDmx, 2},
             {15, 1, OutputDriverType::MuvDmx, 0},
             {16, 1, OutputDriverType::Dali, 3},
             {17, 1, OutputDriverType::OrlumeDovrel, 0},
             // Carriers that do not exist, and a driver type outside the table.
             {18, 1, OutputDriverType::FqwDmx, 99},
             {19, 1, OutputDriverType::Kinet, 98},
             {20, 1, OutputDriverType(0x4000), 0}});
    const std::vector<Owner> expected = {
        Owner::local(),          Owner::local(),         Owner::forDriverType(4),
        supplyOwner(4, 7),       deviceOwner(2, 106, 2), Owner::forDriverType(0),
        deviceOwner(3, 105, 1),  Owner::local(),         Owner::forDriverType(0),
        Owner::forDriverType(0), Owner::forDriverType(0)};
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const Owner owner = ownerAt(*proxy, row);
        EXPECT_EQ(owner, expected[std::size_t(row)]) << row;
        EXPECT_EQ(owner.kind, expected[std::size_t(row)].kind) << row;
    }
    EXPECT_EQ(ownerAt(*proxy, 3).toString(), QStringLiteral("7: PDS 7"));
    EXPECT_EQ(ownerAt(*proxy, 5).toString(), QStringLiteral("Unknown"));
    EXPECT_FALSE(proxy->data(QModelIndex(), TovikUniverseProxyModel::ownerRole).isValid());
}

TEST_F(UniverseProxyTest, TenNameChangesInOnePassGiveOneRefreshOfColumnZero)
{
    addRows({{10, 1, OutputDriverType::Dmx, 0}, {11, 2, OutputDriverType::Dmx, 0}});
    QSignalSpy changed(proxy.get(), &QAbstractItemModel::dataChanged);
    for (int i = 0; i < 10; ++i)
        emit cache->universeNameChanged(Archive::ObjectId(10 + i % 2));
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), proxy->index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), proxy->index(1, 0));
    EXPECT_TRUE(changed[0][2].value<QVector<int>>().isEmpty());
}

TEST_F(UniverseProxyTest, SortsByOwnerThenDriverTypeThenNumber)
{
    addRows({{1, 2, OutputDriverType::Kinet, 4},
             {2, 3, OutputDriverType::Sacn, 0},
             {3, 1, OutputDriverType::ArtNet, 0},
             {4, 1, OutputDriverType::MuvDmx, 0},
             {5, 2, OutputDriverType::Dmx, 0},
             {6, 1, OutputDriverType::Dali, 0xFFFFFFFFu},
             {7, 1, OutputDriverType::Dmx, 0},
             {8, 1, OutputDriverType::FqwDmx, 2},
             {9, 2, OutputDriverType::FqwDmx, 1},
             {10, 1, OutputDriverType::Kinet, 5},
             {11, 1, OutputDriverType::Dali, 3}});
    TovikUniverseSortModel sorted;
    sorted.setSourceModel(proxy.get());
    std::vector<std::uint32_t> ids;
    for (int row = 0; row < sorted.rowCount(); ++row)
        ids.push_back(sorted.index(row, 0).data(Qt::UserRole + 1).toUInt());
    // Local DMX 1, 2 and the local DALI; device 3 (type 105); devices 1 and 2 together (type
    // 106, wheel 2); Unknown, Art-Net, sACN; the supplies numbered 3 and 7.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{7, 5, 6, 11, 8, 9, 4, 3, 2, 10, 1}));
}

} // namespace
