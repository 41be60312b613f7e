#include "model/programming/timeline_el.h"

#include "model/group.h"
#include "model/programming/preset_colours.h"
#include "model/programming/timeline_el_type.h"
#include "model/space.h"

#include "../array_database_fixture.h"
#include "../model_stream_support.h"
#include "preset_record_doubles.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;
using PresetTest::CounterRecord;
using PresetTest::testRecordType;

namespace {

FixOrGroupKey presetTargetKey(std::uint8_t kind, std::uint16_t id)
{
    return FixOrGroupKey::fromValue(std::uint64_t(kind) | (std::uint64_t(id >> 8) << 8) |
                                    (std::uint64_t(id & 0xFF) << 16));
}

QByteArray timelineElBytes(const TimelineEl& element)
{
    return writeBytes([&](OutStream& out) { Archive::writeValue(out, element); });
}

TimelineEl readTimelineEl(const QByteArray& bytes, quint16 version, bool* consumed = nullptr)
{
    TimelineEl element;
    const bool all =
        readBytes(bytes, version, [&](InStream& in) { Archive::readValue(in, element); });
    if (consumed)
        *consumed = all;
    return element;
}

// A stored element of a version: targets, the five numbers and what follows them.
QByteArray timelineElHead(const std::vector<FixOrGroupKey>& targets, quint32 direction = 0)
{
    Bytes bytes;
    bytes.tag(193).block(9, quint32(targets.size()));
    for (const FixOrGroupKey& key : targets)
        bytes.tag(127).u64(key.value());
    bytes.u32(0).u32(0).u32(direction).u32(1).u32(1);
    return bytes.bytes();
}

// A colour list block of the given colours (six bytes each).
Bytes& legacyColourBlock(Bytes& bytes, const std::vector<std::array<quint8, 6>>& colours)
{
    bytes.block(6, quint32(colours.size()));
    for (const auto& colour : colours)
        for (quint8 byte : colour)
            bytes.u8(byte);
    return bytes;
}

class TimelineElTest : public ::testing::Test
{
protected:
    void SetUp() override { PresetTest::ensureRecordDoubles(); }
};

} // namespace

TEST_F(TimelineElTest, DefaultStreamsEmptySetNumbersNoTypeAndNoTemplate)
{
    const QByteArray expected = Bytes()
                                    .tag(193)
                                    .block(9, 0)
                                    .u32(0)
                                    .u32(0)
                                    .u32(0)
                                    .u32(1)
                                    .u32(1)
                                    .u32(0xFFFFFFFFu)
                                    .u32(0xFFFFFFFFu)
                                    .u16(0xFFFF)
                                    .bytes();
    EXPECT_EQ(timelineElBytes(TimelineEl()), expected);
}

TEST_F(TimelineElTest, RegisteredUnderItsCode)
{
    std::unique_ptr<TimelineEl> made(static_cast<TimelineEl*>(Archive::Registry::create(193)));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->type(), -1);
    EXPECT_EQ(made->sixthValue, -1);
}

TEST_F(TimelineElTest, TwoDefaultsCompareUnequal)
{
    EXPECT_FALSE(TimelineEl() == TimelineEl());
    TimelineEl a, b;
    a.setType(ScenePresetType);
    b.setType(ScenePresetType);
    EXPECT_TRUE(a == b);
    b.linkedRows.insert(presetTargetKey(3, 2));
    EXPECT_FALSE(a == b);
}

TEST_F(TimelineElTest, ByteArrayRoundTripKeepsEveryField)
{
    TimelineEl element;
    element.linkedRows = {presetTargetKey(3, 2), presetTargetKey(4, 0x1234),
                          presetTargetKey(22, 9)};
    element.xfadePath = 3;
    element.skewType = 2;
    element.skewDirection = 0x00050002;
    element.skewSteps = 4;
    element.skewGroupSize = 2;
    element.sixthValue = 77;
    element.setType(ScenePresetType);
    element.value.setPresetTemplateId(12);
    element.value.setStaticSceneId(0x01020304);

    const QByteArray bytes = element.toByteArray();
    // No block of its own and no version: the body alone.
    EXPECT_EQ(bytes.left(6), Bytes().block(9, 3).bytes());
    const TimelineEl copy(bytes);
    EXPECT_TRUE(copy == element);
    EXPECT_EQ(copy.value.presetTemplateId(), 12);
    EXPECT_EQ(copy.value.staticSceneId(), 0x01020304u);
    EXPECT_EQ(copy.toByteArray(), bytes);
}

