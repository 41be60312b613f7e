// The universe model's rows, columns and roles, its sort key, what it repaints on patch and
// universe changes, its fallbacks for missing objects; and the protocol and universe texts.
#include "patch_project.h"

#include "output/universe_display_texts.h"
#include "output/universe_model.h"
#include "output/universe_sort_element.h"

#include "model/kinet_power_supply.h"
#include "model/remote_device.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>

using PatchTest::PatchProjectTest;

class UniverseModelTest : public PatchProjectTest
{
protected:
    Archive::ObjectId addSupply(std::uint32_t number, const QString& name)
    {
        auto supply = Archive::ObjectPtr<KinetPowerSupply>::create();
        supply->setUserId(UserObjectId(number, name));
        return addCommitted(supply);
    }
    Archive::ObjectId addDevice(std::uint8_t type, std::uint8_t number, const QString& name)
    {
        auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
        device->setName(name);
        return addCommitted(device);
    }
    QVariant at(const UniverseModel& model, Archive::ObjectId universe, int role, int column = 0)
    {
        return model.data(model.index(model.rowForObjectId(universe), column), role);
    }
};

TEST_F(UniverseModelTest, ArtNetAndKinetRows)
{
    addController(7, 0);
    const auto artNet = addUniverse(0, {OutputDriverType::ArtNet, 0x123});
    const auto supply = addSupply(4, QStringLiteral("Stage"));
    const auto kinet = addUniverse(0, {OutputDriverType::Kinet, supply, 2});
    activate();
    UniverseModel model(&cache(), 0);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.activateProject();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(at(model, artNet, Qt::DisplayRole).toString(), QStringLiteral("291"));
    EXPECT_EQ(at(model, artNet, Qt::DisplayRole, 1).toString(), QStringLiteral("1/2/3 (291)"));
    EXPECT_EQ(at(model, artNet, UniverseModel::ArtNetNetRole), QVariant(int(1)));
    EXPECT_EQ(at(model, artNet, UniverseModel::ArtNetSubNetRole), QVariant(int(0x12)));
    EXPECT_EQ(at(model, artNet, UniverseModel::UniverseDeviceRole),
              QVariant::fromValue<std::uint32_t>(0xFFFFFFFFu));
    EXPECT_EQ(at(model, artNet, UniverseModel::UniverseControllerRole),
              QVariant::fromValue<std::uint32_t>(0));
    EXPECT_EQ(at(model, artNet, UniverseModel::UniverseProtocolRole).value<OutputDriverType>(),
              OutputDriverType::ArtNet);
    EXPECT_EQ(at(model, kinet, UniverseModel::UniverseNumberRole), QVariant(int(3)));
    EXPECT_EQ(at(model, kinet, UniverseModel::UniverseAddressRole),
              QVariant::fromValue<std::uint32_t>((4u << 8) | 2u));
    EXPECT_EQ(at(model, kinet, UniverseModel::UniverseDeviceRole),
              QVariant::fromValue<std::uint32_t>(supply));
    EXPECT_EQ(at(model, kinet, Qt::DisplayRole).toString(), QStringLiteral("4: Stage (port 3)"));
    EXPECT_EQ(at(model, kinet, UniverseModel::ArtNetNetRole),
              QVariant::fromValue<std::uint32_t>(0xFFFFFFFFu));
    EXPECT_EQ(model.roleNames().value(ArchiveObjectModel::ObjectIdRole), QByteArray("objectId"));
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::DisplayRole).isValid());
    model.deactivateProject();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(UniverseModelTest, UnnamedUniversesSortByNumberBeforeDevicePortsByName)
{
    addController(7, 0);
    const auto beta = addDevice(114, 1, QStringLiteral("Beta"));
    const auto alpha = addDevice(114, 2, QStringLiteral("Alpha"));
    const std::vector<Archive::ObjectId> ids = {
        addUniverse(0, {OutputDriverType::MuvDmx, beta}), addUniverse(0, dmx(5)),
        addUniverse(0, {OutputDriverType::MuvDmx, alpha}), addUniverse(0, dmx(0))};
    activate();
    UniverseModel model(&cache(), 0);
    model.activateProject();
    std::vector<Archive::ObjectId> sorted = ids;
    std::stable_sort(sorted.begin(), sorted.end(), [&](Archive::ObjectId a, Archive::ObjectId b) {
        return at(model, a, UniverseModel::UniverseSortRole) <
               at(model, b, UniverseModel::UniverseSortRole);
    });
    EXPECT_EQ(sorted, (std::vector<Archive::ObjectId>{ids[3], ids[1], ids[2], ids[0]}));
    EXPECT_EQ(at(model, ids[2], UniverseModel::UniverseAddressRole), QVariant(int(114 << 8 | 2)));
    EXPECT_EQ(at(model, ids[2], Qt::DisplayRole).toString(), QStringLiteral("Alpha"));
}

