// The 2D Wave effect: the offset of each pixel from its place on the contour, direction, phase
// shift, pulse width, invert pulse, the invalid shapes and the icon. Words as in
// colour_on_colour_preset_test.cpp.
#include "effect_test_support.h"

#include "programming/presets/colour_on_colour_2d_preset.h"

#include "model/programming/wave_2d_params.h"

#include "zelkor_core/print_capture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colour_on_colour_2d_preset_test {

using EffectTest::LkelWords;

const RGBData white = RGBData::fromRgb(255, 255, 255);
const RGBData black = RGBData::fromRgb(0, 0, 0);
const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);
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

struct Payload
{
    RGBData top = white;
    RGBData background = black;
    // Cycle 999.
    std::uint32_t period = 9990;
    std::uint16_t phaseShift = 0;
    std::uint16_t shape = 1;
    std::uint16_t pulseWidth = 50;
    std::uint8_t backwards = 0;
    std::uint8_t invertPulse = 0;
};

TimelineFragment waveElement(const Payload& payload)
{
    return EffectTest::effectElement<Wave2DParams>(Wave2DPresetType, 0, 30000, 0,
                                                   [&](Wave2DParams& record) {
                                                       record.topColour = payload.top;
                                                       record.backgroundColour = payload.background;
                                                       record.period = {true, payload.period};
                                                       record.phaseShift = payload.phaseShift;
                                                       record.contour = acrossContour();
                                                       record.shape = payload.shape;
                                                       record.pulseWidth = payload.pulseWidth;
                                                       record.direction = payload.backwards;
                                                       record.invertPulse = payload.invertPulse;
                                                   });
}

// Element 3 at precedence 1026 on layer 0.
constexpr std::uint64_t target3 = 0x04020003;

// The dimmer records of the cells of a row of 4.
std::vector<LkelWords> emittedRow(const Payload& payload)
{
    ColourOnColour2dPreset::State state;
    EXPECT_TRUE(ColourOnColour2dPreset::init(state, waveElement(payload), 4, 1));
    EffectTest::RecordingLookBuilder builder;
    for (std::uint32_t x = 0; x < 4; ++x)
        ColourOnColour2dPreset::emitTarget(state, x, 0, 3, EffectTest::dimmerElement(), 1026, 30000,
                                           12, 5, builder);
    return EffectTest::wordsOf(builder);
}

struct RowCase
{
    const char* name;
    Payload payload;
    std::uint32_t effectWord;
    std::vector<std::uint32_t> dataWords;
};

Payload withChange(void (*change)(Payload&))
{
    Payload payload;
    change(payload);
    return payload;
}

TEST(ColourOnColour2dPreset, TheOffsetFollowsTheContour)
{
    // Cycle 999, active 999 x 50 / 100 = 499, phase offset 999. u = trunc(999 p): 124, 374,
    // 624, 874; forwards the offset is 999 - u, with no centring.
    const RowCase cases[] = {
        {"forwards", Payload(), 0x3E700E00, {0x1F336BFF, 0x1F3271FF, 0x1F3177FF, 0x1F307DFF}},
        {"backwards",
         withChange([](Payload& p) { p.backwards = 1; }),
         0x3E700E00,
         {0x1F307CFF, 0x1F3176FF, 0x1F3270FF, 0x1F336AFF}},
        // Phase offset 999 - 249 = 750: u = 874, 125, 375, 625.
        {"phase shift 90",
         withChange([](Payload& p) { p.phaseShift = 90; }),
         0x3E700E00,
         {0x1F307DFF, 0x1F336AFF, 0x1F3270FF, 0x1F3176FF}},
        // Active 999.
        {"full pulse width",
         withChange([](Payload& p) { p.pulseWidth = 100; }),
         0x3E700E00,
         {0x3E736BFF, 0x3E7271FF, 0x3E7177FF, 0x3E707DFF}},
        {"invert pulse and ramp up",
         withChange([](Payload& p) {
             p.invertPulse = 1;
             p.shape = 5;
         }),
         0x3E700F08,
         {0x1F336BFF, 0x1F3271FF, 0x1F3177FF, 0x1F307DFF}},
        {"ramp down",
         withChange([](Payload& p) { p.shape = 6; }),
         0x3E700F02,
         {0x1F336BFF, 0x1F3271FF, 0x1F3177FF, 0x1F307DFF}},
    };
    for (const RowCase& c : cases) {
        const std::vector<LkelWords> words = emittedRow(c.payload);
        ASSERT_EQ(words.size(), 4u) << c.name;
        for (std::size_t at = 0; at < words.size(); ++at)
            EXPECT_EQ(words[at], (LkelWords{target3, c.effectWord, c.dataWords[at], 12, 5}))
                << c.name << " cell " << at;
    }
}

