// The 2D Burst effect: the pulse's offset along the contour of the matrix (linear and radial,
// forwards and backwards, a width in pixels), the shapes it refuses, the steady records of a
// transparent colour and the icon. Words as in burst_preset_test.cpp.
#include "effect_test_support.h"

#include "programming/presets/burst_2d_preset.h"

#include "model/programming/burst_2d_params.h"

#include "zelkor_core/print_capture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace burst_2d_preset_test {

using EffectTest::LkelWords;

const RGBData white = RGBData::fromRgb(255, 255, 255);
const RGBData black = RGBData::fromRgb(0, 0, 0);
const RGBData clear(0, 255, 0, 0, 128, 31);

// Linear from left to right without repeats: on a row of 4 cells the places are 0.125, 0.375,
// 0.625 and 0.875.
ContourParameters acrossContour()
{
    ContourParameters contour;
    contour.type = 0;
    contour.setAngle(0);
    return contour;
}

// Radial without repeats: the distance from the centre over the radius, at most 1.
ContourParameters radialContour()
{
    ContourParameters contour;
    contour.type = 1;
    return contour;
}

struct Payload
{
    RGBData top = white;
    RGBData background = black;
    std::uint32_t period = 10000;
    std::uint16_t phaseShift = 0;
    ContourParameters contour = acrossContour();
    std::uint8_t backwards = 0;
    std::uint16_t shape = 1;
    std::uint8_t pulseWidthInPixels = 0;
    std::uint16_t pulseWidth = 100;
    std::uint16_t pulseSpeed = 100;
};

TimelineFragment burstElement(const Payload& payload)
{
    return EffectTest::effectElement<Burst2DParams>(
        Burst2DPresetType, 0, 20000, 2, [&](Burst2DParams& record) {
            record.topColour = payload.top;
            record.backgroundColour = payload.background;
            record.period = {true, payload.period};
            record.phaseShift = payload.phaseShift;
            record.contour = payload.contour;
            record.direction = payload.backwards;
            record.shape = payload.shape;
            record.pulseWidthAbsolute = payload.pulseWidthInPixels;
            record.pulseWidth = payload.pulseWidth;
            record.pulseSpeed = payload.pulseSpeed;
        });
}

// Element 40 at precedence 1634 on layer 2.
constexpr std::uint64_t target40 = 0x26620028;

// The intensity record of a dimmer in each cell of a `width` x `height` matrix, row by row.
std::vector<LkelWords> emittedCells(const Payload& payload, std::uint32_t width,
                                    std::uint32_t height)
{
    Burst2dPreset::State state;
    EXPECT_TRUE(Burst2dPreset::init(state, burstElement(payload), width, height));
    EffectTest::RecordingLookBuilder builder;
    const FixtureModelElement dimmer = EffectTest::dimmerElement();
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            Burst2dPreset::emitTarget(state, x, y, 40, dimmer, 1634, 20000, 0, 0, builder);
    return EffectTest::wordsOf(builder);
}

struct CellsCase
{
    const char* name;
    Payload payload;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t effectWord;
    // Depth 255, offset and active of each cell.
    std::vector<std::uint32_t> dataWords;
};

Payload withChange(void (*change)(Payload&))
{
    Payload payload;
    change(payload);
    return payload;
}

