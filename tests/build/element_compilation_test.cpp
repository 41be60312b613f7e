// Element compilation: static-scene references and their releases, release sets of effect
// elements, the pixel-matrix targets of 2D elements and the whole parameters of
// controller-rendered targets. Expected look element words are written out from the record
// layout: element | precedence << 16 | layer << 28 | part << 32 | type << 40 | value << 48.
#include "timeline_project_support.h"

#include "build/element_compilation.h"
#include "build/look_builder.h"

#include "model/programming/burst_2d_params.h"
#include "model/programming/burst_params.h"
#include "model/programming/chase_2d_params.h"
#include "model/programming/chase_params.h"
#include "model/programming/colour_params.h"
#include "model/programming/fireflies_params.h"
#include "model/programming/gradient_mesh_params.h"
#include "model/programming/look.h"
#include "model/programming/look_fragment.h"
#include "model/programming/media_params.h"
#include "model/programming/perlin_noise_params.h"
#include "model/programming/ripple_params.h"
#include "model/programming/skew_timing.h"
#include "model/programming/starfield_params.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/wave_2d_params.h"
#include "model/programming/wave_params.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace element_compilation_test {

using namespace TimelineBuilder;

// {element word, effect word, data word, fade code, delay code}.
using Words = std::tuple<std::uint64_t, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t>;

std::vector<Words> wordsOf(const Look& look)
{
    std::vector<Words> words;
    for (const Lkel& lkel : look.lkels)
        words.emplace_back(lkel.elementWord(), lkel.effectWord(), lkel.getData(),
                           lkel.fadeTimeCode(), lkel.delayTimeCode());
    return words;
}

std::uint64_t elementWord(std::uint64_t element, std::uint64_t precedence, std::uint64_t layer,
                          std::uint64_t part, std::uint64_t type, std::uint64_t value)
{
    return element | precedence << 16 | layer << 28 | part << 32 | type << 40 | value << 48;
}

Lkel programmed(std::uint16_t element, std::uint8_t part)
{
    Lkel lkel;
    lkel.setElementId(element);
    lkel.setParamIndex(part);
    lkel.setValue(200);
    return lkel;
}

FixOrGroupKey keyOf(std::uint8_t kind, std::uint16_t id, std::uint8_t extra = 0)
{
    return FixOrGroupKey::fromValue(std::uint64_t(kind) | std::uint64_t(id >> 8) << 8 |
                                    std::uint64_t(id & 0xFF) << 16 | std::uint64_t(extra) << 24);
}

TimelineFragment fragmentOf(const TimelineEl& el, std::int32_t start, std::int32_t end,
                            std::int32_t fadeIn, std::int32_t release, std::uint16_t id = 0)
{
    TimelineFragment fragment(el, 0xFFFFFFFFu, start, end, fadeIn, release);
    fragment.setId(id);
    return fragment;
}

Look started(const TimelineFragment& fragment)
{
    LookBuilder builder;
    compileElementStart(fragment, builder);
    Look look;
    builder.toLook(look, 0);
    return look;
}

Look released(const TimelineFragment& fragment)
{
    LookBuilder builder;
    compileElementRelease(fragment, builder);
    Look look;
    builder.toLook(look, 0);
    return look;
}

