#include "fixture_library/kinet_power_supply_model.h"

#include "operations/device_operations_fixture.h"
#include "operations/kinet_power_supply_operations.h"

#include "model/kinet_power_supply.h"
#include "model/universe.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

using DeviceOperationsTest::DeviceDatabaseTest;

// Records what the hooks receive and takes only address edits, as the application's model does.
class RoutingModel : public KinetPowerSupplyModel
{
public:
    using KinetPowerSupplyModel::KinetPowerSupplyModel;

    bool setPowerSupplyAddress(const QModelIndex& index, std::uint32_t address) override
    {
        calls.push_back(QStringLiteral("address %1 %2")
                            .arg(index.data(ArchiveObjectModel::ObjectIdRole).toUInt())
                            .arg(address));
        return true;
    }

    std::vector<QString> calls;
};

class KinetPowerSupplyModelTest : public DeviceDatabaseTest
{
protected:
    std::uint32_t createSupply(const QString& name, std::uint32_t ports, std::uint32_t address)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = PendaxOperations::createKinetPowerSupply(
                KinetPowerSupplyType(QStringLiteral("PDS-480"), ports, 2, true), name, address, 0);
        });
        return id;
    }

    // The array's change from `before` to the committed state of the ids.
    template <class T>
    Archive::ArrayChangeSignal changeOf(const std::map<std::uint32_t, ObjectSlot>& before)
    {
        auto changes = std::make_shared<Archive::ArrayObjectChanges>();
        for (const auto& entry : before) {
            const auto now = Archive::findObject<T>(entry.first);
            changes->insert({entry.first, now ? now.slot() : ObjectSlot(), entry.second});
        }
        return Archive::ArrayChangeSignal(dbId, getArrayIdForType<T>(), changes);
    }

    template <class T> static ObjectSlot slotOf(std::uint32_t id)
    {
        const auto object = Archive::findObject<T>(id);
        return object ? object.slot() : ObjectSlot();
    }

    static bitvector useOf(const QModelIndex& index)
    {
        return index.data(KinetPowerSupplyModel::ControllerUseRole).value<bitvector>();
    }

    std::map<std::uint32_t, QString> names;
    ArchiveObjectModel::NameOf nameOf = [this](unsigned id) {
        const auto found = names.find(id);
        return found == names.end() ? QString() : found->second;
    };
};

} // namespace

TEST_F(KinetPowerSupplyModelTest, ColumnsHeadersRolesAndFlags)
{
    const std::uint32_t north = createSupply(QStringLiteral("North"), 2, 0xC0A80A14u);
    const std::uint32_t south = createSupply(QStringLiteral("South"), 2, 0x0A000001u);
    names[north] = QStringLiteral("PS1 North");
    KinetPowerSupplyModel model(nameOf);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.reset();
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 4);

    const QStringList headers = {"Number", "Type", "Name", "IP Address"};
    for (int section = 0; section < 4; ++section)
        EXPECT_EQ(model.headerData(section, Qt::Horizontal).toString(), headers[section]);
    EXPECT_FALSE(model.headerData(4, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    const QModelIndex row = model.indexForPowerSupply(north);
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.column(), 0);
    const KinetPowerSupplyMapperInterface& mapper = model;
    EXPECT_EQ(mapper.indexForPowerSupply(south).row(), model.indexForPowerSupply(south).row());
    EXPECT_FALSE(model.indexForPowerSupply(999).isValid());

    const int r = row.row();
    EXPECT_EQ(model.index(r, 0).data().toUInt(), 1u);
    EXPECT_EQ(model.index(r, 1).data().toString(), "PDS-480");
    EXPECT_EQ(model.index(r, 2).data().toString(), "PS1 North");
    EXPECT_EQ(model.index(r, 3).data().toString(), "192.168.10.20");
    EXPECT_EQ(model.index(r, 3).data(Qt::EditRole).toUInt(), 0xC0A80A14u);
    EXPECT_EQ(model.index(r, 3).data(KinetPowerSupplyModel::SortRole).toUInt(), 0xC0A80A14u);
    EXPECT_EQ(model.index(r, 2).data(KinetPowerSupplyModel::SortRole).toString(), "PS1 North");
    // Without a display name role 258 of the name column falls back to the type name.
    const int s = model.indexForPowerSupply(south).row();
    EXPECT_EQ(model.index(s, 2).data().toString(), "");
    EXPECT_EQ(model.index(s, 2).data(KinetPowerSupplyModel::SortRole).toString(), "PDS-480");
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(model.index(r, column).data(257).toUInt(), north);
        EXPECT_EQ(int(model.flags(model.index(r, column))), 0x23);
    }
    EXPECT_EQ(int(model.flags(QModelIndex())), 0);
    EXPECT_FALSE(model.index(r, 0).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.index(5, 0).data().isValid());
}