TEST(Burst2dPreset, TheOffsetFollowsTheContour)
{
    // Cycle 1000, active 1000 x 100 / 200 = 500, phase offset 1000; the pulse travels
    // (100 + 100) / 100 = 2 matrix lengths per cycle.
    const CellsCase cases[] = {
        // t = 1000 x p / 2: 62, 187, 312, 437; offset 1000 - t.
        {"across", Payload(), 4, 1, 0x3E800E00, {0x1F43AAFF, 0x1F432DFF, 0x1F42B0FF, 0x1F4233FF}},
        // Position 1 - p: t 437, 312, 187, 62.
        {"backwards",
         withChange([](Payload& p) { p.backwards = 1; }),
         4,
         1,
         0x3E800E00,
         {0x1F4233FF, 0x1F42B0FF, 0x1F432DFF, 0x1F43AAFF}},
        // Width 5 in pixels of a 4-pixel span: active 5000 / 9 = 555; travel 9 / 4;
        // t = 1000 x p / 2.25: 55, 166, 277, 388.
        {"pulse width in pixels",
         withChange([](Payload& p) {
             p.pulseWidthInPixels = 1;
             p.pulseWidth = 5;
         }),
         4,
         1,
         0x3E800E00,
         {0x22B3B1FF, 0x22B342FF, 0x22B2D3FF, 0x22B264FF}},
        // Phase offset 1000 - 250: offset 1000 - (t + 750) mod 1000 = 188, 63, 938, 813.
        {"phase shift 90",
         withChange([](Payload& p) { p.phaseShift = 90; }),
         4,
         1,
         0x3E800E00,
         {0x1F40BCFF, 0x1F403FFF, 0x1F43AAFF, 0x1F432DFF}},
        // The radius is half the diagonal, sqrt(20) / 2: the cells (0, 0) and (1, 0) of a 4 x 2
        // matrix lie at 0.7071 and 0.3162; t = 353 and 158.
        {"radial from the diagonal",
         withChange([](Payload& p) { p.contour = radialContour(); }),
         4,
         2,
         0x3E800E00,
         {0x1F4287FF, 0x1F434AFF, 0x1F434AFF, 0x1F4287FF, 0x1F4287FF, 0x1F434AFF, 0x1F434AFF,
          0x1F4287FF}},
        // Square: active 2 x 100000 / 200 = 1000.
        {"square",
         withChange([](Payload& p) { p.shape = 3; }),
         4,
         1,
         0x3E800100,
         {0x3E83AAFF, 0x3E832DFF, 0x3E82B0FF, 0x3E8233FF}},
        {"ramp down",
         withChange([](Payload& p) { p.shape = 6; }),
         4,
         1,
         0x3E800F02,
         {0x1F43AAFF, 0x1F432DFF, 0x1F42B0FF, 0x1F4233FF}},
    };
    for (const CellsCase& c : cases) {
        const std::vector<LkelWords> words = emittedCells(c.payload, c.width, c.height);
        ASSERT_EQ(words.size(), c.dataWords.size()) << c.name;
        for (std::size_t at = 0; at < words.size(); ++at)
            EXPECT_EQ(words[at], (LkelWords{target40, c.effectWord, c.dataWords[at], 0, 0}))
                << c.name << " cell " << at;
    }
}

TEST(Burst2dPreset, ATransparentBackgroundGivesSteadyTopRecords)
{
    Payload payload;
    payload.top = RGBData::fromRgb(255, 0, 0);
    payload.background = clear;
    Burst2dPreset::State state;
    ASSERT_TRUE(Burst2dPreset::init(state, burstElement(payload), 4, 1));
    EffectTest::RecordingLookBuilder builder;
    Burst2dPreset::emitTarget(state, 1, 0, 40, EffectTest::colourAndWhiteElement(), 1634, 20000, 0,
                              0, builder);
    const std::vector<LkelWords> expected = {
        {0x00FF080000000000 | target40, 0x3E800E00, 0x1F432D01, 0, 0},
        {0x0000080100000000 | target40, 0x3E800E00, 0x1F432D01, 0, 0},
        {0x00FF080200000000 | target40, 0x3E800E00, 0x1F432D01, 0, 0},
        {0x00FF080300000000 | target40, 0x3E800E00, 0x1F432D01, 0, 0},
        {0x0080080400000000 | target40, 0x3E800E00, 0x1F432D01, 0, 0},
    };
    EXPECT_EQ(EffectTest::wordsOf(builder), expected);
}

TEST(Burst2dPreset, CosineRampUpAndShapesOutsideTheSetAreTrapped)
{
    for (std::uint16_t shape : {0, 2, 5, 7}) {
        PrintCapture capture;
        Payload payload;
        payload.shape = shape;
        Burst2dPreset::State state;
        EXPECT_FALSE(Burst2dPreset::init(state, burstElement(payload), 4, 1)) << shape;
        const std::vector<std::string> texts = PrintCapture::texts();
        ASSERT_EQ(texts.size(), 1u) << shape;
        EXPECT_NE(texts[0].find("'Effect shape is not valid'"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(" in file programming/presets/burst_2d_preset.cpp\n"),
                  std::string::npos)
            << texts[0];
    }
    Payload bothClear;
    bothClear.top = clear;
    bothClear.background = clear;
    Burst2dPreset::State state;
    EXPECT_FALSE(Burst2dPreset::init(state, burstElement(bothClear), 4, 1));
}

TEST(Burst2dPreset, TheIconTakesARadialRadiusFromTheDiagonal)
{
    // Ramp Down paints the contour place itself: the corner cell (0, 0) of a 4 x 2 icon mixes
    // 0.7071 of the way to white (180); the inner cell (1, 0) 0.3162 (80).
    Burst2DParams payload;
    payload.backgroundColour = black;
    payload.topColour = white;
    payload.contour = radialContour();
    payload.shape = 6;
    const QImage image =
        Burst2dPreset::icon(payload, 4, 2).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(4, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(180, 180, 180));
    EXPECT_EQ(image.pixel(1, 0), qRgb(80, 80, 80));
    EXPECT_EQ(image.pixel(3, 1), qRgb(180, 180, 180));
}

} // namespace burst_2d_preset_test