class ElementCompilationTest : public BuildTest::TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        twoElements = addModel(2);
        oneElement = addModel(1);
        wide = addFixture(twoElements);
        single = addFixture(oneElement);
        outside = addFixture(oneElement);
        setFixtureNumber(wide.id, 2);
        setFixtureNumber(single.id, 1);
        setFixtureNumber(outside.id, 3);
        // Group 0 ("All Groups") lists group 10 first: its precedence is 3499.
        addGroup(10, Group::Ordinary, 1,
                 {FixOrGroupKey::fixture(wide.id), FixOrGroupKey::fixture(single.id)});
        addGroup(0, Group::BuiltIn, 0, {FixOrGroupKey::group(10)});
        addSpace(0, Archive::INVALID_OBJECT);
        placeFixture(wide.id, 0);

        Look look;
        look.lkels = {programmed(e(wide, 0), 0),    programmed(e(wide, 0), 1),
                      programmed(e(wide, 1), 0),    programmed(e(single, 0), 0),
                      programmed(e(outside, 0), 0), programmed(2500, 0)};
        DaliEl table;
        table.set(DaliEl::Level, 4);
        look.setDaliEl(e(single, 0), std::move(table));
        scene = addStaticScene(look);
    }

    static std::uint16_t e(const AddedFixture& fixture, std::size_t index)
    {
        return std::uint16_t(fixture.elements[index]);
    }

    TimelineEl sceneOn(std::initializer_list<FixOrGroupKey> targets) const
    {
        TimelineEl el;
        el.setType(ScenePresetType);
        el.value.setStaticSceneId(scene);
        for (const FixOrGroupKey& target : targets)
            el.linkedRows.insert(target);
        return el;
    }

    Archive::ObjectId twoElements = 0;
    Archive::ObjectId oneElement = 0;
    AddedFixture wide;
    AddedFixture single;
    AddedFixture outside;
    Archive::ObjectId scene = 0;
};

TEST_F(ElementCompilationTest, ASceneOnAGroupReferencesItsCoveredElementsInFixtureNumberOrder)
{
    TimelineEl el = sceneOn({FixOrGroupKey::group(10)});
    el.skewType = SkewIndividually;
    // Fade 100 hundredths over 3 ordinals: fade 33 each, delays 0, 33, 66 by ordinal.
    const Look look = started(fragmentOf(el, 0, 2000, 1000, 0));
    const std::uint64_t s = scene;
    const std::vector<Words> expected{
        {elementWord(e(wide, 0), 3499, 0, 0x3F, 2, s), 0, 0, 33, 33},
        {elementWord(e(wide, 1), 3499, 0, 0x3F, 2, s), 0, 0, 33, 66},
        {elementWord(e(single, 0), 3499, 0, 0x3F, 2, s), 0, 0, 33, 0},
        {elementWord(0xFFFF, 0, 0, 0xFF, 2, s), 0, 0, 0, 0},
    };
    EXPECT_EQ(wordsOf(look), expected);
    EXPECT_EQ(look.getFadeTime(), 33);
}