TEST_F(UniverseModelTest, SortElementOrder)
{
    const UniverseSortElement unnamed1{QString(), 1};
    const UniverseSortElement unnamed2{QString(), 2};
    const UniverseSortElement a{QStringLiteral("A"), 9};
    const UniverseSortElement b{QStringLiteral("B"), 0};
    EXPECT_TRUE(unnamed1 < unnamed2);
    EXPECT_FALSE(unnamed2 < unnamed1);
    EXPECT_TRUE(unnamed2 < a);
    EXPECT_FALSE(a < unnamed1);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(a == (UniverseSortElement{QStringLiteral("A"), 8}));
    UniverseSortElement::registerMetaType();
    EXPECT_NE(QMetaType::type("UniverseSortElement"), int(QMetaType::UnknownType));
    // Registered comparators order variants the same way.
    EXPECT_TRUE(QVariant::fromValue(unnamed2) < QVariant::fromValue(a));
    EXPECT_FALSE(QVariant::fromValue(b) < QVariant::fromValue(a));
    EXPECT_TRUE(QVariant::fromValue(a) == QVariant::fromValue(UniverseSortElement{a}));
}

TEST_F(UniverseModelTest, PatchChangesRepaintTheUsedChannelsOnly)
{
    addController(7, 0);
    const auto model3 = addPlainModel(1, 3);
    const auto fixture = addFixture(model3);
    const auto first = addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 3)});
    addUniverse(0, dmx(1));
    activate();
    UniverseModel model(&cache(), 0);
    model.activateProject();
    EXPECT_EQ(at(model, first, UniverseModel::UniverseUsedChannelsRole),
              QVariant::fromValue<std::uint32_t>(3));
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    cache().onUniverseArrayChanged(editUniverse(first, [&](Universe& u) {
        u.removePatchRecord(PatchRecord(fixture.elements[0], 0, 0, 3));
    }));
    cache().flushChanges();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toModelIndex(), model.index(0, 0));
    EXPECT_EQ(spy.at(0).at(1).toModelIndex(), model.index(1, 0));
    EXPECT_EQ(spy.at(0).at(2).value<QVector<int>>(),
              QVector<int>{UniverseModel::UniverseUsedChannelsRole});
    EXPECT_EQ(at(model, first, UniverseModel::UniverseUsedChannelsRole),
              QVariant::fromValue<std::uint32_t>(0));
}

TEST_F(UniverseModelTest, OnlyChangesOfWhatARowShowsAreAnnounced)
{
    addController(7, 0);
    const auto sacn = addUniverse(0, {OutputDriverType::Sacn, 4});
    activate();
    UniverseModel model(&cache(), 0);
    model.activateProject();
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    model.onUniverseArrayChanged(editUniverse(sacn, [](Universe& u) { u.setPriority(150); }));
    EXPECT_EQ(spy.count(), 0);
    model.onUniverseArrayChanged(editUniverse(sacn, [](Universe& u) {
        u.setAddress({OutputDriverType::Sacn, 9});
    }));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(at(model, sacn, Qt::DisplayRole).toString(), QStringLiteral("10"));
    model.onUniverseArrayChanged(removeUniverse(sacn));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(UniverseModelTest, RenamingADeviceRefreshesTheRowsThatNameIt)
{
    addController(7, 0);
    const auto supply = addSupply(1, QStringLiteral("Old"));
    const auto kinet = addUniverse(0, {OutputDriverType::Kinet, supply, 0});
    const auto other = addUniverse(0, dmx(0));
    activate();
    UniverseModel model(&cache(), 0);
    model.activateProject();
    const ObjectSlot before = Archive::ConstObjectPtr<KinetPowerSupply>::find(supply).slot();
    edit([&] {
        Archive::ObjectPtr<KinetPowerSupply>::edit(supply)->setName(QStringLiteral("New"));
    });
    auto changes = std::make_shared<Archive::ArrayObjectChanges>();
    changes->insert(Archive::ArrayObjectChange{
        supply, Archive::ConstObjectPtr<KinetPowerSupply>::find(supply).slot(), before});
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    model.onDeviceArrayChanged(Archive::ArrayChangeSignal(0, 21, changes));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toModelIndex().row(), model.rowForObjectId(kinet));
    EXPECT_EQ(at(model, kinet, Qt::DisplayRole).toString(), QStringLiteral("1: New (port 1)"));
    EXPECT_EQ(at(model, other, Qt::DisplayRole).toString(), QStringLiteral("1"));
}

TEST_F(UniverseModelTest, ARowWhoseUniverseIsGoneGivesTheFallbacks)
{
    addController(7, 0);
    const auto universe = addUniverse(0, dmx(3));
    activate();
    UniverseModel model(&cache(), 0);
    model.activateProject();
    removeUniverse(universe);
    EXPECT_EQ(at(model, universe, UniverseModel::UniverseControllerRole),
              QVariant::fromValue<std::uint32_t>(0xFFFFFFFFu));
    EXPECT_EQ(at(model, universe, UniverseModel::UniverseAddressRole), QVariant(int(0)));
    EXPECT_EQ(at(model, universe, UniverseModel::UniverseProtocolRole), QVariant(int(0)));
    EXPECT_EQ(at(model, universe, UniverseModel::UniverseDeviceRole),
              QVariant::fromValue<std::uint32_t>(0xFFFFFFFFu));
}

