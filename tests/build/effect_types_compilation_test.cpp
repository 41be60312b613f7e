// Element compilation of the gradient, random, rainbow, strobe, sparkle and flicker effects on
// fixture elements and of the 2D rainbow, 2D gradient and tiles effects on a pixel matrix: each
// element type reaches its effect module and builds into look records (and the step tables of
// its look). The modules' own tests fix every field; here the records' targets, parts, kinds and
// a few values show the way through the compilation.
#include "timeline_project_support.h"

#include "build/element_compilation.h"
#include "build/look_builder.h"

#include "model/pixmat_fixture_info.h"
#include "model/programming/flicker_params.h"
#include "model/programming/gradient_2d_params.h"
#include "model/programming/gradient_params.h"
#include "model/programming/look.h"
#include "model/programming/rainbow_2d_params.h"
#include "model/programming/rainbow_params.h"
#include "model/programming/random_params.h"
#include "model/programming/sparkle_params.h"
#include "model/programming/strobe_params.h"
#include "model/programming/tiles_params.h"
#include "model/programming/timeline_el_type.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace effect_types_compilation_test {

using namespace TimelineBuilder;

// {element, part, type, value} of every record of the look, in the look's order.
using Record = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>;

std::vector<Record> recordsOf(const Look& look)
{
    std::vector<Record> records;
    for (const Lkel& lkel : look.lkels)
        records.emplace_back(lkel.getElementId(), lkel.getParamIndex(), lkel.getType(),
                             lkel.valueBits());
    return records;
}

class EffectTypesCompilationTest : public BuildTest::TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        const Archive::ObjectId model = addColourModel(2);
        first = addFixture(model);
        second = addFixture(model);
        // A group of no ordinary kind ranks 3500.
        addGroup(5, Group::BuiltIn, 5,
                 {FixOrGroupKey::fixture(first.id), FixOrGroupKey::fixture(second.id)});
        // Matrix 6 (precedence 1634 through group 2) holds the first fixture's elements in its
        // top row.
        addPixelMatrix(QSize(2, 2),
                       {PixmatFixtureInfo(first.id, first.elements[0], QPoint(0, 0)),
                        PixmatFixtureInfo(first.id, first.elements[1], QPoint(1, 0))},
                       6);
        addGroup(2, Group::BuiltIn, 2, {FixOrGroupKey::pixelMatrix(6)});
    }

    // The elements of the group in play order.
    std::vector<std::uint32_t> groupElements() const
    {
        return {first.elements[0], first.elements[1], second.elements[0], second.elements[1]};
    }

    static Look compiled(std::int32_t type, const FixOrGroupKey& target,
                         const std::function<void(TimelineEl&)>& fill)
    {
        TimelineEl el;
        el.setType(type);
        el.linkedRows.insert(target);
        fill(el);
        TimelineFragment fragment(el, 0xFFFFFFFFu, 0, 10000, 0, 0);
        fragment.setId(3);
        LookBuilder builder;
        compileElementStart(fragment, builder);
        Look look;
        builder.toLook(look, 0);
        return look;
    }

    AddedFixture first;
    AddedFixture second;
};

TEST_F(EffectTypesCompilationTest, AGradientSpreadsOverTheGroup)
{
    const Look look = compiled(GradientPresetType, FixOrGroupKey::group(5), [](TimelineEl& el) {
        auto* gradient = el.value.recordAs<GradientParams>();
        gradient->gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
        gradient->gradient.addPoint(65535, RGBData::fromRgb(0, 0, 255));
    });
    const std::vector<std::uint32_t> elements = groupElements();
    const std::vector<Record> records = recordsOf(look);
    ASSERT_EQ(records.size(), 16u);
    // The first element red (cyan 0, magenta and yellow 255), the last blue.
    const std::vector<Record> firstRecords(records.begin(), records.begin() + 4);
    EXPECT_EQ(firstRecords, (std::vector<Record>{{elements[0], 0, 0, 255},
                                                 {elements[0], 1, 0, 0},
                                                 {elements[0], 2, 0, 255},
                                                 {elements[0], 3, 0, 255}}));
    const std::vector<Record> lastRecords(records.end() - 4, records.end());
    EXPECT_EQ(lastRecords, (std::vector<Record>{{elements[3], 0, 0, 255},
                                                {elements[3], 1, 0, 255},
                                                {elements[3], 2, 0, 255},
                                                {elements[3], 3, 0, 0}}));
}