TEST_F(ElementCompilationTest, TheSceneTargetChoosesTheElementsAndThePrecedence)
{
    const std::uint64_t s = scene;
    const struct
    {
        FixOrGroupKey target;
        std::uint64_t precedence;
        std::vector<std::uint16_t> elements;
    } cases[] = {
        {FixOrGroupKey::group(10), 3499, {e(wide, 0), e(wide, 1), e(single, 0)}},
        {keyOf(22, 0), 1025, {e(wide, 0), e(wide, 1)}},
        // Every element the scene programs, ids from 2000 on left out.
        {keyOf(5, 24), 1000, {e(wide, 0), e(wide, 1), e(single, 0), e(outside, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.value());
        std::vector<Words> expected;
        for (const std::uint16_t element : c.elements)
            expected.emplace_back(elementWord(element, c.precedence, 0, 0x3F, 2, s), 0, 0, 0, 0);
        expected.emplace_back(elementWord(0xFFFF, 0, 0, 0xFF, 2, s), 0, 0, 0, 0);
        EXPECT_EQ(wordsOf(started(fragmentOf(sceneOn({c.target}), 0, 1000, 0, 0))), expected);
    }
    // Other first targets, a missing group or space, no target and a missing scene play nothing.
    for (const TimelineEl& el :
         {sceneOn({FixOrGroupKey::fixture(wide.id)}), sceneOn({FixOrGroupKey::group(77)}),
          sceneOn({keyOf(22, 8)}), sceneOn({})}) {
        EXPECT_TRUE(started(fragmentOf(el, 0, 1000, 0, 0)).lkels.empty());
        EXPECT_TRUE(released(fragmentOf(el, 0, 1000, 0, 300)).lkels.empty());
    }
    TimelineEl missing = sceneOn({FixOrGroupKey::group(10)});
    missing.value.setStaticSceneId(scene + 1);
    EXPECT_TRUE(started(fragmentOf(missing, 0, 1000, 0, 0)).lkels.empty());
}

TEST_F(ElementCompilationTest, ASceneWithoutKeyedTablesHasNoSceneRecordAndNegativeFadesAreZero)
{
    Look look;
    look.lkels = {programmed(e(wide, 0), 0), programmed(e(single, 0), 0)};
    TimelineEl el = sceneOn({FixOrGroupKey::group(10)});
    el.value.setStaticSceneId(addStaticScene(look));
    el.skewType = SkewIndividually;
    const std::uint64_t s = el.value.staticSceneId();
    // A fade of -700 ms is no fade: nothing to share out, so no delays either.
    const std::vector<Words> expected{
        {elementWord(e(wide, 0), 3499, 0, 0x3F, 2, s), 0, 0, 0, 0},
        {elementWord(e(single, 0), 3499, 0, 0x3F, 2, s), 0, 0, 0, 0},
    };
    EXPECT_EQ(wordsOf(started(fragmentOf(el, 0, 1000, -700, 0))), expected);
}

TEST_F(ElementCompilationTest, ASceneReleasesEachProgrammedPartOfItsCoveredElements)
{
    const Look look = released(fragmentOf(sceneOn({FixOrGroupKey::group(10)}), 0, 1000, 0, 500));
    const std::vector<Words> expected{
        {elementWord(e(wide, 0), 3499, 1, 0, 1, 0), 0, 0, 50, 0},
        {elementWord(e(wide, 0), 3499, 1, 1, 1, 0), 0, 0, 50, 0},
        {elementWord(e(wide, 1), 3499, 1, 0, 1, 0), 0, 0, 50, 0},
        {elementWord(e(single, 0), 3499, 1, 0, 1, 0), 0, 0, 50, 0},
    };
    EXPECT_EQ(wordsOf(look), expected);
    EXPECT_TRUE(look.releaseMap.empty());
}

TEST_F(ElementCompilationTest, EffectElementsReleaseTheirElementSetAndTheirWholeTargets)
{
    TimelineEl el;
    el.setType(WavePresetType);
    el.linkedRows = {FixOrGroupKey::group(10), keyOf(10, 0x0102), keyOf(19, 9)};
    // A negative release time counts as 0.
    const struct
    {
        std::int32_t release;
        std::int32_t fade;
    } cases[] = {{730, 73}, {-40, 0}};
    for (const auto& c : cases) {
        const Look look = released(fragmentOf(el, 0, 1000, 0, c.release));
        bitvector members(64);
        for (const std::uint32_t element : {e(wide, 0), e(wide, 1), e(single, 0)})
            members.set(element);
        const Look::ReleaseMap expected{{3499, {{c.fade, {MaskRun{0, members}}}}}};
        EXPECT_EQ(look.releaseMap, expected);
        ASSERT_EQ(look.fragments.size(), 2u);
        EXPECT_EQ(look.fragments[0].element.linkedRows, std::set<FixOrGroupKey>{keyOf(13, 0x0102)});
        EXPECT_EQ(look.fragments[0].element.type(), NoPresetType);
        EXPECT_EQ(look.fragments[0].first, 0);
        EXPECT_EQ(look.fragments[0].second, c.fade);
        EXPECT_EQ(look.fragments[1].element.linkedRows, std::set<FixOrGroupKey>{keyOf(19, 9)});
    }
}

TEST_F(ElementCompilationTest, TypesWithoutLookElementsProduceNothingAtTheirStart)
{
    for (const std::int32_t type : {10, 14, 15, 205, 206, 208, 210, 212, 213, 215, 216, 300, 303}) {
        SCOPED_TRACE(type);
        TimelineEl el;
        el.setType(type);
        el.linkedRows = {FixOrGroupKey::group(10), keyOf(13, 4, 1)};
        const Look look = started(fragmentOf(el, 0, 1000, 100, 100));
        EXPECT_TRUE(look.lkels.empty());
        EXPECT_TRUE(look.fragments.empty());
    }
}

TEST_F(ElementCompilationTest, PixelTargetsAreVisitedInKeyOrder)
{
    addPixelMatrix(QSize(2, 2), {}, 5);
    addPixelMatrix(QSize(2, 2), {}, 6);
    addSpaceGroup(12, 4, 0, 5);
    addSpaceGroup(14, 5, 0);
    addSpace(1, 0, 6);
    addSpace(2, 0, 9);
    TimelineEl el;
    el.setType(Wave2DPresetType);
    // Key order is that of the 64-bit key value: the id's low byte weighs most.
    el.linkedRows = {keyOf(22, 1), FixOrGroupKey::pixelMatrix(6), FixOrGroupKey::group(12),
                     FixOrGroupKey::group(10), keyOf(22, 9), keyOf(13, 0x0203, 7),
                     keyOf(10, 0x0304), keyOf(19, 0x0405),
                     // Missing pixel matrices: matrix 8, space group 14's, space 2's.
                     FixOrGroupKey::pixelMatrix(8), FixOrGroupKey::group(14), keyOf(22, 2)};
    std::vector<std::pair<std::int32_t, std::uint32_t>> visits;
    LookBuilder builder;
    forEachPixelTarget(fragmentOf(el, 0, 1500, 250, 0), builder,
                       [&](const TimelineFragment&, LookBuilder&, std::int32_t precedence,
                           std::uint32_t matrix) { visits.emplace_back(precedence, matrix); });
    // Space 1 (below the root space 0), matrix 6, then the space group of matrix 5; the ordinary
    // group, the missing space 9 and the targets without a matrix are passed over.
    const std::vector<std::pair<std::int32_t, std::uint32_t>> expected{
        {1026, 6}, {-1, 6}, {1026, 5}};
    EXPECT_EQ(visits, expected);
    Look look;
    builder.toLook(look, 0);
    ASSERT_EQ(look.fragments.size(), 3u);
    const std::vector<FixOrGroupKey> wholeTargets{keyOf(13, 0x0304, 0), keyOf(19, 0x0405),
                                                  keyOf(13, 0x0203, 7)};
    for (std::size_t at = 0; at < wholeTargets.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(look.fragments[at].element.linkedRows, std::set<FixOrGroupKey>{wholeTargets[at]});
        EXPECT_EQ(look.fragments[at].element.type(), Wave2DPresetType);
        EXPECT_EQ(look.fragments[at].first, 150);
        EXPECT_EQ(look.fragments[at].second, 25);
    }
}

class EffectCompilationTest : public BuildTest::TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        const Archive::ObjectId model = addColourModel(2);
        fixture = addFixture(model);
        other = addFixture(model);
        // A group of no ordinary kind ranks 3500.
        addGroup(5, Group::BuiltIn, 5,
                 {FixOrGroupKey::fixture(fixture.id), FixOrGroupKey::fixture(other.id)});
        // Group 2 ("All Pixel Matrices") lists matrix 6 first: its precedence is 1634.
        addPixelMatrix(QSize(4, 4), {}, 6);
        addGroup(2, Group::BuiltIn, 2, {FixOrGroupKey::pixelMatrix(6)});
    }

    static TimelineFragment colourElement(const FixOrGroupKey& target, const RGBData& colour)
    {
        TimelineEl el;
        el.setType(ColourPresetType);
        el.linkedRows.insert(target);
        el.value.recordAs<ColourParams>()->colour = colour;
        return fragmentOf(el, 0, 2000, 0, 0);
    }

    AddedFixture fixture;
    AddedFixture other;
};

