// The parameter records of the static, scene and DALI preset types: stream forms, older layouts,
// the colours of archives up to version 350 from the element's legacy colour list, and the
// mixed markers of merge and apply.
#include "model/programming/burst_params.h"
#include "model/programming/chase_params.h"
#include "model/programming/colour_params.h"
#include "model/programming/crossfade_params.h"
#include "model/programming/dali_set_rgb_colour_params.h"
#include "model/programming/direct_colour_params.h"
#include "model/programming/hue_fade_params.h"
#include "model/programming/preset_colours.h"
#include "model/programming/rainbow_params.h"
#include "model/programming/random_params.h"
#include "model/programming/recording_params.h"
#include "model/programming/sparkle_params.h"
#include "model/programming/strobe_params.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/wave_params.h"

#include "model/model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData green = RGBData::fromRgb(0, 255, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);

Bytes& colourBytes(Bytes& bytes, const RGBData& c)
{
    return bytes.u8(c.red).u8(c.green).u8(c.blue).u8(c.level).u8(c.temperature).u8(c.mask);
}

// Reads a record from bytes at a version; for versions up to 350 a legacy colour list block is
// read first, as the preset instance reader does.
template <class T>
T readRecord(const QByteArray& bytes, quint16 version, bool* consumed = nullptr,
             bool withLegacyList = false)
{
    T record;
    const bool all = readBytes(bytes, version, [&](InStream& in) {
        if (withLegacyList)
            readLegacyElementColours(in);
        record.read(in);
        clearLegacyElementColours(in);
    });
    if (consumed)
        *consumed = all;
    return record;
}

template <class T> T roundTrip(const T& record)
{
    const QByteArray bytes = writeBytes([&](OutStream& out) { record.write(out); });
    bool consumed = false;
    T copy = readRecord<T>(bytes, StreamBytes::currentVersion, &consumed);
    EXPECT_TRUE(consumed);
    return copy;
}

// A legacy colour list block of the colours.
// Archives up to version 102 keep a complete mask as 1.
void legacyList(Bytes& bytes, const std::vector<RGBData>& colours, bool oldMask = false)
{
    bytes.block(Archive::Codes::Vector, quint32(colours.size()));
    for (RGBData c : colours) {
        if (oldMask)
            c.mask = c.mask == RGBData::AllChannels ? 1 : 0;
        colourBytes(bytes, c);
    }
}

} // namespace

TEST(PresetRecords, EveryStaticTypeHasItsRecord)
{
    for (std::int32_t type : {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 302})
        EXPECT_TRUE(PresetParameterRecords::hasRecord(type)) << type;
    EXPECT_NE(dynamic_cast<ColourParams*>(PresetParameterRecords::create(8).get()), nullptr);
    EXPECT_NE(dynamic_cast<ColourParams*>(PresetParameterRecords::create(11).get()), nullptr);
}

TEST(PresetRecords, RoundTripsAtTheCurrentVersion)
{
    ChaseParams chase;
    chase.colours = {red, green, blue};
    chase.period = {true, 1234};
    chase.fadeTime = -5;
    chase.value1 = 7;
    chase.mode = 2;
    EXPECT_EQ(roundTrip(chase), chase);

    WaveParams wave;
    wave.colour1 = red;
    wave.colour0 = blue;
    wave.value2 = 9;
    wave.shape = 6;
    wave.density = 40;
    wave.flag = 1;
    EXPECT_EQ(roundTrip(wave), wave);

    BurstParams burst;
    burst.topColour = green;
    burst.pulseWidth = 12;
    burst.pulseSpeed = 300;
    EXPECT_EQ(roundTrip(burst), burst);

    RainbowParams rainbow;
    rainbow.value4 = 3;
    rainbow.direction = 1;
    EXPECT_EQ(roundTrip(rainbow), rainbow);

    RandomParams random;
    random.colours = {red, green};
    random.colourCount = 2;
    random.seed = 3;
    random.flag = 1;
    EXPECT_EQ(roundTrip(random), random);

    RecordingParams recording;
    recording.recording = 4;
    recording.time1 = 100;
    EXPECT_EQ(roundTrip(recording), recording);
    EXPECT_EQ(recording.recordingId(), 4);

    ColourParams colour;
    colour.colour = blue;
    colour.value5 = 17;
    EXPECT_EQ(roundTrip(colour), colour);
    EXPECT_EQ(roundTrip(StrobeParams()), StrobeParams());
    EXPECT_EQ(roundTrip(SparkleParams()), SparkleParams());
    EXPECT_EQ(roundTrip(HueFadeParams()), HueFadeParams());
    EXPECT_EQ(roundTrip(CrossfadeParams()), CrossfadeParams());
    EXPECT_EQ(roundTrip(DaliSetRgbColourParams()), DaliSetRgbColourParams());
}