TEST_F(EffectTypesCompilationTest, ARandomElementStepsThroughItsTable)
{
    const Look look = compiled(RandomPresetType, FixOrGroupKey::group(5), [](TimelineEl& el) {
        auto* random = el.value.recordAs<RandomParams>();
        random->colours = {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 255, 0)};
        random->colourCount = 2;
        random->period = {true, 2000};
        random->flag = 1;
    });
    ASSERT_EQ(look.sequences.size(), 1u);
    EXPECT_EQ(look.sequences[0].find(1)->size(), 3u);
    std::vector<Record> expected;
    for (const std::uint32_t element : groupElements()) {
        expected.emplace_back(element, 0, 0, 255);
        for (const std::uint32_t part : {1u, 2u, 3u})
            expected.emplace_back(element, part, 5, 0);
    }
    EXPECT_EQ(recordsOf(look), expected);
}

TEST_F(EffectTypesCompilationTest, ARainbowRotatesTheColourParts)
{
    const Look look = compiled(RainbowPresetType, FixOrGroupKey::group(5), [](TimelineEl& el) {
        auto* rainbow = el.value.recordAs<RainbowParams>();
        rainbow->colour = RGBData::fromRgb(255, 0, 0);
        rainbow->period = {true, 4000};
        rainbow->value4 = 65536;
    });
    ASSERT_EQ(look.lkels.size(), 16u);
    for (std::size_t at = 0; at < look.lkels.size(); ++at) {
        const Lkel& lkel = look.lkels[at];
        const std::uint32_t part = lkel.getParamIndex();
        EXPECT_EQ(lkel.fxModeBits(), part == 0 ? 0u : 6u + part) << at;
        EXPECT_EQ(lkel.getFxPeriod(), part == 0 ? 0u : 400u) << at;
    }
}

TEST_F(EffectTypesCompilationTest, AStrobeFlashesTheIntensity)
{
    const Look look = compiled(StrobePresetType, FixOrGroupKey::group(5), [](TimelineEl& el) {
        auto* strobe = el.value.recordAs<StrobeParams>();
        strobe->colour = RGBData::fromRgb(0, 0, 255);
        strobe->loopTime = 500;
        strobe->onTime = 50;
    });
    std::vector<Record> expected;
    for (const std::uint32_t element : groupElements()) {
        expected.emplace_back(element, 0, 0, 0);
        expected.emplace_back(element, 1, 0, 255);
        expected.emplace_back(element, 2, 0, 255);
        expected.emplace_back(element, 3, 0, 0);
    }
    // The look keeps each element's parts in order.
    EXPECT_EQ(recordsOf(look), expected);
    EXPECT_EQ(look.lkels[0].fxModeBits(), 1u);
    EXPECT_EQ(look.lkels[0].getFxPeriod(), 50u);
    EXPECT_EQ(look.lkels[0].getFxActive(), 10u);
}

TEST_F(EffectTypesCompilationTest, ASparkleCompilesTheSameEveryTime)
{
    const auto sparkle = [](TimelineEl& el) {
        auto* params = el.value.recordAs<SparkleParams>();
        params->colour0 = RGBData::fromRgb(0, 0, 0);
        params->colour1 = RGBData::fromRgb(255, 255, 255);
        params->time = 1000;
        params->density = 8192;
    };
    const Look look = compiled(SparklePresetType, FixOrGroupKey::group(5), sparkle);
    ASSERT_EQ(look.lkels.size(), 16u);
    for (const Lkel& lkel : look.lkels)
        EXPECT_EQ(lkel.fxModeBits(), 16u);
    // The targets draw in turn: the first two elements glint differently.
    EXPECT_NE(look.lkels[0].getFxPeriod(), look.lkels[4].getFxPeriod());
    const Look again = compiled(SparklePresetType, FixOrGroupKey::group(5), sparkle);
    EXPECT_EQ(again.lkels, look.lkels);
}