TEST_F(EffectCompilationTest, AFixtureTargetPushesOutAGroupOfEqualLength)
{
    const TimelineFragment onGroup =
        colourElement(FixOrGroupKey::group(5), RGBData::fromRgb(255, 0, 0));
    const TimelineFragment onFixture =
        colourElement(FixOrGroupKey::fixture(fixture.id), RGBData::fromRgb(0, 0, 255));
    // Red: cyan 0, magenta and yellow full; blue: cyan and magenta full, yellow 0; both at full
    // intensity, steady.
    std::vector<Words> expected;
    for (const std::uint32_t element : fixture.elements)
        for (const auto& [part, level] : std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                 {0, 255}, {1, 255}, {2, 255}, {3, 0}})
            expected.emplace_back(elementWord(element, 4094, 0, part, 0, level), 0, 0, 0, 0);
    for (const std::uint32_t element : other.elements)
        for (const auto& [part, level] : std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                 {0, 255}, {1, 0}, {2, 255}, {3, 255}})
            expected.emplace_back(elementWord(element, 3500, 0, part, 0, level), 0, 0, 0, 0);
    for (const bool groupFirst : {true, false}) {
        SCOPED_TRACE(groupFirst);
        LookBuilder builder;
        compileElementStart(groupFirst ? onGroup : onFixture, builder);
        compileElementStart(groupFirst ? onFixture : onGroup, builder);
        Look look;
        builder.toLook(look, 0);
        EXPECT_EQ(wordsOf(look), expected);
    }
}

