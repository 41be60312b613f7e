#include "plan_test_support.h"

#include "model/physical_station.h"
#include "model/station.h"
#include "model/station_model_class.h"

#include "archive/archive_exception.h"

using namespace ModelTest;
using namespace PlanTest;

namespace {

const QUuid vuzezId(QStringLiteral("{800A3FA3-8032-4A85-BB1B-BEC259606A2F}"));

QByteArray stationPart(quint8 deviceType, bool withSize)
{
    QByteArray bytes =
        Bytes().tag(441).u32(3).text(QStringLiteral("Door")).tag(445).u32(2).bytes() +
        pointF(4, 5) +
        Bytes().tag(450).text(QStringLiteral("Panel")).uuid(vuzezId).u8(deviceType).bytes();
    if (withSize)
        bytes += intPair(1024, 768);
    return bytes + Bytes().u32(0x0000ABCD).u64(quint64(-5)).bytes();
}

} // namespace

TEST(StationModelTest, DefaultsAndScreenSizeByVersion)
{
    const StationModel empty;
    EXPECT_TRUE(empty.name.isEmpty());
    EXPECT_TRUE(empty.id.isNull());
    EXPECT_EQ(empty.deviceType, 255);
    EXPECT_EQ(empty.screenSize, QSize(-1, -1));

    const QByteArray stored =
        Bytes().tag(450).text(QStringLiteral("Vuzez 8")).uuid(vuzezId).u8(0).bytes() +
        intPair(1024, 768);
    StationModel current;
    EXPECT_TRUE(readBytes(stored, 388, [&](InStream& in) { Archive::readValue(in, current); }));
    EXPECT_EQ(current, StationModel(QStringLiteral("Vuzez 8"), vuzezId, 0, QSize(1024, 768)));
    StationModel old;
    EXPECT_TRUE(readBytes(stored.left(stored.size() - 8), 387,
                          [&](InStream& in) { Archive::readValue(in, old); }));
    EXPECT_EQ(old.screenSize, QSize(800, 480));
    EXPECT_EQ(old.name, QStringLiteral("Vuzez 8"));
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, current); }), stored);
}

TEST(StationTest, StationPartStreamsTheSameAtEveryVersion)
{
    Station station;
    EXPECT_EQ(station.typeCode(), 451);
    EXPECT_EQ(getArrayIdForType<Station>(), 50u);
    EXPECT_EQ(station.reservedId(), 0xFFFFFFFFu);
    EXPECT_EQ(station.reservedValue(), 0);
    EXPECT_EQ(station.getSpaceLocation().spaceId, 0xFFFFFFFFu);

    EXPECT_TRUE(readBytes(stationPart(0, true), 700, [&](InStream& in) { station.streamIn(in); }));
    EXPECT_EQ(station.userObjectId(), UserObjectId(3, QStringLiteral("Door")));
    EXPECT_EQ(station.getSpaceLocation(), SpaceLocation(2, QPointF(4, 5)));
    EXPECT_EQ(station.getModel(),
              StationModel(QStringLiteral("Panel"), vuzezId, 0, QSize(1024, 768)));
    EXPECT_EQ(station.reservedId(), 0x0000ABCDu);
    EXPECT_EQ(station.reservedValue(), -5);
    EXPECT_EQ(writeBytes([&](OutStream& out) { station.streamOut(out); }), stationPart(0, true));
}

TEST(StationTest, StationHasNoCloneOfItsOwn)
{
    const Station station;
    EXPECT_THROW(std::unique_ptr<Archive::ObjectBase>(station.clone()), Archive::archive_exception);
}

TEST(PhysicalStationTest, FifthValueOnlyForDeviceType103)
{
    const QByteArray four = Bytes().u32(1).i32(-2).u32(3).u32(4).bytes();
    struct Case
    {
        quint8 deviceType;
        QByteArray values;
        std::uint32_t fifth;
    };
    const Case cases[] = {
        {103, four + Bytes().u32(5).bytes(), 5}, {102, four, 0}, {104, four, 0}, {0, four, 0}};
    for (const Case& c : cases) {
        const QByteArray bytes = stationPart(c.deviceType, true) + c.values;
        PhysicalStation station;
        EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { station.streamIn(in); }))
            << int(c.deviceType);
        EXPECT_EQ(station.physicalValue1(), 1u);
        EXPECT_EQ(station.physicalValue2(), -2);
        EXPECT_EQ(station.physicalValue3(), 3u);
        EXPECT_EQ(station.physicalValue4(), 4u);
        EXPECT_EQ(station.physicalValue5(), c.fifth);
        EXPECT_EQ(writeBytes([&](OutStream& out) { station.streamOut(out); }), bytes);
    }
}

