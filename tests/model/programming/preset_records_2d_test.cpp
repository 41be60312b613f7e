// The gradient-carrying and 2D preset parameter records: Ripple's stream form and markers,
// Flicker's last flag, the older layouts of Starfield, Perlin Noise, Media, Fireflies and Text,
// the one-unit colours of Bokeh, the text slot of Text, Media's frame-array comparison, and a
// round trip of every registered record.
#include "model/programming/bokeh_params.h"
#include "model/programming/custom_params.h"
#include "model/programming/fireflies_params.h"
#include "model/programming/flicker_params.h"
#include "model/programming/live_video_params.h"
#include "model/programming/media_params.h"
#include "model/programming/perlin_noise_params.h"
#include "model/programming/preset_colours.h"
#include "model/programming/preset_parameter_value.h"
#include "model/programming/ripple_params.h"
#include "model/programming/starfield_params.h"
#include "model/programming/text_params.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/wave_2d_params.h"

#include "model/model_stream_support.h"

#include "archive/registry.h"

#include "preset_record_doubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

const RGBData red2d = RGBData::fromRgb(255, 0, 0);
const RGBData green2d = RGBData::fromRgb(0, 255, 0);
const RGBData blue2d = RGBData::fromRgb(0, 0, 255);

Bytes& colour2d(Bytes& bytes, const RGBData& c)
{
    return bytes.u8(c.red).u8(c.green).u8(c.blue).u8(c.level).u8(c.temperature).u8(c.mask);
}

// Archives up to version 102 keep a complete mask as 1.
void legacyList2d(Bytes& bytes, const std::vector<RGBData>& colours, bool oldMask = false)
{
    bytes.block(Archive::Codes::Vector, quint32(colours.size()));
    for (RGBData c : colours) {
        if (oldMask)
            c.mask = c.mask == RGBData::AllChannels ? 1 : 0;
        colour2d(bytes, c);
    }
}

template <class T>
T read2d(const QByteArray& bytes, quint16 version, bool* consumed, bool withList = false)
{
    T record;
    *consumed = readBytes(bytes, version, [&](InStream& in) {
        if (withList)
            readLegacyElementColours(in);
        record.read(in);
        clearLegacyElementColours(in);
    });
    return record;
}

ColourGradient gradientWithPoint()
{
    ColourGradient gradient;
    gradient.addPoint(100, red2d);
    gradient.addPoint(60000, blue2d);
    return gradient;
}

} // namespace

TEST(PresetRecords2D, RippleDefaultStreamForm)
{
    const RippleParams ripple;
    Bytes expected;
    expected.boolean(false).u32(0).u8(0).u8(0).u8(0).u8(0xFF).u8(0x80).u8(0x18);
    expected.raw(writeBytes([](OutStream& out) { Archive::writeValue(out, ColourGradient()); }));
    expected.u16(0).u16(0).u16(0).value(0.0f).u16(0).u16(0).i32(0).u16(0).u16(0);
    const QByteArray written = writeBytes([&](OutStream& out) { ripple.write(out); });
    EXPECT_EQ(written, expected.bytes());
    EXPECT_EQ(written.mid(11, 2), QByteArray::fromHex("00b9"));
}

TEST(PresetRecords2D, RippleMergeAndApply)
{
    RippleParams a;
    a.colour = RGBData(10, 20, 30, 40, 50, 0x1F);
    a.gradient = gradientWithPoint();
    RippleParams b = a;
    b.colour.red = 11;
    b.period.periodMode = true;
    a.merge(b);
    EXPECT_EQ(a.colour.mask, 0x1E);
    EXPECT_FALSE(a.gradient.hasPoints());
    EXPECT_EQ(a.period.periodOrCount, 0xFFFFFFFFu);

    RippleParams target;
    target.colour = RGBData(1, 2, 3, 4, 5, 0x1F);
    target.gradient.addPoint(5, green2d);
    target.period = {true, 99};
    const ColourGradient own = target.gradient;
    target.apply(a);
    EXPECT_EQ(target.colour, RGBData(1, 20, 30, 40, 50, 0x1F));
    EXPECT_EQ(target.gradient, own);
    EXPECT_TRUE(target.period.periodMode);
    EXPECT_EQ(target.period.periodOrCount, 99u);

    RippleParams speedy;
    speedy.speed = std::numeric_limits<float>::quiet_NaN();
    target.apply(speedy);
    EXPECT_TRUE(std::isnan(target.speed));
    RippleParams mixedSpeed;
    mixedSpeed.speed = std::numeric_limits<float>::infinity();
    RippleParams kept;
    kept.speed = 2.0f;
    kept.apply(mixedSpeed);
    EXPECT_EQ(kept.speed, 2.0f);
}