TEST_F(EffectCompilationTest, AnIntensityEffectIsSpreadOverTheTargetsInPlayOrder)
{
    TimelineFragment element =
        colourElement(FixOrGroupKey::group(5), RGBData::fromRgb(255, 255, 255));
    auto* colour = element.getTimelineEl().value.recordAs<ColourParams>();
    colour->period = {true, 4000};
    // Intensity effect 1 (waveform 4) at full level and depth, spread mode 2, one group each.
    colour->shape = 1;
    colour->value1 = 255;
    colour->value2 = 255;
    colour->value3 = 2;
    const Look look = started(element);
    // Cycle 400; target i of 4 is active for 100 from offset 400 - 100 i.
    std::vector<Words> expected;
    std::uint32_t ordinal = 0;
    for (const AddedFixture* added : {&fixture, &other})
        for (const std::uint32_t id : added->elements) {
            const std::uint32_t offset = 400 - 100 * ordinal++;
            expected.emplace_back(elementWord(id, 3500, 0, 0, 0, 255), 4u << 8 | 400u << 20,
                                  255u | offset << 8 | 100u << 20, 0, 0);
            for (const std::uint64_t part : {1, 2, 3})
                expected.emplace_back(elementWord(id, 3500, 0, part, 0, 0), 0, 0, 0, 0);
        }
    EXPECT_EQ(wordsOf(look), expected);
}