TEST(PhysicalStationTest, DefaultsAndCloneCopyEveryField)
{
    PhysicalStation station;
    EXPECT_EQ(station.typeCode(), 455);
    EXPECT_EQ(station.physicalValue1(), 0xFFFFFFFFu);
    EXPECT_EQ(station.physicalValue2(), 500);
    EXPECT_EQ(station.physicalValue3(), 0u);
    EXPECT_EQ(station.physicalValue4(), 0xFFFFFFFFu);
    EXPECT_EQ(station.physicalValue5(), 0u);

    station.setUserObjectId(UserObjectId(8, QStringLiteral("Panel 8")));
    station.setSpaceLocation(SpaceLocation(1, QPointF(2, 3)));
    station.setModel(StationModel(QStringLiteral("Keypad"), QUuid::createUuid(), 103, QSize()));
    station.setReservedId(77);
    station.setReservedValue(-1234567890123ll);
    station.setPhysicalValue1(11);
    station.setPhysicalValue2(-12);
    station.setPhysicalValue3(13);
    station.setPhysicalValue4(14);
    station.setPhysicalValue5(15);
    station.id = 4;
    for (const auto& copy : {objectRoundTrip(station), textRoundTrip(station),
                             std::unique_ptr<PhysicalStation>(station.clone())}) {
        EXPECT_EQ(copy->userObjectId(), station.userObjectId());
        EXPECT_EQ(copy->getSpaceLocation(), station.getSpaceLocation());
        EXPECT_EQ(copy->getModel(), station.getModel());
        EXPECT_EQ(copy->reservedId(), 77u);
        EXPECT_EQ(copy->reservedValue(), -1234567890123ll);
        EXPECT_EQ(copy->physicalValue1(), 11u);
        EXPECT_EQ(copy->physicalValue2(), -12);
        EXPECT_EQ(copy->physicalValue3(), 13u);
        EXPECT_EQ(copy->physicalValue4(), 14u);
        EXPECT_EQ(copy->physicalValue5(), 15u);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
}

TEST(StationModelClassTest, StreamsNothing)
{
    EXPECT_EQ(writeBytes([](OutStream& out) { Archive::writeValue(out, StationModelClass()); }),
              Bytes().tag(449).bytes());
}

class StationDatabaseTest : public PlanTest::PlanDatabaseTest
{
};

TEST_F(StationDatabaseTest, DisplayNames)
{
    PhysicalStation unnamed;
    unnamed.setUserObjectId(UserObjectId(3, QString()));
    unnamed.setModel(StationModel(QStringLiteral("Vuzez 8"), vuzezId, 0, QSize(1024, 768)));
    PhysicalStation named;
    named.setUserObjectId(UserObjectId(12, QStringLiteral("Reception")));
    addAs(unnamed, 1);
    addAs(named, 2);

    bool defaulted = false;
    EXPECT_EQ(stationDisplayName(1, false, &defaulted), QStringLiteral("Vuzez 8 3"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(stationDisplayName(1, true, nullptr), QStringLiteral("3: Vuzez 8 3"));
    EXPECT_EQ(stationDisplayName(2, false, &defaulted), QStringLiteral("Reception"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(stationDisplayName(2, true, &defaulted), QStringLiteral("12: Reception"));

    for (std::uint32_t missing : {7u, 0xFFFFFFFFu}) {
        bool untouched = true;
        EXPECT_EQ(stationDisplayName(missing, true, &untouched), QString());
        EXPECT_TRUE(untouched);
        untouched = false;
        EXPECT_EQ(stationDisplayName(missing, false, &untouched), QString());
        EXPECT_FALSE(untouched);
    }
}