class UniverseTextTest : public UniverseModelTest
{
};

TEST_F(UniverseTextTest, ProtocolNames)
{
    struct Case
    {
        std::uint16_t kind;
        std::uint8_t brand;
        const char* text;
    } const cases[] = {{1, 0, "DMX"},       {2, 0, "Dravelink"},      {4, 0, "Art-Net"},
                       {8, 0, "KiNET"},     {16, 1, "sACN (Tarnel)"}, {16, 6, "sACN"},
                       {32, 0, "DVI"},      {64, 0, "MUV DMX"},       {128, 0, "FQW DMX"},
                       {256, 0, "FQW SDI"}, {512, 0, "DALI"},         {1024, 0, "Orlume Dovrel"},
                       {3, 0, "Unknown"}};
    for (const Case& c : cases)
        EXPECT_EQ(outputProtocolName(c.kind, c.brand), QString::fromLatin1(c.text)) << c.kind;
}

TEST_F(UniverseTextTest, UniverseDescriptions)
{
    const auto supply = addSupply(2, QString());
    const auto device = addDevice(114, 3, QString());
    struct Case
    {
        UniverseAddress address;
        const char* full;
        const char* numberOnly;
    } const cases[] = {
        {{OutputDriverType::ArtNet, 0x7FFF}, "Art-Net Net 127 Sub-Net 15 Universe 15", "32767"},
        {{OutputDriverType::ArtNet, 0x0012}, "Art-Net Net 0 Sub-Net 1 Universe 2", "18"},
        {{OutputDriverType::Dmx, 0}, "DMX universe 1", "1"},
        {{OutputDriverType::Sacn, 4}, "sACN universe 5", "5"},
        {{OutputDriverType::Kinet, 0xFFFFFFFFu, 1},
         "No power supply assigned",
         "No power supply assigned"},
        {{OutputDriverType::Kinet, supply, 1}, "2:  (port 2)", "2:  (port 2)"},
        {{OutputDriverType::MuvDmx, 0xFFFFFFFFu},
         "No remote device assigned",
         "No remote device assigned"},
        {{OutputDriverType::MuvDmx, device}, "Remote DMX 3", "Remote DMX 3"},
        {{OutputDriverType::OrlumeDovrel, 0}, "Orlume Dovrel", "Orlume Dovrel"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(universeDescription(c.address, false), QString::fromLatin1(c.full));
        EXPECT_EQ(universeDescription(c.address, true), QString::fromLatin1(c.numberOnly));
    }
    EXPECT_TRUE(universeDisplayName(0xFFFFFFFFu, true).isEmpty());
    EXPECT_TRUE(universeDisplayName(77, false).isEmpty());
}

// Remote-device ports name the device, the port type and the port counted from 1; a device that
// is gone gives no text.
TEST_F(UniverseTextTest, FqwPortDescriptions)
{
    const auto device = addDevice(114, 3, QStringLiteral("Dock"));
    const auto ultra = addDevice(114, 4, QStringLiteral("Wall"));
    edit([&] { Archive::ObjectPtr<RemoteDevice>::edit(ultra)->setSdiFormat(11); });
    struct Case
    {
        UniverseAddress address;
        const char* text;
    } const cases[] = {
        {{OutputDriverType::FqwDmx, device, 0}, "Dock (DMX port 1)"},
        {{OutputDriverType::FqwSdi, device, 1}, "Dock (SDI port 2)"},
        {{OutputDriverType::FqwSdi, ultra, 2}, "Wall (UltraDMX port 3)"},
        {{OutputDriverType::FqwDmx, ultra, 0}, "Wall (DMX port 1)"},
        {{OutputDriverType::FqwDmx, 0xFFFFFFFFu, 0}, "No remote device assigned"},
        {{OutputDriverType::FqwSdi, 999, 0}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(universeDescription(c.address, false), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(universeDescription(c.address, true), QString::fromLatin1(c.text)) << c.text;
    }
}

// Object names are shown as typed: a "%" in them is no place marker of the surrounding text.
TEST_F(UniverseTextTest, NamesWithPercentSignsAreShownAsTyped)
{
    const auto supply = addSupply(3, QStringLiteral("Rack %1"));
    const auto device = addDevice(114, 5, QStringLiteral("Node %1 %2"));
    EXPECT_EQ(universeDescription({OutputDriverType::Kinet, supply, 1}, false),
              QStringLiteral("3: Rack %1 (port 2)"));
    EXPECT_EQ(universeDescription({OutputDriverType::FqwDmx, device, 6}, false),
              QStringLiteral("Node %1 %2 (DMX port 7)"));
    EXPECT_EQ(universeDescription({OutputDriverType::FqwSdi, device, 0}, false),
              QStringLiteral("Node %1 %2 (SDI port 1)"));
}