TEST_F(EffectCompilationTest, FrameReferencesCarryTheirPeriodLevelSkewAndFrameArray)
{
    const auto media = [](TimelineEl& el, bool isPeriod, std::uint32_t periodOrCount,
                          std::uint16_t colourTemperature, std::uint8_t playMode) {
        el.setType(MediaPresetType);
        auto* params = el.value.recordAs<MediaParams>();
        params->period = {isPeriod, periodOrCount};
        params->colourTemperature = colourTemperature;
        params->playMode = playMode;
    };
    const struct
    {
        std::function<void(TimelineEl&)> payload;
        std::int32_t length;
        // Flags, waveform 3 (the 2D skew type) and the period with its exponent.
        std::uint32_t effect;
        std::uint64_t level;
    } cases[] = {
        {[&](TimelineEl& el) { media(el, true, 2000, 255, 1); }, 20000, 0x02 | 3 << 8 | 200 << 20,
         65535},
        {[&](TimelineEl& el) { media(el, false, 10, 128, 2); }, 20000, 0x04 | 3 << 8 | 200 << 20,
         0x8080},
        // A count of 0 counts as one cycle over the element.
        {[&](TimelineEl& el) { media(el, false, 0, 0, 0); }, 20000, 3 << 8 | 2000 << 20, 0},
        {[](TimelineEl& el) {
             el.setType(StarfieldPresetType);
             el.value.recordAs<StarfieldParams>()->time = 2500;
         },
         90000, 3 << 8 | 250 << 20, 0x8080},
        {[](TimelineEl& el) {
             el.setType(PerlinNoisePresetType);
             el.value.recordAs<PerlinNoiseParams>()->period = {true, 50000};
         },
         20000, 3 << 8 | 1 << 13 | 500 << 20, 0x8080},
        {[](TimelineEl& el) {
             el.setType(FirefliesPresetType);
             el.value.recordAs<FirefliesParams>()->period = {true, 1500};
         },
         20000, 3 << 8 | 150 << 20, 0x8080},
        {[](TimelineEl& el) {
             el.setType(RipplePresetType);
             el.value.recordAs<RippleParams>()->period = {false, 4};
         },
         20000, 3 << 8 | 500 << 20, 0x8080},
        {[](TimelineEl& el) {
             el.setType(GradientMeshPresetType);
             el.value.recordAs<GradientMeshParams>()->period = {true, 15};
         },
         20000, 3 << 8 | 1 << 20, 0x8080},
    };
    for (const auto& c : cases) {
        TimelineEl el;
        c.payload(el);
        SCOPED_TRACE(el.type());
        el.linkedRows = {FixOrGroupKey::pixelMatrix(6)};
        el.xfadePath = 2;
        el.skewType = 3;
        el.skewDirection = 45 | 80 << 16;
        TimelineFragment fragment(el, 0x1234, 1000, 1000 + c.length, 700, 0);
        const Look look = started(fragment);
        const std::vector<Words> expected{
            {elementWord(45, 1634, 2, 6, 11, c.level), c.effect, 80, 70, 0x1234}};
        EXPECT_EQ(wordsOf(look), expected);
    }
}

TEST_F(EffectCompilationTest, NegativeFadesOfPreRenderedElementsAreZero)
{
    TimelineEl el;
    el.setType(MediaPresetType);
    el.linkedRows = {FixOrGroupKey::pixelMatrix(6), keyOf(13, 0x0203, 7)};
    const Look look = started(TimelineFragment(el, 0x1234, 1000, 21000, -700, 0));
    ASSERT_EQ(look.lkels.size(), 1u);
    EXPECT_EQ(look.lkels[0].fadeTimeCode(), 0);
    EXPECT_EQ(look.lkels[0].delayTimeCode(), 0x1234);
    ASSERT_EQ(look.fragments.size(), 1u);
    EXPECT_EQ(look.fragments[0].first, 2000);
    EXPECT_EQ(look.fragments[0].second, 0);
    EXPECT_EQ(look.getFadeTime(), 0);
}

// One waveform or step-table record per part of each element of group 5, in play order: the
// part-0 depth, then the offsets by ordinal.
std::vector<Words> partRecords(const std::vector<std::uint32_t>& elements, std::uint64_t kind,
                               std::uint32_t effect, std::uint32_t active,
                               std::uint32_t intensityDepth,
                               const std::vector<std::uint32_t>& offsets,
                               std::int32_t precedence = 3500)
{
    std::vector<Words> words;
    for (std::size_t at = 0; at < elements.size(); ++at)
        for (const std::uint64_t part : {0, 1, 2, 3})
            words.emplace_back(
                elementWord(elements[at], std::uint64_t(precedence), 0, part, kind, 0), effect,
                (part == 0 ? intensityDepth : 0u) | offsets[at] << 8 | active << 20, 0, 0);
    return words;
}