TEST(PresetRecords2D, RippleReadsItsColourFromTheListUpTo350)
{
    RippleParams ripple;
    ripple.colour = green2d;
    ripple.gradient = gradientWithPoint();
    ripple.speed = 1.5f;
    const QByteArray current = writeBytes([&](OutStream& out) { ripple.write(out); });
    bool consumed = false;
    EXPECT_EQ(read2d<RippleParams>(current, 738, &consumed), ripple);
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(ripple.frameArrayDiffers(RippleParams()));
    EXPECT_FALSE(ripple.frameArrayDiffers(ripple));

    Bytes old;
    legacyList2d(old, {blue2d});
    old.boolean(false).u32(0);
    old.raw(current.mid(5 + 6));
    const RippleParams legacy = read2d<RippleParams>(old.bytes(), 350, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(legacy.colour, blue2d);
    EXPECT_EQ(legacy.speed, 1.5f);
}

TEST(PresetRecords2D, FlickerLastFlag)
{
    FlickerParams flicker;
    flicker.lastFlag = 1;
    const QByteArray current = writeBytes([&](OutStream& out) { flicker.write(out); });
    const QByteArray withoutFlag = current.left(current.size() - 1);
    bool consumed = false;
    FlickerParams v62 = read2d<FlickerParams>(withoutFlag, 62, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(v62.lastFlag, 1);
    FlickerParams v56 = read2d<FlickerParams>(withoutFlag, 56, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(v56.lastFlag, 1);
    Bytes zero;
    zero.raw(withoutFlag).u8(0);
    FlickerParams v63 = read2d<FlickerParams>(zero.bytes(), 63, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(v63.lastFlag, 0);

    FlickerParams a = flicker;
    a.merge(FlickerParams());
    EXPECT_EQ(a.lastFlag, 2);
    FlickerParams target;
    target.lastFlag = 1;
    FlickerParams merged = flicker;
    merged.merge(flicker);
    EXPECT_EQ(merged.lastFlag, 1);
    target.apply(merged);
    EXPECT_EQ(target.lastFlag, 0);
}

TEST(PresetRecords2D, StarfieldVersion85)
{
    RGBData background = red2d;
    background.level = 100;
    RGBData star = blue2d;
    star.level = 51;
    Bytes bytes;
    legacyList2d(bytes, {background, star}, true);
    bytes.u16(500).u16(20);
    bool consumed = false;
    const StarfieldParams s = read2d<StarfieldParams>(bytes.bytes(), 85, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(s.value1, 12345);
    EXPECT_EQ(s.transparentBackground, 1);
    EXPECT_EQ(s.starLevel, 0.2f);
    EXPECT_EQ(s.background.level, 255);
    EXPECT_EQ(s.star.level, 255);
    EXPECT_EQ(s.star.mask, 0x1F);
    EXPECT_EQ(s.starCount, 20);
}

TEST(PresetRecords2D, PerlinNoiseOlderLayouts)
{
    Bytes v83;
    v83.raw(writeBytes([](OutStream& out) { Archive::writeValue(out, ColourGradient()); }));
    v83.boolean(false).u32(0).u16(7).u16(3).u16(4).u16(12).u16(9).u16(77);
    bool consumed = false;
    const PerlinNoiseParams old = read2d<PerlinNoiseParams>(v83.bytes(), 83, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(old.depth, 8);
    EXPECT_EQ(old.xScale, 3.0f);
    EXPECT_EQ(old.yScale, 4.0f);
    EXPECT_EQ(old.rate, 9.0f);
    EXPECT_EQ(old.value1, 0);
    EXPECT_EQ(old.seed, 77);
    const PerlinNoiseParams v355 = read2d<PerlinNoiseParams>(v83.bytes(), 355, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(v355.depth, 12);
    EXPECT_EQ(v355.xScale, 3.0f);
}

TEST(PresetRecords2D, MediaOlderLayouts)
{
    Bytes head;
    head.u32(4).boolean(false).u32(1).i32(10).i32(20).u8(1).u16(30).u8(1).u8(0);
    bool consumed = false;
    const MediaParams v104 = read2d<MediaParams>(head.bytes(), 104, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(v104.mirror, 0);
    EXPECT_EQ(v104.words, (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(v104.value1, 0);

    Bytes v106;
    v106.raw(head.bytes()).u32(11).u32(22).u32(33).u32(44);
    const MediaParams m106 = read2d<MediaParams>(v106.bytes(), 106, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(m106.words, (std::array<std::uint32_t, 4>{11, 0, 22, 0}));

    Bytes full;
    full.raw(head.bytes()).u32(11).u32(22).u32(33).u32(44).u16(5).u8(2);
    const MediaParams m198 = read2d<MediaParams>(full.bytes(), 198, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(m198.value2, 0);
    const MediaParams m199 = read2d<MediaParams>(full.bytes(), 199, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(m199.value2, 2);
    EXPECT_EQ(m199.words, (std::array<std::uint32_t, 4>{11, 22, 33, 44}));
    Bytes v119;
    v119.raw(head.bytes()).u32(11).u32(22).u32(33).u32(44);
    read2d<MediaParams>(v119.bytes(), 119, &consumed);
    EXPECT_TRUE(consumed);
}

TEST(PresetRecords2D, MediaFrameArraysIgnoreTheirListedFields)
{
    const MediaParams a;
    MediaParams b;
    b.period = {true, 5};
    b.playMode = 2;
    b.colourTemperature = 9;
    b.value2 = 1;
    EXPECT_FALSE(a.frameArrayDiffers(b));
    EXPECT_FALSE(a == b);
    for (int field = 0; field < 6; ++field) {
        MediaParams c;
        switch (field) {
        case 0:
            c.clip = 1;
            break;
        case 1:
            c.inTime = 1;
            break;
        case 2:
            c.flip = 1;
            break;
        case 3:
            c.mirror = 1;
            break;
        case 4:
            c.words[3] = 1;
            break;
        default:
            c.value1 = 1;
            break;
        }
        EXPECT_TRUE(a.frameArrayDiffers(c)) << field;
    }
}

TEST(PresetRecords2D, FirefliesTakeTheirListColoursInTemplateOrder)
{
    Bytes bytes;
    legacyList2d(bytes, {red2d, green2d, blue2d});
    bytes.boolean(false).u32(0).u16(3).value(1.0f).value(2.0f).u32(7).u8(1).u16(4);
    bool consumed = false;
    const FirefliesParams f = read2d<FirefliesParams>(bytes.bytes(), 350, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(f.firstColour, green2d);
    EXPECT_EQ(f.secondColour, blue2d);
    EXPECT_EQ(f.thirdColour, red2d);
    EXPECT_EQ(f.word, 7u);

    Bytes old;
    legacyList2d(old, {});
    old.boolean(false).u32(0).u16(3).value(1.0f).value(2.0f).u8(1).u16(4);
    const FirefliesParams v88 = read2d<FirefliesParams>(old.bytes(), 88, &consumed, true);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(v88.word, 1762u);
    Bytes zero;
    legacyList2d(zero, {});
    zero.boolean(false).u32(0).u16(3).value(1.0f).value(0.0f).u8(1).u16(4);
    EXPECT_EQ(read2d<FirefliesParams>(zero.bytes(), 88, &consumed, true).word, 0u);
}

TEST(PresetRecords2D, BokehColourMergesAsOneUnit)
{
    BokehParams a;
    EXPECT_EQ(a.colour.mask, 0x1F);
    EXPECT_EQ(a.period.periodOrCount, 1u);
    EXPECT_EQ(a.value4, 40);
    BokehParams b;
    b.colour.green = 9;
    a.merge(b);
    EXPECT_EQ(a.colour, RGBData());
    BokehParams target;
    target.colour = red2d;
    target.apply(a);
    EXPECT_EQ(target.colour, red2d);
    target.apply(b);
    EXPECT_EQ(target.colour, b.colour);
}

TEST(PresetRecords2D, TextMergeMarksTheSlotAndTheText)
{
    TextParams a;
    a.textSlot = 3;
    a.text.setText(QStringLiteral("Hi <name>"));
    TextParams b = a;
    b.textSlot = 3;
    TextParams merged = a;
    merged.merge(b);
    EXPECT_EQ(merged.textSlot, 0xFFFF);
    EXPECT_FALSE(merged.text.isMixed());
    b.text.setText(QStringLiteral("Other"));
    merged = a;
    merged.merge(b);
    EXPECT_TRUE(merged.text.isMixed());
    TextParams target;
    target.textSlot = 8;
    target.text.setText(QStringLiteral("Own"));
    target.apply(merged);
    EXPECT_EQ(target.textSlot, 8);
    EXPECT_EQ(target.text.text(), QStringLiteral("Own"));
    target.apply(a);
    EXPECT_EQ(target.textSlot, 3);
    EXPECT_EQ(target.text, a.text);
}

TEST(PresetRecords2D, TextOldFlagSplitsTheListColour)
{
    for (quint8 flag : {0, 1}) {
        SCOPED_TRACE(int(flag));
        TextParams text;
        const QByteArray tail = writeBytes([&](OutStream& out) {
            text.period.write(out);
            out << quint16(0);
            Archive::writeValue(out, text.text);
            Archive::writeValue(out, text.properties);
        });
        Bytes bytes;
        legacyList2d(bytes, {green2d}, true);
        bytes.u8(flag).raw(tail);
        bool consumed = false;
        const TextParams read = read2d<TextParams>(bytes.bytes(), 102, &consumed, true);
        EXPECT_TRUE(consumed);
        if (flag) {
            EXPECT_EQ(read.firstColour, RGBData(0, 255, 0, 0, 128, 0x1F));
            EXPECT_EQ(read.secondColour, green2d);
        } else {
            EXPECT_EQ(read.firstColour, green2d);
            EXPECT_EQ(read.secondColour, RGBData(0, 0, 0, 0, 128, 0x1F));
        }
    }
}

TEST(PresetRecords2D, Wave2DPulseWidthZeroReadsAs100)
{
    Wave2DParams wave;
    const QByteArray bytes = writeBytes([&](OutStream& out) { wave.write(out); });
    bool consumed = false;
    EXPECT_EQ(read2d<Wave2DParams>(bytes, 738, &consumed).pulseWidth, 100);
    EXPECT_TRUE(consumed);
}

TEST(PresetRecords2D, EveryRegisteredRecordRoundTrips)
{
    for (std::int32_t type : PresetParameterRecords::registeredTypes()) {
        SCOPED_TRACE(type);
        const auto record = PresetParameterRecords::create(type);
        ASSERT_TRUE(record);
        const QByteArray bytes = writeBytes([&](OutStream& out) { record->write(out); });
        auto copy = PresetParameterRecords::create(type);
        EXPECT_TRUE(readBytes(bytes, 738, [&](InStream& in) { copy->read(in); }));
        // A stored density or pulse width of 0 reads as 100.
        if (type != WavePresetType && type != Wave2DPresetType)
            EXPECT_TRUE(copy->equals(*record));
        EXPECT_FALSE(copy->frameArrayDiffers(*record));
        auto merged = record->clone();
        merged->mergeMixed(*copy);
        auto applied = record->clone();
        applied->applyDefined(*merged);
        const QByteArray after = writeBytes([&](OutStream& out) { applied->write(out); });
        if (type != FlickerPresetType)
            EXPECT_EQ(after, bytes);
    }
    const std::vector<std::int32_t> expected = {
        1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  200, 201, 202,
        203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 302};
    // Other tests of this program attach doubles to unused types; the product's own are these.
    std::vector<std::int32_t> registered = PresetParameterRecords::registeredTypes();
    registered.erase(std::remove(registered.begin(), registered.end(), PresetTest::testRecordType),
                     registered.end());
    EXPECT_EQ(registered, expected);
}

TEST(PresetRecords2D, CustomMergeFoldsTheMapsWhileTheKeyIsDefined)
{
    CustomParams a;
    a.mapKey = 4;
    CustomPresetValue on;
    on.setKind(CustomPresetValue::Switch);
    on.switchValue = true;
    a.parameters.values[QStringLiteral("On")] = on;
    CustomParams b = a;
    b.parameters.values[QStringLiteral("On")].switchValue = false;
    CustomParams merged = a;
    merged.merge(b);
    EXPECT_EQ(merged.mapKey, 4u);
    EXPECT_FALSE(merged.parameters.values.at(QStringLiteral("On")).common);
    EXPECT_TRUE(a.frameArrayDiffers(b));
    CustomParams otherKey = a;
    otherKey.mapKey = 5;
    EXPECT_FALSE(a.frameArrayDiffers(otherKey));
    merged = a;
    merged.merge(otherKey);
    EXPECT_EQ(merged.mapKey, 0xFFFFFFFFu);
    EXPECT_TRUE(merged.parameters.values.empty());
}

TEST(PresetRecords2D, CustomApplyOfAMixedKeyKeepsEachElementsParameters)
{
    CustomParams a;
    a.mapKey = 4;
    CustomPresetValue level;
    level.setKind(CustomPresetValue::Integer);
    level.integers = {7, 0, 100, 1};
    a.parameters.values[QStringLiteral("Level")] = level;
    CustomParams b;
    b.mapKey = 5;
    CustomPresetValue on;
    on.setKind(CustomPresetValue::Switch);
    on.switchValue = true;
    b.parameters.values[QStringLiteral("On")] = on;

    CustomParams merged = a;
    merged.merge(b);
    ASSERT_EQ(merged.mapKey, 0xFFFFFFFFu);
    merged.period = {true, 500};

    CustomParams targetA = a;
    targetA.apply(merged);
    EXPECT_EQ(targetA.period, (PresetFields::Period{true, 500}));
    EXPECT_EQ(targetA.mapKey, 4u);
    EXPECT_FALSE(targetA.parameters != a.parameters);
    CustomParams targetB = b;
    targetB.apply(merged);
    EXPECT_EQ(targetB.mapKey, 5u);
    EXPECT_FALSE(targetB.parameters != b.parameters);

    // With the key defined the edited map still rebuilds the target's map.
    CustomParams same = a;
    CustomParams sameMerged = a;
    sameMerged.merge(same);
    sameMerged.parameters.values.at(QStringLiteral("Level")).integers[0] = 9;
    same.apply(sameMerged);
    EXPECT_EQ(same.parameters.values.at(QStringLiteral("Level")).integers[0], 9);
}

TEST(PresetRecords2D, ValuesOfEveryRecordTypeStreamThroughThePresetValue)
{
    for (std::int32_t type : PresetParameterRecords::registeredTypes()) {
        if (type == WavePresetType || type == Wave2DPresetType)
            continue;
        SCOPED_TRACE(type);
        PresetParameterValue value;
        value.setType(type);
        value.setPresetTemplateId(12);
        ASSERT_NE(value.record(), nullptr);
        const QByteArray bytes = writeBytes([&](OutStream& out) { value.writePayload(out); });
        PresetParameterValue copy;
        copy.setStoredType(type);
        EXPECT_TRUE(readBytes(bytes, 738, [&](InStream& in) { copy.readPayload(in, type); }));
        copy.setPresetTemplateId(12);
        EXPECT_TRUE(copy == value);
    }
}

TEST(PresetRecords2D, RecordsWriteTheirFieldTables)
{
    const QByteArray emptyGradient =
        writeBytes([](OutStream& out) { Archive::writeValue(out, ColourGradient()); });

    MediaParams media;
    media.clip = 2;
    media.inTime = 3;
    media.outTime = 4;
    media.playMode = 2;
    media.colourTemperature = 5;
    media.flip = 1;
    media.words = {6, 7, 8, 9};
    media.value1 = 10;
    media.value2 = 11;
    Bytes mediaBytes;
    mediaBytes.u32(2).boolean(false).u32(1).i32(3).i32(4).u8(2).u16(5).u8(1).u8(0);
    mediaBytes.u32(6).u32(7).u32(8).u32(9).u16(10).u8(11);

    StarfieldParams starfield;
    starfield.background = red2d;
    starfield.star = blue2d;
    starfield.time = 1;
    starfield.starCount = 2;
    starfield.value1 = 3;
    starfield.transparentBackground = 1;
    starfield.starLevel = 0.5f;
    Bytes starfieldBytes;
    colour2d(colour2d(starfieldBytes, red2d), blue2d).u16(1).u16(2).u16(3).u8(1).value(0.5f);

    FirefliesParams fireflies;
    fireflies.firstColour = red2d;
    fireflies.secondColour = green2d;
    fireflies.thirdColour = blue2d;
    fireflies.density = 1;
    fireflies.real1 = 2.0f;
    fireflies.real2 = 3.0f;
    fireflies.word = 4;
    fireflies.flag = 1;
    fireflies.value1 = 5;
    Bytes firefliesBytes;
    colour2d(colour2d(colour2d(firefliesBytes, red2d), green2d), blue2d).boolean(false).u32(0);
    firefliesBytes.u16(1).value(2.0f).value(3.0f).u32(4).u8(1).u16(5);

    BokehParams bokeh;
    Bytes bokehBytes;
    bokehBytes.raw(emptyGradient).u8(0).u8(0).u8(0).u8(255).u8(128).u8(0x1F);
    bokehBytes.boolean(false).u32(1).u16(20).u16(20).u16(20).u16(40).u16(0);

    LiveVideoParams live;
    live.value1 = 1;
    live.words = {2, 3, 4, 5};
    live.value3 = 6;
    Bytes liveBytes;
    liveBytes.u16(1).u16(0).u32(2).u32(3).u32(4).u32(5).u16(6);

    struct Case
    {
        const char* name;
        const PresetParameterRecord* record;
        const QByteArray* bytes;
    };
    const Case cases[] = {{"Media", &media, &mediaBytes.bytes()},
                          {"Starfield", &starfield, &starfieldBytes.bytes()},
                          {"Fireflies", &fireflies, &firefliesBytes.bytes()},
                          {"Bokeh", &bokeh, &bokehBytes.bytes()},
                          {"Live Video", &live, &liveBytes.bytes()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeBytes([&](OutStream& out) { c.record->write(out); }).toHex(),
                  c.bytes->toHex());
    }
}

TEST(PresetRecords2D, LiveVideoOlderLayouts)
{
    Bytes v119;
    v119.u16(1).u16(2);
    bool consumed = false;
    const LiveVideoParams old = read2d<LiveVideoParams>(v119.bytes(), 119, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(old.value2, 2);
    Bytes v122;
    v122.u16(1).u16(2).u16(3);
    EXPECT_EQ(read2d<LiveVideoParams>(v122.bytes(), 122, &consumed).value3, 3);
    EXPECT_TRUE(consumed);
}
