// The RDM devices of one universe over a recording communication object and a small library:
// columns and headers, the clash of overlapping ranges and its clearing after a move, unknown
// types, one identified device at a time, the refused addresses and personalities, the patch
// plan, and bad device records.
#include "item_model_engine_test.h"

#include "models/rdm_device_model.h"

#include "protocols/rdm_universe_comms_interface.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QColor>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records every request as text and answers address and personality changes at once, as the
// controller connections do.
class RecordingComms : public RdmUniverseCommsInterface
{
public:
    bool identify(const Rdm::DeviceId& uid, bool on) override
    {
        sent << QStringLiteral("identify %1 %2").arg(uid.device).arg(on ? "on" : "off");
        return true;
    }
    bool setStartAddress(const Rdm::DeviceId& uid, unsigned address) override
    {
        sent << QStringLiteral("address %1 %2").arg(uid.device).arg(address);
        emit deviceStartAddressChanged(uid, address + 1);
        return true;
    }
    bool setPersonality(const Rdm::DeviceId& uid, unsigned personality) override
    {
        sent << QStringLiteral("personality %1 %2").arg(uid.device).arg(personality);
        emit devicePersonalityChanged(uid, personality);
        return true;
    }
    QString personalityDescription(const Rdm::DeviceVariant&, unsigned personality) const override
    {
        return QStringLiteral("Mode %1").arg(personality);
    }
    QString modelDescription(const Rdm::DeviceVariant&) const override { return QString(); }

    QStringList sent;
};

Rdm::DeviceInfo device(std::uint32_t id, std::uint16_t start, std::uint16_t footprint,
                       std::uint16_t model = 1, std::uint8_t personality = 1)
{
    Rdm::DeviceInfo info;
    info.uid.manufacturer = 0x1234;
    info.uid.device = id;
    info.model = model;
    info.personality = personality;
    info.personalityCount = 3;
    info.footprint = footprint;
    info.startAddress = start;
    return info;
}

FixtureModel libraryModel(std::uint16_t model, const std::vector<PatchPointData>& points,
                          RdmKey rdm)
{
    FixtureModel fixture;
    fixture.spec().key = FixtureModelKey(5, model, 0);
    fixture.spec().name = QStringLiteral("Par %1").arg(model);
    fixture.spec().uuid = QUuid::createUuid();
    fixture.spec().rdmKeys = {rdm};
    FixtureModelElement element;
    element.patchPoints = points;
    fixture.setElements({element});
    return fixture;
}

class RdmDeviceModelTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        activateWatched();
        QByteArray table("Generic = 0\nAcme = 5\n");
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        library.loadManufacturers(&buffer);
        // Model 1: one patch point of 10 channels; model 2: two patch points.
        library.addModel(libraryModel(1, {PatchPointData(0, 10)}, RdmKey(0x1234, 1, 1)),
                         FixtureLibraryTypes::BuiltIn, QString());
        library.addModel(
            libraryModel(2, {PatchPointData(0, 4), PatchPointData(1, 6)}, RdmKey(0x1234, 2, 1)),
            FixtureLibraryTypes::BuiltIn, QString());
        RdmUniverseCommsInterface::setFactory([this](QObject&) {
            held = std::make_shared<RecordingComms>();
            comms = held.get();
            return std::shared_ptr<RdmUniverseCommsInterface>(held);
        });
        model = std::make_unique<RdmDeviceModel>(Rdm::UniverseKey{1, 0}, library, nodes);
    }
    void TearDown() override
    {
        model.reset();
        RdmUniverseCommsInterface::setFactory({});
        ItemModelEngineTest::TearDown();
    }

    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model->index(row, column).data(role);
    }

    FixtureLibrary library{QString(), QString(), QString()};
    QObject nodes;
    // The test's reference keeps the log readable after the model is gone.
    std::shared_ptr<RecordingComms> held;
    RecordingComms* comms = nullptr;
    std::unique_ptr<RdmDeviceModel> model;
};