TEST_F(EffectCompilationTest, ABurstRunsAlongTheGroupInPlayOrder)
{
    TimelineEl el;
    el.setType(BurstPresetType);
    el.linkedRows.insert(FixOrGroupKey::group(5));
    auto* burst = el.value.recordAs<BurstParams>();
    burst->topColour = RGBData::fromRgb(255, 255, 255);
    burst->baseColour = RGBData::fromRgb(0, 0, 0);
    burst->period = {true, 4000};
    burst->shape = 1;
    burst->pulseWidth = 100;
    burst->pulseSpeed = 100;
    // One phase per element: cycle 400, active 400 x 100 / 200 = 200; ordinal i of 4 is passed
    // at t = 400 i / 8, so its offset is 400 - 50 i. White over black swings the intensity only.
    const std::vector<std::uint32_t> elements{fixture.elements[0], fixture.elements[1],
                                              other.elements[0], other.elements[1]};
    EXPECT_EQ(wordsOf(started(fragmentOf(el, 0, 2000, 0, 0))),
              partRecords(elements, 0, 14u << 8 | 400u << 20, 200, 255, {400, 350, 300, 250}));
}

TEST_F(EffectCompilationTest, AWaveSpreadsItsPhasesAloneOrInBuddyGroups)
{
    TimelineEl el;
    el.setType(WavePresetType);
    el.linkedRows.insert(FixOrGroupKey::group(5));
    auto* wave = el.value.recordAs<WaveParams>();
    wave->colour1 = RGBData::fromRgb(255, 255, 255);
    wave->colour0 = RGBData::fromRgb(0, 0, 0);
    wave->period = {true, 10000};
    wave->repeatCount = 1;
    wave->value2 = 1;
    wave->shape = 1;
    wave->density = 100;
    const std::vector<std::uint32_t> elements{fixture.elements[0], fixture.elements[1],
                                              other.elements[0], other.elements[1]};
    // Without buddies each element is its own phase of 4: cycle 1000, centred by 500, offsets
    // 1000 - (1000 i / 4 + 500) mod 1000.
    EXPECT_EQ(wordsOf(started(fragmentOf(el, 0, 2000, 0, 0))),
              partRecords(elements, 0, 14u << 8 | 1000u << 20, 1000, 255, {500, 250, 1000, 750}));
    // Buddies of two: two phases, each pair shares one.
    wave->value1 = 2;
    wave->repeatCount = 0;
    EXPECT_EQ(wordsOf(started(fragmentOf(el, 0, 2000, 0, 0))),
              partRecords(elements, 0, 14u << 8 | 1000u << 20, 1000, 255, {500, 500, 1000, 1000}));
}

TEST_F(EffectCompilationTest, AChaseAddsItsStepTableAndStaggersTheElements)
{
    TimelineEl el;
    el.setType(ChasePresetType);
    el.linkedRows.insert(FixOrGroupKey::group(5));
    auto* chase = el.value.recordAs<ChaseParams>();
    chase->colours = {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 255, 0),
                      RGBData::fromRgb(0, 0, 255)};
    chase->period = {true, 3000};
    chase->fadeTime = 500;
    // Spread mode 1 over 4 phases: offsets 300 - 75 i; steps of 100 held for 50 (2047).
    chase->value1 = 1;
    const Look look = started(fragmentOf(el, 0, 2000, 0, 0));
    const std::vector<std::uint32_t> elements{fixture.elements[0], fixture.elements[1],
                                              other.elements[0], other.elements[1]};
    EXPECT_EQ(wordsOf(look), partRecords(elements, 5, 300u << 20, 2047, 0, {300, 225, 150, 75}));
    ASSERT_EQ(look.sequences.size(), 1u);
    const LookSequence::Values* cyan = look.sequences[0].find(1);
    ASSERT_NE(cyan, nullptr);
    EXPECT_EQ(*cyan, (LookSequence::Values{0, 65536, 65536, 0}));
}

