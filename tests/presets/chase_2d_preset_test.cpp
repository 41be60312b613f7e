// The 2D Chase effect: the step table, each pixel's offset from its place on the contour with
// direction and phase shift, the step-table records of its parts, and the icon's step per pixel.
// Words as in chase_preset_test.cpp.
#include "effect_test_support.h"

#include "programming/presets/chase_2d_preset.h"

#include "model/programming/chase_2d_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace chase_2d_preset_test {

using EffectTest::LkelWords;

const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData green = RGBData::fromRgb(0, 255, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);

// Linear from left to right without repeats: on a row of 4 cells the places are 0.125, 0.375,
// 0.625 and 0.875.
ContourParameters acrossContour()
{
    ContourParameters contour;
    contour.type = 0;
    contour.setAngle(0);
    return contour;
}

struct Payload
{
    std::vector<RGBData> steps = {red, green, blue};
    std::uint32_t period = 3000;
    std::uint16_t phaseShift = 0;
    std::int32_t fadeTime = 500;
    std::uint8_t stepOrder = 0;
    std::uint8_t reverseDirection = 0;
};

TimelineFragment chaseElement(const Payload& payload)
{
    return EffectTest::effectElement<Chase2DParams>(
        Chase2DPresetType, 0, 9000, 2, [&](Chase2DParams& record) {
            record.colours = payload.steps;
            record.period = {true, payload.period};
            record.phaseShift = payload.phaseShift;
            record.fadeTime = payload.fadeTime;
            record.playMode = payload.stepOrder;
            record.contour = acrossContour();
            record.reverseDirection = payload.reverseDirection;
        });
}

// Element 40 at precedence 1634 on layer 2, kind 5, table 0.
constexpr std::uint64_t target40 = 0x0000050026620028;

struct Emitted
{
    std::vector<LkelWords> words;
    std::vector<LookSequence> sequences;
};

// The records of a row of 4 cells, each holding element 40.
Emitted emittedRow(const Payload& payload, const FixtureModelElement& target)
{
    Chase2dPreset::State state;
    EffectTest::RecordingLookBuilder builder;
    EXPECT_TRUE(Chase2dPreset::init(state, chaseElement(payload), 4, 1, builder));
    for (std::uint32_t x = 0; x < 4; ++x)
        Chase2dPreset::emitTarget(state, x, 0, 40, target, 1634, 9000, 0, 0, builder);
    return {EffectTest::wordsOf(builder), builder.sequences};
}

struct RowCase
{
    const char* name;
    Payload payload;
    std::uint32_t effectWord;
    std::vector<std::uint32_t> dataWords;
    std::size_t tableLength;
};

Payload withChange(void (*change)(Payload&))
{
    Payload payload;
    change(payload);
    return payload;
}

TEST(Chase2dPreset, TheOffsetFollowsTheContour)
{
    // Cycle 300, hold 2047, phase offset 300: u = trunc(300 p) = 37, 112, 187, 262; the offset
    // is 300 - u, or u in the reverse direction.
    const RowCase cases[] = {
        {"forwards", Payload(), 0x12C00000, {0x7FF10700, 0x7FF0BC00, 0x7FF07100, 0x7FF02600}, 4},
        {"reverse direction",
         withChange([](Payload& p) { p.reverseDirection = 1; }),
         0x12C00000,
         {0x7FF02500, 0x7FF07000, 0x7FF0BB00, 0x7FF10600},
         4},
        // Phase offset 225: u = 262, 37, 112, 187.
        {"phase shift 90",
         withChange([](Payload& p) { p.phaseShift = 90; }),
         0x12C00000,
         {0x7FF02600, 0x7FF10700, 0x7FF0BC00, 0x7FF07100},
         4},
        {"reverse order",
         withChange([](Payload& p) { p.stepOrder = 1; }),
         0x12C00002,
         {0x7FF10700, 0x7FF0BC00, 0x7FF07100, 0x7FF02600},
         4},
        // Bounce: 4 positions of 75 held for 25, 25 x 4095 / 75 = 1365.
        {"bounce",
         withChange([](Payload& p) { p.stepOrder = 2; }),
         0x12C00000,
         {0x55510700, 0x5550BC00, 0x55507100, 0x55502600},
         5},
    };
    for (const RowCase& c : cases) {
        const Emitted result = emittedRow(c.payload, EffectTest::dimmerElement());
        ASSERT_EQ(result.words.size(), 4u) << c.name;
        for (std::size_t at = 0; at < 4; ++at)
            EXPECT_EQ(result.words[at], (LkelWords{target40, c.effectWord, c.dataWords[at], 0, 0}))
                << c.name << " cell " << at;
        ASSERT_EQ(result.sequences.size(), 1u) << c.name;
        ASSERT_NE(result.sequences[0].find(4), nullptr) << c.name;
        EXPECT_EQ(result.sequences[0].find(4)->size(), c.tableLength) << c.name;
    }
}