TEST_F(RdmDeviceModelTest, HeadersAndTexts)
{
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Identify", "Device", "Fixture", "Manufacturer", "Model",
                                    "Personality", "Type", "Footprint", "Start Address", "Flags"}));

    Rdm::DeviceInfo info = device(0xAB, 1, 10);
    info.uid.subDevice = 3;
    info.flags = 0x1 | 0x2 | 0x8;
    model->addDevice(info);
    Rdm::DeviceInfo stranger = device(0xCD, 600, 10, 77);
    stranger.uid.manufacturer = 0x00AF;
    model->addDevice(stranger);

    EXPECT_EQ(cell(0, 1).toString(), QStringLiteral("000000ab:3"));
    EXPECT_EQ(cell(0, 1, 259).toULongLong(), 3u + 0xABu * 65536u);
    EXPECT_EQ(cell(0, 3).toString(), QStringLiteral("Acme"));
    EXPECT_EQ(cell(0, 4).toString(), QStringLiteral("0x0001"));
    EXPECT_EQ(cell(0, 5).toString(), QStringLiteral("Mode 1"));
    EXPECT_EQ(cell(0, 6).toString(), QStringLiteral("Par 1"));
    EXPECT_EQ(cell(0, 9).toString(), QStringLiteral("Proxy, Sub devices, Proxied"));
    EXPECT_EQ(cell(0, 2, 258).toInt(), -1);
    EXPECT_EQ(cell(1, 3).toString(), QStringLiteral("Unknown (id: 0x00af)"));
    EXPECT_EQ(cell(1, 4).toString(), QStringLiteral("0x004d"));
    // No start address: "-", no channels and no clash.
    EXPECT_EQ(cell(1, 8).toString(), QStringLiteral("-"));
    EXPECT_FALSE(model->hasAddressClash(stranger));
}