TEST_F(TimelineElTest, TargetsAreOrderedByTheirValue)
{
    TimelineEl element;
    element.linkedRows = {presetTargetKey(22, 1), presetTargetKey(3, 2), presetTargetKey(4, 1)};
    std::vector<std::uint64_t> values;
    for (const FixOrGroupKey& key : element.linkedRows)
        values.push_back(key.value());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(TimelineElTest, Version198ReplacesUnsetKind19KeysOnce)
{
    Bytes bytes;
    bytes.raw(timelineElHead({presetTargetKey(19, 0xFFFF), presetTargetKey(3, 2)}));
    bytes.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
    legacyColourBlock(bytes, {});
    bool consumed = false;
    const TimelineEl element = readTimelineEl(bytes.bytes(), 198, &consumed);
    EXPECT_TRUE(consumed);
    const std::set<FixOrGroupKey> expected = {presetTargetKey(3, 2),
                                              FixOrGroupKey::fromValue(0x280013)};
    EXPECT_EQ(element.linkedRows, expected);
    EXPECT_EQ(presetTargetKey(19, 40).value(), 0x280013u);

    // From 199 on the key stays; without an unset key nothing is added.
    EXPECT_EQ(readTimelineEl(bytes.bytes(), 199).linkedRows.count(presetTargetKey(19, 0xFFFF)), 1u);
    Bytes plain;
    plain.raw(timelineElHead({presetTargetKey(3, 2)}));
    plain.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
    legacyColourBlock(plain, {});
    EXPECT_EQ(readTimelineEl(plain.bytes(), 198).linkedRows.size(), 1u);
}

TEST_F(TimelineElTest, UpTo438TheWipeAngleIsMirrored)
{
    struct Case
    {
        quint16 version;
        quint32 stored;
        std::int32_t expected;
    };
    const Case cases[] = {
        {438, 0, 90},
        {438, 90, 0},
        {438, 450, 0},
        {438, 360, 90},
        {438, 0x00070000u | 30u, 0x00070000 | 60},
        // A negative remainder keeps the sign of the dividend, cut to 16 bits.
        {438, 500, std::int32_t(0xFFCE)},
        {439, 500, 500},
    };
    for (const Case& c : cases) {
        Bytes bytes;
        bytes.raw(timelineElHead({}, c.stored));
        bytes.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
        if (c.version >= 352)
            bytes.u16(0xFFFF);
        bool consumed = false;
        const TimelineEl element = readTimelineEl(bytes.bytes(), c.version, &consumed);
        EXPECT_TRUE(consumed) << c.version << " " << c.stored;
        EXPECT_EQ(element.skewDirection, c.expected) << c.version << " " << c.stored;
    }
}

TEST_F(TimelineElTest, ColourListAndTemplateIdByVersion)
{
    // 350: the colour list after the type, no template id.
    Bytes v350;
    v350.raw(timelineElHead({}));
    v350.u32(0xFFFFFFFFu).u32(100);
    legacyColourBlock(v350, {{{1, 2, 3, 4, 5, 1}}});
    v350.u32(0xFFFF);
    bool consumed = false;
    TimelineEl element = readTimelineEl(v350.bytes(), 350, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(element.value.staticSceneId(), 0xFFFFu);
    EXPECT_EQ(element.value.presetTemplateId(), 0xFFFF);

    // 351: neither.
    Bytes v351;
    v351.raw(timelineElHead({}));
    v351.u32(0xFFFFFFFFu).u32(100).u32(6);
    element = readTimelineEl(v351.bytes(), 351, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(element.value.staticSceneId(), 6u);
    EXPECT_EQ(element.value.presetTemplateId(), 0xFFFF);

    // 352: the template id.
    Bytes v352;
    v352.raw(timelineElHead({}));
    v352.u32(0xFFFFFFFFu).u32(100).u16(41).u32(6);
    element = readTimelineEl(v352.bytes(), 352, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(element.value.presetTemplateId(), 41);
}

TEST_F(TimelineElTest, OldestLayoutLeadsWithTheTypeAndHasNoSixthValue)
{
    // 61: leading type, targets, numbers, colour list; no sixth value, no trailing type.
    Bytes v61;
    v61.tag(193).u32(100).block(9, 0).u32(1).u32(0).u32(90).u32(1).u32(1);
    legacyColourBlock(v61, {{{9, 9, 9, 255, 128, 0x1F}}, {{1, 1, 1, 255, 128, 0x1F}}});
    v61.u32(33);
    bool consumed = false;
    TimelineEl element = readTimelineEl(v61.bytes(), 61, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(element.type(), ScenePresetType);
    EXPECT_EQ(element.xfadePath, 1);
    EXPECT_EQ(element.skewDirection, 0);
    EXPECT_EQ(element.sixthValue, -1);
    EXPECT_EQ(element.value.staticSceneId(), 33u);

    // 99: the sixth value follows the colour list.
    Bytes v99;
    v99.tag(193).u32(100).block(9, 0).u32(0).u32(0).u32(0).u32(1).u32(1);
    legacyColourBlock(v99, {});
    v99.u32(5).u32(34);
    element = readTimelineEl(v99.bytes(), 99, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(element.sixthValue, 5);
    EXPECT_EQ(element.value.staticSceneId(), 34u);
}

TEST_F(TimelineElTest, LegacyColourListIsGoneAfterTheElement)
{
    Bytes v200;
    v200.raw(timelineElHead({}));
    v200.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
    legacyColourBlock(v200, {{{1, 2, 3, 4, 5, 0x1F}}});
    std::vector<RGBData> seen;
    const bool consumed = readBytes(v200.bytes(), 200, [&](InStream& in) {
        TimelineEl element;
        Archive::readValue(in, element);
        seen = legacyElementColours(in);
    });
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TimelineElTest, UnknownTypesStreamBackAsRead)
{
    for (quint32 type : {16u, 999u, 0x7FFFFFFFu, 304u}) {
        Bytes stored;
        stored.raw(timelineElHead({presetTargetKey(4, 1)}));
        stored.u32(3).u32(type).u16(0x0102);
        const QByteArray bytes = stored.bytes();
        bool consumed = false;
        const TimelineEl element = readTimelineEl(bytes, ModelTest::currentVersion, &consumed);
        EXPECT_TRUE(consumed) << type;
        EXPECT_EQ(element.type(), std::int32_t(type));
        EXPECT_EQ(element.value.record(), nullptr);
        EXPECT_EQ(timelineElBytes(element), bytes) << type;
    }
}

TEST_F(TimelineElTest, ShortStreamIsAnError)
{
    Bytes stored;
    stored.raw(timelineElHead({}));
    stored.u32(0).u32(100);
    EXPECT_EQ(ModelTest::errorOf([&] { readTimelineEl(stored.bytes(), 738); }),
              "Error reading from file");
}

TEST_F(TimelineElTest, CategoriesOfTheTypes)
{
    const std::pair<std::uint32_t, int> cases[] = {
        {0, 0},   {1, 0},   {15, 0},  {16, 6},  {99, 6},  {100, 2},
        {101, 6}, {199, 6}, {200, 3}, {201, 1}, {206, 5}, {219, 1},
        {220, 6}, {299, 6}, {300, 4}, {303, 4}, {304, 6}, {0xFFFFFFFFu, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(presetParameterCategory(c.first), c.second) << c.first;
    EXPECT_TRUE(is2DPresetType(200));
    EXPECT_TRUE(is2DPresetType(219));
    EXPECT_FALSE(is2DPresetType(199));
    EXPECT_FALSE(is2DPresetType(220));
}

TEST_F(TimelineElTest, NamesAndTheirDisambiguation)
{
    EXPECT_EQ(presetTypeName(12), QStringLiteral("Burst"));
    EXPECT_EQ(presetTypeNameGroup(12), nullptr);
    EXPECT_EQ(presetTypeName(100), QStringLiteral("Scene"));
    EXPECT_STREQ(presetTypeNameGroup(100), "2D Preset Type");
    EXPECT_STREQ(presetTypeNameGroup(1), "Static Preset Type");
    EXPECT_STREQ(presetTypeNameGroup(303), "Dali Preset Type");
    EXPECT_EQ(presetTypeName(303), QStringLiteral("Set Colour Temperature"));
    EXPECT_EQ(presetTypeName(219), QStringLiteral("Gradient Mesh"));
    EXPECT_TRUE(presetTypeName(16).isEmpty());
    EXPECT_TRUE(presetTypeName(0).isEmpty());
    EXPECT_TRUE(presetTypeName(0xFFFFFFFFu).isEmpty());
    int named = 0;
    for (std::uint32_t type = 0; type < 400; ++type)
        named += presetTypeName(type).isEmpty() ? 0 : 1;
    EXPECT_EQ(named, 15 + 1 + 20 + 4);
}

TEST_F(TimelineElTest, SetTypeKeepsOrReplacesThePayload)
{
    PresetParameterValue value;
    value.setType(testRecordType);
    value.setPresetTemplateId(9);
    value.recordAs<CounterRecord>()->count = 42;
    value.setType(testRecordType);
    EXPECT_EQ(value.presetTemplateId(), 9);
    EXPECT_EQ(value.recordAs<CounterRecord>()->count, 42);

    value.setType(ScenePresetType);
    EXPECT_EQ(value.record(), nullptr);
    EXPECT_EQ(value.presetTemplateId(), 0xFFFF);
    value.setType(testRecordType);
    EXPECT_EQ(value.recordAs<CounterRecord>()->count, 7);
}

TEST_F(TimelineElTest, CopiesAreDeep)
{
    PresetParameterValue value;
    value.setType(testRecordType);
    value.setPresetTemplateId(3);
    value.recordAs<CounterRecord>()->count = 11;
    PresetParameterValue copy(value);
    copy.recordAs<CounterRecord>()->count = 12;
    EXPECT_EQ(value.recordAs<CounterRecord>()->count, 11);
    EXPECT_EQ(copy.presetTemplateId(), 3);
    PresetParameterValue assigned;
    assigned.setType(ScenePresetType);
    assigned = value;
    EXPECT_EQ(assigned.type(), testRecordType);
    EXPECT_TRUE(assigned == value);
    PresetParameterValue moved(std::move(assigned));
    EXPECT_EQ(moved.recordAs<CounterRecord>()->count, 11);
    EXPECT_EQ(assigned.type(), -1);
}

TEST_F(TimelineElTest, MergingDifferentTypesGivesNoType)
{
    TimelineEl a, b;
    a.setType(RainbowPresetType);
    b.setType(ColourPresetType);
    a.sixthValue = 1;
    b.sixthValue = 2;
    b.linkedRows.insert(presetTargetKey(3, 4));
    a.mergeMixed(b);
    EXPECT_EQ(a.type(), -1);
    EXPECT_EQ(a.sixthValue, 1);
    EXPECT_TRUE(a.linkedRows.empty());
}

TEST_F(TimelineElTest, MergingTwoDElementsMarksEachHalf)
{
    TimelineEl a, b;
    a.setType(StarfieldPresetType);
    b.setType(StarfieldPresetType);
    a.skewDirection = (5 << 16) | 2;
    b.skewDirection = (6 << 16) | 2;
    a.linkedRows = {presetTargetKey(4, 1)};
    b.linkedRows = {presetTargetKey(4, 2)};
    a.skewSteps = 3;
    b.skewSteps = 3;
    a.skewGroupSize = 2;
    a.mergeMixed(b);
    EXPECT_EQ(std::uint32_t(a.skewDirection), 0xFFFF0002u);
    EXPECT_EQ(a.skewSteps, 3);
    EXPECT_EQ(a.skewGroupSize, -1);
    EXPECT_EQ(a.linkedRows.size(), 2u);

    // A static type marks the whole word.
    TimelineEl c, d;
    c.setType(RainbowPresetType);
    d.setType(RainbowPresetType);
    c.skewDirection = (5 << 16) | 2;
    d.skewDirection = (6 << 16) | 2;
    c.mergeMixed(d);
    EXPECT_EQ(c.skewDirection, -1);
}

TEST_F(TimelineElTest, MergingNoTypesMarksOnlyTheSixthValue)
{
    TimelineEl a, b;
    a.xfadePath = 1;
    b.xfadePath = 2;
    a.sixthValue = 1;
    a.mergeMixed(b);
    EXPECT_EQ(a.xfadePath, 1);
    EXPECT_EQ(a.sixthValue, -1);
}

TEST_F(TimelineElTest, MergeAndApplyOfTheTemplateIdAndThePayload)
{
    TimelineEl a, b;
    a.setType(testRecordType);
    b.setType(testRecordType);
    a.value.setPresetTemplateId(1);
    b.value.setPresetTemplateId(2);
    a.value.recordAs<CounterRecord>()->count = 5;
    b.value.recordAs<CounterRecord>()->count = 5;
    a.value.recordAs<CounterRecord>()->shaping = 1;
    TimelineEl merged = a;
    merged.mergeMixed(b);
    EXPECT_EQ(merged.value.presetTemplateId(), 0xFFFF);
    EXPECT_EQ(merged.value.recordAs<CounterRecord>()->count, 5);
    EXPECT_EQ(merged.value.recordAs<CounterRecord>()->shaping, 0xFFFF);

    merged.value.recordAs<CounterRecord>()->count = 9;
    merged.xfadePath = 4;
    b.applyDefined(merged);
    EXPECT_EQ(b.value.presetTemplateId(), 2);
    EXPECT_EQ(b.value.recordAs<CounterRecord>()->count, 9);
    EXPECT_EQ(b.value.recordAs<CounterRecord>()->shaping, 0);
    EXPECT_EQ(b.xfadePath, 4);
}

TEST_F(TimelineElTest, ApplyOfAnotherTypeDoesNothingAndOfNoTypeOnlyTheNumbers)
{
    TimelineEl target;
    target.setType(RainbowPresetType);
    TimelineEl other;
    other.setType(ColourPresetType);
    other.xfadePath = 5;
    target.applyDefined(other);
    EXPECT_EQ(target.xfadePath, 0);

    TimelineEl partial;
    partial.xfadePath = 5;
    partial.skewType = -1;
    partial.skewSteps = 3;
    partial.value.setPresetTemplateId(8);
    target.applyDefined(partial);
    EXPECT_EQ(target.xfadePath, 5);
    EXPECT_EQ(target.skewType, 0);
    EXPECT_EQ(target.skewSteps, 3);
    EXPECT_EQ(target.sixthValue, -1);
    EXPECT_EQ(target.value.presetTemplateId(), 0xFFFF);
    EXPECT_EQ(target.type(), RainbowPresetType);
}

TEST_F(TimelineElTest, ApplyOfTwoDHalves)
{
    TimelineEl target, partial;
    target.setType(Rainbow2DPresetType);
    partial.setType(Rainbow2DPresetType);
    target.skewDirection = (1 << 16) | 10;
    partial.skewDirection = std::int32_t(0xFFFF0000u | 45u);
    target.applyDefined(partial);
    EXPECT_EQ(target.skewDirection, (1 << 16) | 45);
}

TEST_F(TimelineElTest, DaliInlineValuesStreamMergeAndApply)
{
    TimelineEl a;
    a.setType(DaliSetLevelPresetType);
    a.value.setDaliValue(10);
    a.value.setDaliFadeTimeIndex(3);
    const QByteArray bytes = timelineElBytes(a);
    EXPECT_EQ(bytes.right(8), Bytes().u32(300).u16(0xFFFF).u8(10).u8(3).bytes());

    TimelineEl b = a;
    b.value.setDaliValue(20);
    TimelineEl merged = a;
    merged.mergeMixed(b);
    EXPECT_EQ(merged.value.daliValue(), 255);
    EXPECT_EQ(merged.value.daliFadeTimeIndex(), 3);
    merged.value.setDaliFadeTimeIndex(16);
    merged.value.setDaliValue(30);
    b.applyDefined(merged);
    EXPECT_EQ(b.value.daliValue(), 30);
    EXPECT_EQ(b.value.daliFadeTimeIndex(), 3);
    EXPECT_FALSE(a == b);
    b.value.setDaliValue(10);
    EXPECT_TRUE(a == b);
}

TEST_F(TimelineElTest, ColourTemperatureIsAByteUpTo304)
{
    TimelineEl element;
    element.setType(DaliSetColourTemperaturePresetType);
    element.value.setDaliValue(1);
    element.value.setDaliColourTemperature(200);
    element.value.setDaliFadeTimeIndex(4);
    EXPECT_EQ(timelineElBytes(element).right(10),
              Bytes().u32(303).u16(0xFFFF).u8(1).u16(200).u8(4).bytes());

    Bytes v304;
    v304.raw(timelineElHead({}));
    v304.u32(0xFFFFFFFFu).u32(303);
    legacyColourBlock(v304, {});
    v304.u8(1).u8(200).u8(4);
    bool consumed = false;
    const TimelineEl old = readTimelineEl(v304.bytes(), 304, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(old.value.daliValue(), 1);
    EXPECT_EQ(old.value.daliColourTemperature(), 200);
    EXPECT_EQ(old.value.daliFadeTimeIndex(), 4);

    TimelineEl other = element;
    other.value.setDaliColourTemperature(100);
    element.mergeMixed(other);
    EXPECT_EQ(element.value.daliColourTemperature(), 256);
    EXPECT_EQ(element.value.daliValue(), 1);
}

TEST_F(TimelineElTest, SceneValueMergesToAllOnes)
{
    TimelineEl a, b;
    a.setType(ScenePresetType);
    b.setType(ScenePresetType);
    a.value.setStaticSceneId(3);
    b.value.setStaticSceneId(4);
    a.mergeMixed(b);
    EXPECT_EQ(a.value.staticSceneId(), 0xFFFFFFFFu);
    b.applyDefined(a);
    EXPECT_EQ(b.value.staticSceneId(), 4u);
}

TEST_F(TimelineElTest, LegacyTypeZeroBecomesColourWithAOneSecondPeriod)
{
    Bytes v200;
    v200.raw(timelineElHead({}));
    v200.u32(0xFFFFFFFFu).u32(0);
    legacyColourBlock(v200, {{{10, 20, 30, 255, 128, 0x1F}}});
    bool consumed = false;
    const TimelineEl element = readTimelineEl(v200.bytes(), 200, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(element.type(), ColourPresetType);
    const QByteArray payload = writeBytes([&](OutStream& out) { element.value.writePayload(out); });
    const QByteArray expected = Bytes()
                                    .raw(QByteArray::fromHex("000000ff8018"))
                                    .boolean(true)
                                    .u32(1000)
                                    .u16(0)
                                    .u16(128)
                                    .u16(128)
                                    .u32(0)
                                    .u8(0)
                                    .u16(1)
                                    .u16(1)
                                    .bytes();
    EXPECT_EQ(payload.toHex(), expected.toHex());
}

TEST_F(TimelineElTest, OldWhiteLayoutBecomesAWhiteColour)
{
    struct Case
    {
        quint16 level, amount, w1;
        quint8 channel, fifth;
    };
    // With w1 = 0 the channels are scaled by the level: s = level * 65536 / 255.
    const Case cases[] = {
        {128, 300, 0, 128, 255}, {255, 7, 0, 255, 7}, {0, 0, 0, 0, 0}, {50, 100, 1, 255, 100}};
    for (const Case& c : cases) {
        Bytes v110;
        v110.raw(timelineElHead({}));
        v110.u32(0xFFFFFFFFu).u32(8);
        legacyColourBlock(v110, {});
        v110.u16(c.level)
            .u16(c.amount)
            .boolean(true)
            .u32(1234)
            .u16(c.w1)
            .u16(5)
            .u32(6)
            .u8(7)
            .u16(8)
            .u16(9);
        bool consumed = false;
        const TimelineEl element = readTimelineEl(v110.bytes(), 110, &consumed);
        EXPECT_TRUE(consumed);
        EXPECT_EQ(element.type(), WhitePresetType);
        const QByteArray payload =
            writeBytes([&](OutStream& out) { element.value.writePayload(out); });
        const QByteArray expected = Bytes()
                                        .u8(c.channel)
                                        .u8(c.channel)
                                        .u8(c.channel)
                                        .u8(255)
                                        .u8(c.fifth)
                                        .u8(0x1F)
                                        .boolean(true)
                                        .u32(1234)
                                        .u16(c.w1)
                                        .u16(c.level)
                                        .u16(5)
                                        .u32(6)
                                        .u8(7)
                                        .u16(8)
                                        .u16(9)
                                        .bytes();
        EXPECT_EQ(payload.toHex(), expected.toHex()) << c.level << " " << c.w1;
    }
}

TEST_F(TimelineElTest, FrameArrayUseByTypeAndFirstTarget)
{
    struct Case
    {
        std::int32_t type;
        std::uint8_t firstKind;
        bool uses;
    };
    const Case cases[] = {
        {StarfieldPresetType, 4, true},     {StarfieldPresetType, 10, false},
        {StarfieldPresetType, 13, false},   {StarfieldPresetType, 19, true},
        {MediaPresetType, 4, true},         {MediaPresetType, 19, false},
        {MediaPresetType, 10, false},       {RipplePresetType, 3, true},
        {GradientMeshPresetType, 22, true}, {Rainbow2DPresetType, 4, false},
        {TilesPresetType, 4, false},        {RecordingPresetType, 10, true},
        {ScenePresetType, 4, false},        {NoPresetType, 4, false},
    };
    for (const Case& c : cases) {
        TimelineEl element;
        element.setType(c.type);
        element.linkedRows.insert(presetTargetKey(c.firstKind, 1));
        EXPECT_EQ(element.usesFrameArray(), c.uses) << c.type << " " << int(c.firstKind);
    }
}

TEST_F(TimelineElTest, ElementWithoutTargetsCountsAsFirstKindZero)
{
    TimelineEl element;
    element.setType(StarfieldPresetType);
    EXPECT_TRUE(element.usesFrameArray());
    EXPECT_EQ(element.getPixelMatrixId(), -1);
    EXPECT_EQ(element.getUsedObject(), 0xFFFFFFFF00000008ull);
    element.setType(MediaPresetType);
    EXPECT_TRUE(element.usesFrameArray());
    element.setType(Rainbow2DPresetType);
    EXPECT_EQ(element.getUsedObject(), ~0ull);
}

TEST_F(TimelineElTest, RecordingUsesItsRecording)
{
    Bytes stored;
    stored.raw(timelineElHead({presetTargetKey(10, 1)}));
    stored.u32(0xFFFFFFFFu).u32(15).u16(0xFFFF).u32(17).boolean(false).u32(1).i32(0).i32(0);
    bool consumed = false;
    const TimelineEl element = readTimelineEl(stored.bytes(), 738, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(element.getDmxRecordingId(), 17);
    EXPECT_EQ(element.getUsedObject(), (17ull << 32) | 55);

    TimelineEl other(element);
    EXPECT_FALSE(element.frameArrayDiffers(other));
    TimelineEl changed(QByteArray(stored.bytes().mid(2)));
    EXPECT_TRUE(changed == element);

    TimelineEl scene;
    scene.setType(ScenePresetType);
    EXPECT_EQ(scene.getDmxRecordingId(), -1);
    EXPECT_FALSE(scene.frameArrayDiffers(element));
}

TEST_F(TimelineElTest, FrameArrayDiffersOnlyForTheSameType)
{
    TimelineEl a, b;
    a.setType(testRecordType);
    b.setType(testRecordType);
    EXPECT_FALSE(a.frameArrayDiffers(b));
    b.value.recordAs<CounterRecord>()->shaping = 1;
    EXPECT_TRUE(a.frameArrayDiffers(b));
    b.value.recordAs<CounterRecord>()->shaping = 0;
    b.value.recordAs<CounterRecord>()->count = 1;
    EXPECT_FALSE(a.frameArrayDiffers(b));
    EXPECT_FALSE(a == b);
}

TEST(PresetRecordTableTest, ATypeRegisteredTwiceKeepsTheFirst)
{
    PresetTest::ensureRecordDoubles();
    EXPECT_THROW(PresetParameterRecords::registerRecord(
                     testRecordType, &PresetParameterRecords::makeRecord<CounterRecord>),
                 std::logic_error);
    EXPECT_TRUE(PresetParameterRecords::hasRecord(testRecordType));
    EXPECT_EQ(PresetParameterRecords::create(12345), nullptr);
}

TEST(ApplyColoursTest, CopiesSetChannelsAndTakesNewEntriesWhole)
{
    std::vector<RGBData> target = {RGBData(1, 2, 3, 4, 5, 0x00), RGBData(9, 9, 9, 9, 9, 0x1F)};
    applyColours(target, {});
    EXPECT_EQ(target.size(), 2u);

    const std::vector<RGBData> partial = {RGBData(10, 20, 30, 40, 50, 0x05),
                                          RGBData(0, 0, 0, 0, 0, 0x00),
                                          RGBData(7, 7, 7, 7, 7, 0x03)};
    applyColours(target, partial);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0], RGBData(10, 2, 30, 4, 5, 0x05));
    EXPECT_EQ(target[1], RGBData(9, 9, 9, 9, 9, 0x1F));
    EXPECT_EQ(target[2], RGBData(7, 7, 7, 7, 7, 0x03));

    applyColours(target, {RGBData(1, 1, 1, 1, 1, 0x10)});
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0], RGBData(10, 2, 30, 4, 1, 0x15));
}

TEST(LegacyElementColoursTest, ShortListLeavesDefaults)
{
    const QByteArray bytes = Bytes().block(6, 1).raw(QByteArray::fromHex("0102030405 1f")).bytes();
    RGBData first, second;
    EXPECT_TRUE(readBytes(bytes, 200, [&](InStream& in) {
        readLegacyElementColours(in);
        first = legacyElementColour(in, 0);
        second = legacyElementColour(in, 1);
    }));
    EXPECT_EQ(first, RGBData(1, 2, 3, 4, 5, 0x1F));
    EXPECT_EQ(second, RGBData());
}

namespace {

class TimelineElTargetTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {5, 0xBFFFFFFFu, QStringLiteral("group"), 1000},
            {45, 0xBFFFFFFFu, QStringLiteral("space"), 1000},
            {-1, 0, QString(), 0}};
        return definitions;
    }
};

} // namespace

TEST_F(TimelineElTargetTest, PixelMatrixOfTheOneTarget)
{
    Group spaceGroup;
    spaceGroup.setSpaceId(3);
    spaceGroup.setPixelMatrixId(12);
    add(spaceGroup, 2);
    add(Group(), 5);
    Space space;
    space.setPixelMatrixId(21);
    add(space, 7);
    add(Space(), 8);

    struct Case
    {
        std::vector<FixOrGroupKey> targets;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{presetTargetKey(4, 0x0102)}, 0x0102},
        {{presetTargetKey(3, 2)}, 12},
        {{presetTargetKey(3, 5)}, -1},
        {{presetTargetKey(3, 99)}, -1},
        {{presetTargetKey(22, 7)}, 21},
        {{presetTargetKey(22, 8)}, -1},
        {{presetTargetKey(22, 98)}, -1},
        {{presetTargetKey(1, 2)}, -1},
        {{}, -1},
        {{presetTargetKey(4, 1), presetTargetKey(4, 2)}, -1},
    };
    for (const Case& c : cases) {
        TimelineEl element;
        element.linkedRows.insert(c.targets.begin(), c.targets.end());
        EXPECT_EQ(element.getPixelMatrixId(), c.expected)
            << (c.targets.empty() ? 0 : int(c.targets.front().kind()));
    }

    TimelineEl particle;
    particle.setType(ParticlePresetType);
    particle.linkedRows = {presetTargetKey(3, 2)};
    EXPECT_EQ(particle.getUsedObject(), (12ull << 32) | 8);
}