TEST_F(KinetPowerSupplyModelTest, BaseEditsRefuseAndSubclassHooksAreRouted)
{
    const std::uint32_t id = createSupply(QStringLiteral("North"), 2, 0x0A000001u);
    {
        KinetPowerSupplyModel model(nameOf);
        model.reset();
        for (int column = 0; column < 5; ++column)
            EXPECT_FALSE(model.setData(model.index(0, column), QVariant(7u), Qt::EditRole));
        EXPECT_EQ(Archive::findObject<KinetPowerSupply>(id)->ipAddress(), 0x0A000001u);
    }
    RoutingModel model(nameOf);
    model.reset();
    EXPECT_FALSE(model.setData(model.index(0, 3), QVariant(0x0A000002u), Qt::DisplayRole));
    EXPECT_TRUE(model.setData(model.index(0, 3), QVariant(0x0A000002u), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(0, 2), QStringLiteral("x"), Qt::EditRole));
    ASSERT_EQ(model.calls.size(), 1u);
    EXPECT_EQ(model.calls[0], QStringLiteral("address %1 %2").arg(id).arg(0x0A000002u));
}

TEST_F(KinetPowerSupplyModelTest, ControllerUseHasTheBitsOfTheUniversesControllers)
{
    const std::uint32_t id = createSupply(QStringLiteral("North"), 4, 0x0A000001u);
    const std::uint32_t idle = createSupply(QStringLiteral("Idle"), 2, 0x0A000002u);
    addUniverse(2, UniverseAddress(OutputDriverType::Kinet, id, 0));
    addUniverse(5, UniverseAddress(OutputDriverType::Kinet, id, 1));
    // Ids beyond the 40 bits, and "no controller", set nothing and write nothing beyond them.
    addUniverse(40, UniverseAddress(OutputDriverType::Kinet, id, 2));
    addUniverse(0xFFFFFFFFu, UniverseAddress(OutputDriverType::Kinet, id, 3));
    KinetPowerSupplyModel model(nameOf);
    model.reset();
    const bitvector use = useOf(model.indexForPowerSupply(id));
    ASSERT_EQ(use.size(), 40u);
    EXPECT_EQ(use.count(), 2u);
    EXPECT_TRUE(use.test(2));
    EXPECT_TRUE(use.test(5));
    EXPECT_EQ(QMetaType::typeName(model.indexForPowerSupply(id)
                                      .data(KinetPowerSupplyModel::ControllerUseRole)
                                      .userType()),
              QByteArray("bitvector"));
    EXPECT_EQ(model.controllerUse(idle), nullptr);
    EXPECT_FALSE(
        model.indexForPowerSupply(idle).data(KinetPowerSupplyModel::ControllerUseRole).isValid());
}

TEST_F(KinetPowerSupplyModelTest, SupplyChangesAddAndRemoveRowsWithTheirUse)
{
    const std::uint32_t first = createSupply(QStringLiteral("First"), 2, 0x0A000001u);
    KinetPowerSupplyModel model(nameOf);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.reset();

    std::map<std::uint32_t, ObjectSlot> before;
    const std::uint32_t second = createSupply(QStringLiteral("Second"), 2, 0x0A000002u);
    addUniverse(7, UniverseAddress(OutputDriverType::Kinet, second, 1));
    before[second] = ObjectSlot();
    names[second] = QStringLiteral("Named second");
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.onKinetPowerSupplyArrayChanged(changeOf<KinetPowerSupply>(before));
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 2).data().toString(), "Named second");
    ASSERT_NE(model.controllerUse(second), nullptr);
    EXPECT_TRUE(model.controllerUse(second)->test(7));

    before.clear();
    before[first] = slotOf<KinetPowerSupply>(first);
    edit([&] { PendaxOperations::removeKinetPowerSupply(first); });
    model.onKinetPowerSupplyArrayChanged(changeOf<KinetPowerSupply>(before));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.indexForPowerSupply(first).isValid());
    EXPECT_EQ(model.controllerUse(first), nullptr);

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    // The use stays until rebuilt.
    EXPECT_NE(model.controllerUse(second), nullptr);
}

TEST_F(KinetPowerSupplyModelTest, MovingAKinetUniverseRefreshesTheSupplyRows)
{
    const std::uint32_t id = createSupply(QStringLiteral("North"), 2, 0x0A000001u);
    const std::uint32_t universe = addUniverse(2, UniverseAddress(OutputDriverType::Kinet, id, 0));
    KinetPowerSupplyModel model(nameOf);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.reset();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    std::map<std::uint32_t, ObjectSlot> before{{universe, slotOf<Universe>(universe)}};
    edit([&] { Archive::ObjectPtr<Universe>::edit(universe)->setControllerId(9); });
    model.onUniverseArrayChanged(changeOf<Universe>(before));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(0, 3));
    EXPECT_TRUE(model.controllerUse(id)->test(9));
    EXPECT_FALSE(model.controllerUse(id)->test(2));

    // A new KiNET universe is not looked at until the next fill.
    const std::uint32_t added = addUniverse(4, UniverseAddress(OutputDriverType::Kinet, id, 1));
    model.onUniverseArrayChanged(changeOf<Universe>({{added, ObjectSlot()}}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(model.controllerUse(id)->test(4));
    model.reset();
    EXPECT_TRUE(model.controllerUse(id)->test(4));
}
