#include "model/programming/dmx_recording.h"

#include "model/array_database_fixture.h"
#include "model/model_stream_support.h"
#include "model/universe_address.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

DmxRecording recordingOfUniverses(std::initializer_list<int> universes)
{
    DmxRecording recording;
    DmxRecording::Universes bits(8);
    for (int n : universes)
        bits.set(std::size_t(n));
    recording.setUniverses(bits);
    return recording;
}

// The fields every version holds, in stream order.
Bytes& recordingHead(Bytes& bytes)
{
    DmxRecording::Universes bits(4);
    bits.set(1);
    bits.set(3);
    bytes.text(QStringLiteral("Show")).text(QStringLiteral("note")).uuid(QUuid()).u64(5).u16(6);
    bytes.raw(writeBytes([&](OutStream& out) { out << bits; }));
    bytes.value(double(1.5)).uuid(QUuid()).text(QStringLiteral("a/show.rec"));
    return bytes;
}

} // namespace

TEST(DmxRecording, DefaultsAndTypeCode)
{
    const DmxRecording recording;
    EXPECT_EQ(recording.typeCode(), 621);
    EXPECT_EQ(recording.shortValue(), 0xFFFF);
    EXPECT_EQ(recording.wideValue(), 0u);
    EXPECT_TRUE(recording.universeMap().empty());
    EXPECT_FALSE(recording.hasUniverse(0));
}

TEST(DmxRecording, TargetsOnlyForContainedUniverses)
{
    DmxRecording recording = recordingOfUniverses({1, 3});
    recording.setUniverseTarget(2, 7);
    EXPECT_TRUE(recording.universeMap().empty());
    recording.setUniverseTarget(3, 7);
    EXPECT_EQ(recording.universeTarget(3), 7u);
    EXPECT_EQ(recording.universeTarget(1), Archive::INVALID_OBJECT);
    EXPECT_EQ(recording.recordedUniverseFor(7), 3);
    EXPECT_EQ(recording.recordedUniverseFor(Archive::INVALID_OBJECT), 1);
    EXPECT_EQ(recording.recordedUniverseFor(8), 0xFFFF);
    recording.setUniverseTarget(1000, 7);
    EXPECT_EQ(recording.universeMap().size(), 1u);
    recording.clearUniverseTarget(3);
    EXPECT_EQ(recording.universeTarget(3), Archive::INVALID_OBJECT);
}

TEST(DmxRecording, RemoveUniverseUnmapsEveryRecordedUniverseOnIt)
{
    DmxRecording recording = recordingOfUniverses({1, 3});
    recording.setUniverseTarget(1, 7);
    recording.setUniverseTarget(3, 7);
    EXPECT_TRUE(recording.usesUniverse(7));
    recording.removeUniverse(7);
    EXPECT_TRUE(recording.universeMap().empty());
    EXPECT_FALSE(recording.usesUniverse(7));
}

TEST(DmxRecording, NoUniversesFindNothing)
{
    const DmxRecording recording;
    EXPECT_EQ(recording.recordedUniverseFor(0), 0xFFFF);
    EXPECT_EQ(recording.recordedUniverseFor(Archive::INVALID_OBJECT), 0xFFFF);
}

TEST(DmxRecording, WritesItsFieldsInStreamOrderThenTheMap)
{
    DmxRecording recording = recordingOfUniverses({1, 3});
    recording.setName(QStringLiteral("Show"));
    recording.setSecondText(QStringLiteral("note"));
    recording.setWideValue(5);
    recording.setShortValue(6);
    recording.setRealValue(1.5);
    recording.setFile(QStringLiteral("a/show.rec"));
    recording.setUniverseTarget(3, 9);
    recording.setUniverses([] {
        DmxRecording::Universes bits(4);
        bits.set(1);
        bits.set(3);
        return bits;
    }());
    Bytes expected;
    recordingHead(expected);
    expected.block(Archive::Codes::Map, 1).u16(3).u32(9);
    EXPECT_EQ(writeBytes([&](OutStream& out) { recording.streamOut(out); }), expected.bytes());
}