class MatrixEffectCompilationTest : public BuildTest::TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        const Archive::ObjectId model = addColourModel(2);
        const AddedFixture first = addFixture(model);
        const AddedFixture second = addFixture(model);
        elements = {first.elements[0], first.elements[1], second.elements[0], second.elements[1]};
        // A row of four cells, one element each, in element order.
        addPixelMatrix(QSize(4, 1),
                       {PixmatFixtureInfo(first.id, elements[0], QPoint(0, 0)),
                        PixmatFixtureInfo(first.id, elements[1], QPoint(1, 0)),
                        PixmatFixtureInfo(second.id, elements[2], QPoint(2, 0)),
                        PixmatFixtureInfo(second.id, elements[3], QPoint(3, 0))},
                       6);
        // Group 2 ("All Pixel Matrices") lists matrix 6 first: its precedence is 1634.
        addGroup(2, Group::BuiltIn, 2, {FixOrGroupKey::pixelMatrix(6)});
    }

    std::vector<std::uint32_t> elements;
};

struct MatrixCase
{
    const char* name;
    std::function<void(TimelineEl&)> payload;
    std::uint64_t kind;
    std::uint32_t effect;
    std::uint32_t active;
    std::uint32_t intensityDepth;
    std::vector<std::uint32_t> offsets;
};

TEST_F(MatrixEffectCompilationTest, MatrixEffectsFollowTheContourAcrossTheRow)
{
    // Left to right: the cells lie at 0.125, 0.375, 0.625 and 0.875 of the contour.
    ContourParameters across;
    across.setAngle(0);
    const RGBData white = RGBData::fromRgb(255, 255, 255);
    const RGBData black = RGBData::fromRgb(0, 0, 0);
    const MatrixCase cases[] = {
        // Cycle 1000, active 500; the pulse runs two lengths per cycle: t = 500 p.
        {"2D Burst",
         [&](TimelineEl& el) {
             el.setType(Burst2DPresetType);
             auto* burst = el.value.recordAs<Burst2DParams>();
             burst->topColour = white;
             burst->backgroundColour = black;
             burst->period = {true, 10000};
             burst->contour = across;
             burst->shape = 1;
             burst->pulseWidth = 100;
             burst->pulseSpeed = 100;
         },
         0,
         14u << 8 | 1000u << 20,
         500,
         255,
         {938, 813, 688, 563}},
        // Cycle 999, active 499: offset 999 - trunc(999 p).
        {"2D Wave",
         [&](TimelineEl& el) {
             el.setType(Wave2DPresetType);
             auto* wave = el.value.recordAs<Wave2DParams>();
             wave->topColour = white;
             wave->backgroundColour = black;
             wave->period = {true, 9990};
             wave->contour = across;
             wave->shape = 1;
             wave->pulseWidth = 50;
         },
         0,
         14u << 8 | 999u << 20,
         499,
         255,
         {875, 625, 375, 125}},
        // Cycle 300, hold 2047: offset 300 - trunc(300 p).
        {"2D Chase",
         [&](TimelineEl& el) {
             el.setType(Chase2DPresetType);
             auto* chase = el.value.recordAs<Chase2DParams>();
             chase->colours = {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 255, 0),
                               RGBData::fromRgb(0, 0, 255)};
             chase->period = {true, 3000};
             chase->fadeTime = 500;
             chase->contour = across;
         },
         5,
         300u << 20,
         2047,
         0,
         {263, 188, 113, 38}},
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimelineEl el;
        c.payload(el);
        el.linkedRows = {FixOrGroupKey::pixelMatrix(6)};
        const Look look = started(fragmentOf(el, 0, 4000, 0, 0));
        EXPECT_EQ(wordsOf(look), partRecords(elements, c.kind, c.effect, c.active, c.intensityDepth,
                                             c.offsets, 1634));
        EXPECT_EQ(look.sequences.size(), c.kind == 5 ? 1u : 0u);
    }
}

} // namespace element_compilation_test