TEST(Chase2dPreset, EveryPartPlaysItsColumn)
{
    const Emitted result = emittedRow(Payload(), EffectTest::colourAndWhiteElement());
    ASSERT_EQ(result.words.size(), 20u);
    for (std::uint64_t part = 0; part < 5; ++part)
        EXPECT_EQ(result.words[part],
                  (LkelWords{target40 | part << 32, 0x12C00000, 0x7FF10700, 0, 0}))
            << part;
    LookSequence expected;
    for (const RGBData& step : {red, green, blue, red}) {
        expected.append(0, 65536);
        expected.append(1, step.red == 255 ? 0 : 65536);
        expected.append(2, step.green == 255 ? 0 : 65536);
        expected.append(3, step.blue == 255 ? 0 : 65536);
        expected.append(4, 32896);
    }
    ASSERT_EQ(result.sequences.size(), 1u);
    EXPECT_EQ(result.sequences[0], expected);
}

TEST(Chase2dPreset, NoStepsProduceNothing)
{
    Payload empty;
    empty.steps.clear();
    Chase2dPreset::State state;
    EffectTest::RecordingLookBuilder builder;
    EXPECT_FALSE(Chase2dPreset::init(state, chaseElement(empty), 4, 1, builder));
    EXPECT_TRUE(builder.sequences.empty());
}

struct IconCase
{
    const char* name;
    std::vector<RGBData> steps;
    std::uint8_t stepOrder;
    std::uint16_t phaseShift;
    std::vector<QRgb> row;
};

TEST(Chase2dPreset, TheIconPaintsEachPixelsStep)
{
    const QRgb r = qRgb(255, 0, 0);
    const QRgb g = qRgb(0, 255, 0);
    const QRgb b = qRgb(0, 0, 255);
    // l = (1 - p + phase) mod 1 at p = 0.125, 0.375, 0.625, 0.875.
    const IconCase cases[] = {
        // Step floor(2 l): l = 0.875, 0.625, 0.375, 0.125.
        {"forwards", {red, green}, 0, 0, {g, g, r, r}},
        // l = 0.125, 0.875, 0.625, 0.375.
        {"phase shift 90", {red, green}, 0, 90, {r, g, g, r}},
        // Step floor(2 (1 - l)) = floor(2 p).
        {"reverse", {red, green, blue}, 1, 0, {r, r, g, g}},
        // l >= 0.5: floor(2 x 2 (1 - l)); else floor(3 x 2 l).
        {"bounce", {red, green, blue}, 2, 0, {r, g, b, r}},
    };
    for (const IconCase& c : cases) {
        Chase2DParams payload;
        payload.colours = c.steps;
        payload.playMode = c.stepOrder;
        payload.phaseShift = c.phaseShift;
        payload.contour = acrossContour();
        const QImage image =
            Chase2dPreset::icon(payload, 4, 1).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(4, 1)) << c.name;
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixel(x, 0), c.row[std::size_t(x)]) << c.name << " " << x;
    }
    Chase2DParams empty;
    const QImage blank =
        Chase2dPreset::icon(empty, 4, 1).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(blank.size(), QSize(4, 1));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(qAlpha(blank.pixel(x, 0)), 0) << x;
}

} // namespace chase_2d_preset_test