TEST_F(EffectTypesCompilationTest, ASparkleSeedsFromTheTargetCountAndTheFirstElement)
{
    // Four elements in the group, the first of id 0, element seed 3: the generator starts from
    // 4 x (0 + 1) + 3 + 1 = 8 and draws 11, 44582, 53139, then 8709, 48737, 33917 in 0..65536.
    // A 100 cs cycle at density 8192, first element: jitter 57344 + 6 - 20480 = 36870, period
    // (3687000 with the low 16 bits cleared = 3670016) / 8192 = 448, start 448 x 44582 >> 16 =
    // 304, glint 448 x (62436 x 8192 >> 16 = 7804) >> 16 = 53. Second: 512, 380, 56.
    ASSERT_EQ(groupElements(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    const Look look = compiled(SparklePresetType, FixOrGroupKey::group(5), [](TimelineEl& el) {
        auto* params = el.value.recordAs<SparkleParams>();
        params->colour0 = RGBData::fromRgb(0, 0, 0);
        params->colour1 = RGBData::fromRgb(255, 255, 255);
        params->time = 1000;
        params->density = 8192;
    });
    ASSERT_EQ(look.lkels.size(), 16u);
    const struct
    {
        std::uint32_t period, offset, active;
    } timings[] = {{448, 304, 53}, {512, 380, 56}};
    for (std::size_t at = 0; at < 8; ++at) {
        const Lkel& lkel = look.lkels[at];
        EXPECT_EQ(lkel.getElementId(), at / 4);
        EXPECT_EQ(lkel.getFxPeriod(), timings[at / 4].period) << at;
        EXPECT_EQ(lkel.getFxOffset(), timings[at / 4].offset) << at;
        EXPECT_EQ(lkel.getFxActive(), timings[at / 4].active) << at;
    }
}

TEST_F(EffectTypesCompilationTest, AFlickerCarriesItsColourTable)
{
    const Look look = compiled(FlickerPresetType, FixOrGroupKey::group(5), [](TimelineEl& el) {
        auto* flicker = el.value.recordAs<FlickerParams>();
        flicker->gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
        flicker->time = 30000;
        flicker->value1 = 42911;
        flicker->flag = 1;
    });
    ASSERT_EQ(look.sequences.size(), 1u);
    EXPECT_EQ(look.sequences[0].find(1)->size(), 20u);
    std::vector<Record> expected;
    for (const std::uint32_t element : groupElements()) {
        expected.emplace_back(element, 0, 6, 255);
        for (const std::uint32_t part : {1u, 2u, 3u})
            expected.emplace_back(element, part, 7, 0);
    }
    EXPECT_EQ(recordsOf(look), expected);
}

TEST_F(EffectTypesCompilationTest, MatrixEffectsReachThePlacedElements)
{
    const std::vector<std::pair<std::int32_t, std::function<void(TimelineEl&)>>> cases = {
        {Gradient2DPresetType,
         [](TimelineEl& el) {
             el.value.recordAs<Gradient2DParams>()->gradient.addPoint(0,
                                                                      RGBData::fromRgb(0, 255, 0));
         }},
        {Rainbow2DPresetType,
         [](TimelineEl& el) {
             auto* rainbow = el.value.recordAs<Rainbow2DParams>();
             rainbow->startColour = RGBData::fromRgb(255, 0, 0);
             rainbow->period = {true, 1000};
         }},
        {TilesPresetType,
         [](TimelineEl& el) {
             auto* tiles = el.value.recordAs<TilesParams>();
             tiles->gradient.addPoint(0, RGBData::fromRgb(0, 0, 255));
             tiles->period = {true, 1000};
             tiles->stepsPerPeriod = 2;
             tiles->value1 = 3;
             tiles->tileWidth = 1;
             tiles->tileHeight = 1;
         }},
    };
    for (const auto& [type, fill] : cases) {
        SCOPED_TRACE(type);
        const Look look = compiled(type, FixOrGroupKey::pixelMatrix(6), fill);
        // Two placed elements, intensity and three colour parts each, at the matrix's key.
        ASSERT_EQ(look.lkels.size(), 8u);
        for (std::size_t at = 0; at < 8; ++at) {
            EXPECT_EQ(look.lkels[at].getElementId(), first.elements[at / 4]);
            EXPECT_EQ(look.lkels[at].getSourceNumber(), 1634u);
        }
        EXPECT_EQ(look.sequences.size(), type == TilesPresetType ? 3u : 0u);
    }
}

} // namespace effect_types_compilation_test