TEST(PresetRecords, StrobeWritesItsTable)
{
    StrobeParams strobe;
    strobe.colour = red;
    strobe.loopTime = 500;
    strobe.onTime = -1;
    strobe.flag = 1;
    Bytes expected;
    colourBytes(expected, red).i32(500).i32(-1).u8(1);
    EXPECT_EQ(writeBytes([&](OutStream& out) { strobe.write(out); }), expected.bytes());
}

TEST(PresetRecords, WaveDensityZeroReadsAs100AndOldStreamsLackAField)
{
    Bytes current;
    colourBytes(current, red);
    colourBytes(current, blue).boolean(false).u32(0).u16(1).u16(2).u32(5).u16(3).u8(1).u16(0);
    current.u16(4).u8(1);
    bool consumed = false;
    const WaveParams wave = readRecord<WaveParams>(current.bytes(), 738, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(wave.density, 100);
    EXPECT_EQ(wave.value2, 5u);

    Bytes old;
    legacyList(old, {green, blue});
    old.boolean(false).u32(0).u16(1).u16(2).u16(3).u8(1).u16(0).u16(4).u8(1);
    const WaveParams oldWave = readRecord<WaveParams>(old.bytes(), 350, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(oldWave.value2, 1u);
    EXPECT_EQ(oldWave.colour1, green);
    EXPECT_EQ(oldWave.colour0, blue);
    EXPECT_EQ(oldWave.density, 100);
}

TEST(PresetRecords, LegacyColoursComeFromTheElementList)
{
    Bytes bytes;
    legacyList(bytes, {green});
    bytes.i32(1).i32(2).u8(0);
    bool consumed = false;
    const StrobeParams strobe = readRecord<StrobeParams>(bytes.bytes(), 350, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(strobe.colour, green);

    Bytes sparkle;
    legacyList(sparkle, {red});
    sparkle.i32(1).u32(2);
    const SparkleParams two = readRecord<SparkleParams>(sparkle.bytes(), 200, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(two.colour1, red);
    EXPECT_EQ(two.colour0, RGBData());
}

TEST(PresetRecords, ChaseOldBouncePeriods)
{
    struct Case
    {
        quint16 version;
        int colours;
        std::uint32_t period;
    };
    const Case cases[] = {{57, 4, 1500}, {57, 1, 1000}, {62, 4, 1500}, {58, 4, 1000},
                          {57, 0, 1000}, {61, 3, 1000}, {57, 2, 1000}, {57, 3, 1333}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.colours);
        Bytes bytes;
        legacyList(bytes, std::vector<RGBData>(std::size_t(c.colours), red), true);
        bytes.boolean(true).u32(1000).i32(0).u32(0).u16(0).u16(0).u8(0).u8(2);
        bool consumed = false;
        const ChaseParams chase =
            readRecord<ChaseParams>(bytes.bytes(), c.version, &consumed, true);
        EXPECT_TRUE(consumed);
        EXPECT_EQ(chase.colours.size(), std::size_t(c.colours));
        EXPECT_EQ(chase.period.periodOrCount, c.period);
    }
}

TEST(PresetRecords, RainbowAndRandomOlderLayouts)
{
    Bytes rainbow;
    legacyList(rainbow, {blue}, true);
    rainbow.boolean(false).u32(3).u32(1).u8(1).u16(2).u16(3).u8(1);
    bool consumed = false;
    const RainbowParams r = readRecord<RainbowParams>(rainbow.bytes(), 28, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(r.value4, 65536u);
    EXPECT_EQ(r.colour, blue);

    Bytes random;
    legacyList(random, {red, green});
    random.boolean(false).u32(0).u16(2).i32(10).u16(5).u16(0).u16(0).u16(0);
    const RandomParams old = readRecord<RandomParams>(random.bytes(), 120, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(old.flag, 1);
    EXPECT_EQ(old.colours, (std::vector<RGBData>{red, green}));
    EXPECT_EQ(old.seed, 5);
}

TEST(PresetRecords, ColoursMergePerChannelAndApplyTheSetOnes)
{
    StrobeParams a;
    a.colour = RGBData(10, 20, 30, 40, 50, 0x1F);
    StrobeParams b = a;
    b.colour.red = 99;
    a.merge(b);
    EXPECT_EQ(a.colour.mask, 0x1E);
    StrobeParams target;
    target.colour = RGBData(1, 2, 3, 4, 5, 0x00);
    target.apply(a);
    EXPECT_EQ(target.colour, RGBData(1, 20, 30, 40, 50, 0x1E));
}

TEST(PresetRecords, PeriodPairMergesAsOneUnit)
{
    ColourParams a;
    a.period = {true, 500};
    ColourParams b;
    b.period = {false, 500};
    a.merge(b);
    EXPECT_EQ(a.period.periodOrCount, 0xFFFFFFFFu);
    ColourParams target;
    target.period = {true, 77};
    target.apply(a);
    EXPECT_TRUE(target.period.periodMode);
    EXPECT_EQ(target.period.periodOrCount, 77u);
}

TEST(PresetRecords, WhiteFieldMarkersAndApply)
{
    ColourParams a;
    ColourParams b;
    b.value2 = 3;
    b.shape = 2;
    a.merge(b);
    EXPECT_EQ(a.value2, 0xFFFF);
    EXPECT_EQ(a.shape, 7);
    EXPECT_EQ(a.value1, 0);
    ColourParams target;
    target.value2 = 9;
    target.value1 = 5;
    target.apply(a);
    EXPECT_EQ(target.value2, 9);
    EXPECT_EQ(target.value1, 0);
}

TEST(PresetRecords, ChaseListsMergeByLength)
{
    ChaseParams a;
    a.colours = {red, green};
    ChaseParams b;
    b.colours = {red};
    ChaseParams shorter = a;
    shorter.merge(b);
    EXPECT_TRUE(shorter.colours.empty());
    ChaseParams c;
    c.colours = {red, blue};
    a.merge(c);
    ASSERT_EQ(a.colours.size(), 2u);
    EXPECT_EQ(a.colours[0].mask, 0x1F);
    EXPECT_EQ(a.colours[1].mask, 0x19);
    ChaseParams target;
    target.colours = {blue};
    target.apply(a);
    ASSERT_EQ(target.colours.size(), 2u);
    EXPECT_EQ(target.colours[0], red);
}

TEST(PresetRecords, RandomCountThreeGivesTheSameColoursForSeeds0And1)
{
    RandomParams zero;
    zero.colours = {red};
    zero.colourCount = 3;
    zero.seed = 0;
    zero.regenerateColours();
    RandomParams one = zero;
    one.colours = {red};
    one.seed = 1;
    one.regenerateColours();
    ASSERT_EQ(zero.colours.size(), 3u);
    EXPECT_EQ(zero.colours, one.colours);
    EXPECT_EQ(zero.colours[0], red);
    EXPECT_NE(zero.colours[1], zero.colours[2]);
    for (const RGBData& c : zero.colours)
        EXPECT_EQ(c.mask, 0x1F);

    RandomParams regenerated = zero;
    regenerated.colours = {red};
    regenerated.regenerateColours();
    EXPECT_EQ(regenerated.colours, zero.colours);

    RandomParams edited = zero;
    edited.seed = 9;
    RandomParams target = zero;
    target.apply(edited);
    EXPECT_EQ(target.seed, 9);
    EXPECT_EQ(target.colours.size(), 3u);
    EXPECT_EQ(target.colours[0], red);
    EXPECT_NE(target.colours, zero.colours);

    RandomParams empty;
    empty.colourCount = 3;
    empty.regenerateColours();
    EXPECT_TRUE(empty.colours.empty());
}

TEST(PresetRecords, RandomMergesTheFirstColoursOnly)
{
    RandomParams a;
    a.colours = {red, green};
    a.colourCount = 2;
    RandomParams b;
    b.colours = {RGBData::fromRgb(255, 0, 9), blue, blue};
    b.colourCount = 2;
    a.merge(b);
    ASSERT_EQ(a.colours.size(), 2u);
    EXPECT_EQ(a.colours[0].mask, 0x1B);
    EXPECT_EQ(a.colours[1], green);
    RandomParams emptyTarget;
    emptyTarget.colourCount = 2;
    emptyTarget.apply(a);
    EXPECT_EQ(emptyTarget.colours.size(), 2u);
    EXPECT_EQ(emptyTarget.colours[0].red, 255);
}

TEST(PresetRecords, DirectColourStoresOnlyValues)
{
    DirectColourParams params;
    params.entries = {{QStringLiteral("Red"), DirectColourParams::State::Value, 200},
                      {QStringLiteral("Amber"), DirectColourParams::State::Mixed, 0},
                      {QStringLiteral("UV"), DirectColourParams::State::Value, 7}};
    Bytes expected;
    expected.u16(3).boolean(true).text(QStringLiteral("Red")).u32(200).boolean(false);
    expected.boolean(true).text(QStringLiteral("UV")).u32(7);
    EXPECT_EQ(writeBytes([&](OutStream& out) { params.write(out); }), expected.bytes());
    const DirectColourParams copy = roundTrip(params);
    ASSERT_EQ(copy.entries.size(), 2u);
    EXPECT_EQ(copy.entries[0], params.entries[0]);
    EXPECT_EQ(copy.entries[1], params.entries[2]);
}

TEST(PresetRecords, DirectColourMergeAndApply)
{
    using State = DirectColourParams::State;
    DirectColourParams a;
    a.entries = {{QStringLiteral("A"), State::Value, 1},
                 {QStringLiteral("B"), State::Value, 2},
                 {QStringLiteral("C"), State::NoValue, 0},
                 {QStringLiteral("OnlyA"), State::Value, 4}};
    DirectColourParams b;
    b.entries = {{QStringLiteral("B"), State::Value, 3},
                 {QStringLiteral("A"), State::Value, 1},
                 {QStringLiteral("C"), State::Value, 6},
                 {QStringLiteral("OnlyB"), State::Value, 5}};
    a.merge(b);
    const std::vector<DirectColourParams::Entry> merged = {
        {QStringLiteral("B"), State::Mixed, 2},
        {QStringLiteral("A"), State::Value, 1},
        {QStringLiteral("C"), State::Value, 6},
        {QStringLiteral("OnlyB"), State::Mixed, 0},
        {QStringLiteral("OnlyA"), State::Mixed, 0}};
    ASSERT_EQ(a.entries.size(), merged.size());
    for (std::size_t i = 0; i < merged.size(); ++i) {
        EXPECT_EQ(a.entries[i].channel, merged[i].channel) << i;
        EXPECT_EQ(a.entries[i].state, merged[i].state) << i;
    }
    DirectColourParams target;
    target.entries = {{QStringLiteral("A"), State::Value, 9},
                      {QStringLiteral("B"), State::Value, 8}};
    target.apply(a);
    ASSERT_EQ(target.entries.size(), 3u);
    EXPECT_EQ(target.entries[0].value, 1u);
    EXPECT_EQ(target.entries[1].value, 8u);
    EXPECT_EQ(target.entries[2].channel, QStringLiteral("C"));
    target.apply(DirectColourParams());
    EXPECT_TRUE(target.entries.empty());
}

TEST(PresetRecords, RecordingFrameArraysIgnoreThePeriod)
{
    RecordingParams a;
    EXPECT_TRUE(a.period.periodOrCount == 1 && !a.period.periodMode);
    EXPECT_EQ(a.recording, 0xFFFFFFFFu);
    RecordingParams b = a;
    b.period.periodOrCount = 5;
    EXPECT_FALSE(a.frameArrayDiffers(b));
    EXPECT_FALSE(a == b);
    b.time2 = 1;
    EXPECT_TRUE(a.frameArrayDiffers(b));
}

TEST(PresetRecords, SetRgbColourMergesAsOneUnit)
{
    DaliSetRgbColourParams a;
    EXPECT_EQ(a.colour.mask, 0x1F);
    a.colour.red = 5;
    DaliSetRgbColourParams b;
    b.colour.red = 6;
    a.merge(b);
    EXPECT_EQ(a.colour, RGBData());
    DaliSetRgbColourParams target;
    target.colour.blue = 40;
    target.apply(a);
    EXPECT_EQ(target.colour.blue, 40);
    DaliSetRgbColourParams edited;
    edited.colour = red;
    edited.fadeTimeIndex = 16;
    target.fadeTimeIndex = 3;
    target.apply(edited);
    EXPECT_EQ(target.colour, red);
    EXPECT_EQ(target.fadeTimeIndex, 3);
}

TEST(PresetRecords, TruncatedRecordsAreErrors)
{
    Bytes bytes;
    bytes.block(Archive::Codes::Vector, 1000000);
    colourBytes(bytes, red);
    EXPECT_THROW(readRecord<ChaseParams>(bytes.bytes(), 738), std::exception);
    Bytes direct;
    direct.u16(60000).boolean(true).text(QStringLiteral("x"));
    EXPECT_THROW(readRecord<DirectColourParams>(direct.bytes(), 738), std::exception);
}