TEST(ColourOnColour2dPreset, ColoursAndTransparency)
{
    // Red over blue on every part: cyan rises, yellow falls, magenta stays full.
    Payload redOverBlue;
    redOverBlue.top = red;
    redOverBlue.background = blue;
    ColourOnColour2dPreset::State state;
    ASSERT_TRUE(ColourOnColour2dPreset::init(state, waveElement(redOverBlue), 4, 1));
    EffectTest::RecordingLookBuilder builder;
    ColourOnColour2dPreset::emitTarget(state, 0, 0, 3, EffectTest::colourAndWhiteElement(), 1026,
                                       30000, 12, 5, builder);
    const std::vector<LkelWords> expected = {
        {0x00FF000000000000 | target3, 0x3E700E00, 0x1F336B00, 12, 5},
        {0x00FF000100000000 | target3, 0x3E700E01, 0x1F336BFF, 12, 5},
        {0x00FF000200000000 | target3, 0x3E700E00, 0x1F336B00, 12, 5},
        {0x0000000300000000 | target3, 0x3E700E00, 0x1F336BFF, 12, 5},
        {0x0080000400000000 | target3, 0x3E700E00, 0x1F336B00, 12, 5},
    };
    EXPECT_EQ(EffectTest::wordsOf(builder), expected);
    Payload overClear;
    overClear.background = clear;
    const std::vector<LkelWords> steady = emittedRow(overClear);
    ASSERT_EQ(steady.size(), 4u);
    EXPECT_EQ(steady[0], (LkelWords{0x00FF080000000000 | target3, 0x3E700E00, 0x1F336B01, 12, 5}));
    Payload bothClear;
    bothClear.top = clear;
    bothClear.background = clear;
    EXPECT_FALSE(ColourOnColour2dPreset::init(state, waveElement(bothClear), 4, 1));
}

TEST(ColourOnColour2dPreset, ShapesOutsideOneToSixAreTrapped)
{
    for (std::uint16_t shape : {0, 7}) {
        PrintCapture capture;
        Payload payload;
        payload.shape = shape;
        ColourOnColour2dPreset::State state;
        EXPECT_FALSE(ColourOnColour2dPreset::init(state, waveElement(payload), 4, 1)) << shape;
        const std::vector<std::string> texts = PrintCapture::texts();
        ASSERT_EQ(texts.size(), 1u) << shape;
        EXPECT_NE(texts[0].find(" in file programming/presets/colour_on_colour_2d_preset.cpp\n"),
                  std::string::npos)
            << texts[0];
    }
}

TEST(ColourOnColour2dPreset, TheIconFollowsThePayloadsContourAndShape)
{
    // Square across a row: the left half the background, the right half the top.
    Wave2DParams payload;
    payload.backgroundColour = blue;
    payload.topColour = red;
    payload.contour = acrossContour();
    payload.shape = 3;
    const QImage image = ColourOnColour2dPreset::icon(payload, 4, 2)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(4, 2));
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(image.pixel(0, y), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(1, y), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(2, y), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(3, y), qRgb(255, 0, 0));
    }
}

} // namespace colour_on_colour_2d_preset_test