TEST_F(RdmDeviceModelTest, OverlappingRangesClashUntilOneMoves)
{
    model->addDevice(device(1, 1, 10));
    model->addDevice(device(2, 10, 10));
    model->addDevice(device(3, 100, 10));
    const QString clash =
        QStringLiteral("The device's address clashes with another discovered device.");
    EXPECT_EQ(cell(0, 8, Qt::ToolTipRole).toString(), clash);
    EXPECT_EQ(cell(1, 8, Qt::ToolTipRole).toString(), clash);
    EXPECT_EQ(cell(1, 8, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(cell(2, 8, Qt::ToolTipRole).isValid());

    ASSERT_TRUE(model->setData(model->index(1, 8), 11u));
    EXPECT_EQ(comms->sent.last(), QStringLiteral("address 2 10"));
    EXPECT_EQ(cell(1, 8).toString(), QStringLiteral("11"));
    EXPECT_FALSE(cell(0, 8, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(cell(1, 8, Qt::ToolTipRole).isValid());
}

TEST_F(RdmDeviceModelTest, RefusedAddressesAndPersonalitiesSendNothing)
{
    model->addDevice(device(1, 5, 10));
    struct Case
    {
        int column;
        QVariant value;
    };
    RdmPersonality same{1, 3, {}}, zero{0, 3, {}}, tooHigh{4, 3, {}};
    const Case cases[] = {{8, 5u},
                          {8, 0u},
                          {8, 513u},
                          {8, QStringLiteral("x")},
                          {5, QVariant::fromValue(same)},
                          {5, QVariant::fromValue(zero)},
                          {5, QVariant::fromValue(tooHigh)},
                          {5, 2}};
    for (const Case& c : cases)
        EXPECT_FALSE(model->setData(model->index(0, c.column), c.value)) << c.column;
    EXPECT_TRUE(comms->sent.isEmpty()) << comms->sent.join(", ").toStdString();

    RdmPersonality second{2, 3, {}};
    EXPECT_TRUE(model->setData(model->index(0, 5), QVariant::fromValue(second)));
    EXPECT_EQ(cell(0, 5).toString(), QStringLiteral("Mode 2"));
    EXPECT_EQ(cell(0, 5, Qt::EditRole).value<RdmPersonality>().descriptions.size(), 3);
    EXPECT_TRUE(model->flags(model->index(0, 5)).testFlag(Qt::ItemIsEditable));
}

TEST_F(RdmDeviceModelTest, UnknownTypeIsRedAndEditable)
{
    model->addDevice(device(1, 1, 10, 9));
    EXPECT_EQ(cell(0, 6).toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(cell(0, 6, Qt::ToolTipRole).toString(),
              QStringLiteral("The device's type is unknown."));
    EXPECT_EQ(cell(0, 6, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(model->flags(model->index(0, 6)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model->hasProblems());

    // Choosing the matching type clears the problem; the same key again changes nothing.
    ASSERT_TRUE(model->setData(model->index(0, 6), QVariant::fromValue(FixtureModelKey(5, 1, 0))));
    EXPECT_FALSE(model->setData(model->index(0, 6), QVariant::fromValue(FixtureModelKey(5, 1, 0))));
    EXPECT_FALSE(model->hasProblems());
    EXPECT_EQ(model->countDevicesWithOtherType(RdmKey(0x1234, 9, 1), FixtureModelKey(5, 1, 0)), 0);

    model->addDevice(device(2, 50, 4, 1));
    EXPECT_EQ(cell(1, 6, Qt::ToolTipRole).toString(),
              QStringLiteral("The device's footprint doesn't match the footprint of Par 1."));
    EXPECT_FALSE(model->flags(model->index(1, 6)).testFlag(Qt::ItemIsEditable));
}

TEST_F(RdmDeviceModelTest, OneDeviceIdentifiedAtATime)
{
    model->addDevice(device(1, 1, 10));
    model->addDevice(device(2, 20, 10));
    EXPECT_FALSE(model->setData(model->index(0, 0), true));
    EXPECT_FALSE(model->setData(model->index(1, 0), true));
    EXPECT_EQ(cell(0, 0).toString(), QString());
    EXPECT_EQ(cell(1, 0).toString(), QStringLiteral("Yes"));
    model->setIdentify(device(2, 0, 0).uid, true);
    EXPECT_EQ(comms->sent, (QStringList{"identify 1 on", "identify 1 off", "identify 2 on"}));
    model->clear();
    EXPECT_EQ(comms->sent.last(), QStringLiteral("identify 2 off"));
    model->addDevice(device(3, 1, 10));
    model->setIdentify(device(3, 0, 0).uid, true);
    model.reset();
    EXPECT_EQ(comms->sent.last(), QStringLiteral("identify 3 off"));
}

TEST_F(RdmDeviceModelTest, PatchPlanLeavesOutProblemsAndSeveralParameters)
{
    model->addDevice(device(1, 1, 10, 1));
    model->addDevice(device(2, 11, 10, 2));
    model->addDevice(device(3, 21, 10, 9));
    // Model 2 has two patch points: its footprint for parameter 256 is 0, a mismatch anyway;
    // choosing it for the unknown device keeps it out of the plan.
    model->setChosenType(2, FixtureModelKey(5, 2, 0));
    const ProposedPatch::PatchRecordContainer plan = model->patchPlan();
    ASSERT_EQ(plan.entries().size(), 1u);
    EXPECT_EQ(plan.entries().front().address, 0);
    EXPECT_EQ(plan.entries().front().channelCount, 10);
    RdmDeviceModel::DeviceRow clean;
    RdmDeviceModel::DeviceType several{FixtureModelKey(5, 2, 0), true, QString(), 256, 10};
    ProposedPatch::PatchRecordContainer other;
    EXPECT_FALSE(RdmDeviceModel::addToPatchPlan(other, device(4, 1, 10), clean, several));
}

TEST_F(RdmDeviceModelTest, BadDeviceRecordsAreHarmless)
{
    Rdm::DeviceInfo wide = device(1, 1, 65535);
    wide.personalityCount = 0;
    model->addDevice(wide);
    model->addDevice(device(2, 0, 0));
    model->addDevice(device(3, 512, 10));
    EXPECT_FALSE(cell(0, 7).isValid());
    EXPECT_EQ(cell(0, 7, Qt::EditRole).toUInt(), 65535u);
    EXPECT_FALSE(model->flags(model->index(0, 5)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model->hasAddressClash(device(3, 512, 10)));
    EXPECT_FALSE(model->hasAddressClash(device(2, 0, 0)));
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(RdmDeviceModelTest, BoundFixtureOfAnotherTypeIsAMismatch)
{
    edit([] {
        auto type = Archive::ObjectPtr<FixtureModel>::create(
            libraryModel(7, {PatchPointData(0, 10)}, RdmKey()));
        type->spec().name = QStringLiteral("Spot");
        Archive::ObjectId typeId = Archive::INVALID_OBJECT;
        Archive::addObject(34, typeId, type);
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        fixture->setUserId(UserObjectId(1, QStringLiteral("Left")));
        fixture->setFixtureModelId(typeId);
        Archive::ObjectId fixtureId = 40;
        Archive::addObject(2, fixtureId, fixture);
        UsageTracker::setFixtureKey(device(1, 1, 10).uid.toFixtureUid(), 40);
    });
    model->addDevice(device(1, 1, 10));
    EXPECT_EQ(cell(0, 2, 258).toInt(), 40);
    EXPECT_EQ(cell(0, 6).toString(), QStringLiteral("Spot"));
    EXPECT_TRUE(cell(0, 6, Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("The device's type doesn't match ")));
    EXPECT_TRUE(cell(0, 6, Qt::ToolTipRole).toString().contains(QStringLiteral("Left")));
    EXPECT_EQ(model->patchPlan().entries().size(), 0u);
    model->dropMismatchedFixtures();
    EXPECT_EQ(cell(0, 2, 258).toInt(), -1);
    EXPECT_FALSE(model->hasProblems());
}

TEST(RdmUniverseCommsInterfaceTest, WithoutFactoryTheObjectIsInert)
{
    QObject nodes;
    const auto comms = RdmUniverseCommsInterface::create(nodes);
    QSignalSpy moved(comms.get(), &RdmUniverseCommsInterface::deviceStartAddressChanged);
    EXPECT_FALSE(comms->identify(Rdm::DeviceId(), true));
    EXPECT_FALSE(comms->setStartAddress(Rdm::DeviceId(), 4));
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(comms->personalityDescription(Rdm::DeviceVariant(), 1), QStringLiteral("Unknown"));
}

} // namespace