TEST(DmxRecording, RoundTripAndClone)
{
    DmxRecording recording = recordingOfUniverses({0, 5});
    recording.setName(QStringLiteral("Night"));
    recording.setSecondText(QStringLiteral("x"));
    recording.setWideValue(0x123456789ull);
    recording.setShortValue(3);
    recording.setRealValue(-2.25);
    recording.setIdentifier(QUuid::createUuid());
    recording.setResource(QUuid::createUuid());
    recording.setFile(QStringLiteral("dmx_recordings/night.rec"));
    recording.setUniverseTarget(5, 12);
    recording.id = 4;
    for (const auto& copy : {ModelTest::objectRoundTrip(recording),
                             std::unique_ptr<DmxRecording>(recording.clone())}) {
        EXPECT_EQ(copy->name(), recording.name());
        EXPECT_EQ(copy->secondText(), recording.secondText());
        EXPECT_EQ(copy->wideValue(), recording.wideValue());
        EXPECT_EQ(copy->shortValue(), recording.shortValue());
        EXPECT_EQ(copy->universes(), recording.universes());
        EXPECT_EQ(copy->realValue(), recording.realValue());
        EXPECT_EQ(copy->identifier(), recording.identifier());
        EXPECT_EQ(copy->resource(), recording.resource());
        EXPECT_EQ(copy->file(), recording.file());
        EXPECT_EQ(copy->universeMap(), recording.universeMap());
    }
}

TEST(DmxRecording, OldMapsAreReadAndDropped)
{
    struct Case
    {
        quint16 version;
        int mapKind; // 0 none, 1 pairs, 2 universe addresses, 3 current
    };
    const Case cases[] = {{683, 0}, {684, 1}, {689, 1}, {690, 2}, {700, 2}, {701, 2}, {702, 3}};
    const QByteArray address = writeBytes([](OutStream& out) {
        Archive::writeValue(out, UniverseAddress(OutputDriverType::Dmx, 2));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes bytes;
        recordingHead(bytes);
        if (c.mapKind == 1)
            bytes.block(Archive::Codes::Map, 1).u16(3).tag(Archive::Codes::Pair).u16(1).u16(2);
        else if (c.mapKind == 2)
            bytes.block(Archive::Codes::Map, 1).u16(3).raw(address);
        else if (c.mapKind == 3)
            bytes.block(Archive::Codes::Map, 1).u16(3).u32(7);
        DmxRecording recording;
        EXPECT_TRUE(
            readBytes(bytes.bytes(), c.version, [&](InStream& in) { recording.streamIn(in); }));
        EXPECT_EQ(recording.name(), QStringLiteral("Show"));
        EXPECT_EQ(recording.file(), QStringLiteral("a/show.rec"));
        EXPECT_TRUE(recording.hasUniverse(3));
        EXPECT_EQ(recording.universeTarget(3), c.mapKind == 3 ? 7u : Archive::INVALID_OBJECT);
    }
}

TEST(DmxRecording, TruncatedMapIsAnError)
{
    Bytes bytes;
    recordingHead(bytes);
    bytes.block(Archive::Codes::Map, 100000).u16(3).u32(7);
    DmxRecording recording;
    EXPECT_THROW(readBytes(bytes.bytes(), 738, [&](InStream& in) { recording.streamIn(in); }),
                 std::exception);
}

class DmxRecordingDatabaseTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {55, 0x80000000u, QStringLiteral("dmx_recordings"), 1000}, {-1, 0, QString(), 0}};
        return definitions;
    }
};

TEST_F(DmxRecordingDatabaseTest, DisplayNames)
{
    DmxRecording unnamed;
    unnamed.setFile(QStringLiteral("dmx_recordings/evening.show.rec"));
    add(unnamed, 1);
    DmxRecording named = unnamed;
    named.setName(QStringLiteral("Evening"));
    add(named, 2);

    bool derived = false;
    EXPECT_EQ(recordingDisplayName(1, true, &derived), QStringLiteral("evening.show"));
    EXPECT_TRUE(derived);
    EXPECT_EQ(recordingDisplayName(1, false, &derived), QStringLiteral("evening.show.rec"));
    EXPECT_TRUE(derived);
    EXPECT_EQ(recordingDisplayName(2, true, &derived), QStringLiteral("Evening"));
    EXPECT_FALSE(derived);
    EXPECT_EQ(recordingDisplayName(3, true, &derived), QString());
    EXPECT_EQ(recordingDisplayName(Archive::INVALID_OBJECT, false), QString());
}
