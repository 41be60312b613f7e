// The Wave effect: one phase for all (unison) or the phase spread over the targets with its
// repeats, the centring of the symmetric shapes, direction, pulse width, phase shift, invert
// pulse, the steady records of a transparent colour, the invalid shapes and the icon. Expected
// words are written out from the record layout: element word = element | precedence << 16 |
// layer << 28 | part << 32 | kind << 40 | level << 48; effect word = flags | waveform << 8 |
// time scale << 13 | period << 20; data word = depth | offset << 8 | active << 20.
#include "effect_test_support.h"

#include "programming/presets/colour_on_colour_preset.h"

#include "model/programming/wave_params.h"

#include "zelkor_core/print_capture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colour_on_colour_preset_test {

using EffectTest::LkelWords;

const RGBData white = RGBData::fromRgb(255, 255, 255);
const RGBData black = RGBData::fromRgb(0, 0, 0);
const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData yellow = RGBData::fromRgb(255, 255, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);
const RGBData clear(0, 255, 0, 0, 128, 31);

// The Chase template's defaults, white over black.
struct Payload
{
    RGBData top = white;
    RGBData background = black;
    std::uint32_t period = 10000;
    std::uint16_t buddy = 1;
    std::uint16_t repeat = 1;
    std::uint32_t spread = 1;
    std::uint16_t shape = 1;
    std::uint8_t backwards = 0;
    std::uint8_t invertPulse = 0;
    std::uint16_t pulseWidth = 100;
    std::uint16_t phaseShift = 0;
};

// A 20 s element on layer 3.
TimelineFragment waveElement(const Payload& payload)
{
    return EffectTest::effectElement<WaveParams>(WavePresetType, 0, 20000, 3,
                                                 [&](WaveParams& record) {
                                                     record.colour1 = payload.top;
                                                     record.colour0 = payload.background;
                                                     record.period = {true, payload.period};
                                                     record.value1 = payload.buddy;
                                                     record.repeatCount = payload.repeat;
                                                     record.value2 = payload.spread;
                                                     record.shape = payload.shape;
                                                     record.direction = payload.backwards;
                                                     record.density = payload.pulseWidth;
                                                     record.value3 = payload.phaseShift;
                                                     record.flag = payload.invertPulse;
                                                 });
}

// Element 17 at precedence 4094 on layer 3: the low 32 bits of every element word.
constexpr std::uint64_t target17 = 0x3FFE0011;

std::vector<LkelWords> emitted(const Payload& payload, const FixtureModelElement& target,
                               std::uint32_t phase, std::uint32_t phaseCount)
{
    ColourOnColourPreset::State state;
    EXPECT_TRUE(ColourOnColourPreset::init(state, waveElement(payload)));
    EffectTest::RecordingLookBuilder builder;
    ColourOnColourPreset::emitTarget(state, phase, phaseCount, 17, target, 4094, 20000, 40, 0,
                                     builder);
    for (const auto& start : builder.starts)
        EXPECT_EQ(start.length, 20000);
    return EffectTest::wordsOf(builder);
}

TEST(ColourOnColourPreset, OscillateDefaultsPutEveryTargetAtOneOffset)
{
    // Red over yellow, 4 s, one phase: cycle 400, active 400, offset (0 + 400 - 200 + 400) mod
    // 400 = 200. Only magenta swings (from 0 up to full).
    Payload oscillate;
    oscillate.top = red;
    oscillate.background = yellow;
    oscillate.period = 4000;
    oscillate.spread = 0;
    const std::vector<LkelWords> expected = {
        {0x00FF000000000000 | target17, 0x19000E00, 0x1900C800, 40, 0},
        {0x0000000100000000 | target17, 0x19000E00, 0x1900C800, 40, 0},
        {0x0000000200000000 | target17, 0x19000E00, 0x1900C8FF, 40, 0},
        {0x00FF000300000000 | target17, 0x19000E00, 0x1900C800, 40, 0},
        {0x0080000400000000 | target17, 0x19000E00, 0x1900C800, 40, 0},
    };
    for (std::uint32_t phase = 0; phase < 4; ++phase)
        EXPECT_EQ(emitted(oscillate, EffectTest::colourAndWhiteElement(), phase, 4), expected)
            << phase;
}

struct TimingCase
{
    const char* name;
    Payload payload;
    std::uint32_t phase;
    std::uint32_t phaseCount;
    std::uint32_t effectWord;
    std::uint32_t dataWord;
};

Payload withChange(void (*change)(Payload&))
{
    Payload payload;
    change(payload);
    return payload;
}

TEST(ColourOnColourPreset, PhaseTiming)
{
    // Cycle 1000 and active 1000 unless changed; the dimmer's intensity rises from 0 (depth
    // 255). Spread: m = 1000 x i / L, centred by 1000 - 500, then t = (m + 1000) mod 1000 and
    // forwards the offset is 1000 - t.
    const TimingCase cases[] = {
        {"phase 0 of 4", Payload(), 0, 4, 0x3E800E00, 0x3E81F4FF},
        {"phase 1 of 4", Payload(), 1, 4, 0x3E800E00, 0x3E80FAFF},
        {"phase 2 of 4", Payload(), 2, 4, 0x3E800E00, 0x3E83E8FF},
        {"phase 3 of 4", Payload(), 3, 4, 0x3E800E00, 0x3E82EEFF},
        {"backwards keeps t", withChange([](Payload& p) { p.backwards = 1; }), 1, 4, 0x3E800E00,
         0x3E82EEFF},
        // Follow: no buddies, repeat 3 over 6 phases: L = 2, so phases 0, 2, 4 share 500 and
        // phases 1, 3, 5 share 1000.
        {"follow, phase 0", withChange([](Payload& p) {
             p.buddy = 0;
             p.repeat = 3;
         }),
         0, 6, 0x3E800E00, 0x3E81F4FF},
        {"follow, phase 2", withChange([](Payload& p) {
             p.buddy = 0;
             p.repeat = 3;
         }),
         2, 6, 0x3E800E00, 0x3E81F4FF},
        {"follow, phase 4", withChange([](Payload& p) {
             p.buddy = 0;
             p.repeat = 3;
         }),
         4, 6, 0x3E800E00, 0x3E81F4FF},
        {"follow, phase 3", withChange([](Payload& p) {
             p.buddy = 0;
             p.repeat = 3;
         }),
         3, 6, 0x3E800E00, 0x3E83E8FF},
        // Buddies: the loops group the targets, the repeat is not applied again.
        {"buddies ignore the repeat", withChange([](Payload& p) { p.repeat = 3; }), 1, 4,
         0x3E800E00, 0x3E80FAFF},
        // Ramps are not centred: m = 250, t = 250, offset 750.
        {"ramp up", withChange([](Payload& p) { p.shape = 5; }), 1, 4, 0x3E800F00, 0x3E82EEFF},
        {"ramp down", withChange([](Payload& p) { p.shape = 6; }), 1, 4, 0x3E800F02, 0x3E82EEFF},
        {"square", withChange([](Payload& p) { p.shape = 3; }), 1, 4, 0x3E800100, 0x3E80FAFF},
        {"triangle", withChange([](Payload& p) { p.shape = 4; }), 1, 4, 0x3E800D00, 0x3E80FAFF},
        {"cosine", withChange([](Payload& p) { p.shape = 2; }), 1, 4, 0x3E800E00, 0x3E80FAFF},
        // Active 500: m = 250 + 1000 - 250, t = 0, offset 1000.
        {"half pulse width", withChange([](Payload& p) { p.pulseWidth = 50; }), 1, 4, 0x3E800E00,
         0x1F43E8FF},
        {"invert pulse", withChange([](Payload& p) { p.invertPulse = 1; }), 1, 4, 0x3E800E08,
         0x3E80FAFF},
        // Phase offset 750: t = (750 + 750) mod 1000 = 500.
        {"phase shift 90", withChange([](Payload& p) { p.phaseShift = 90; }), 1, 4, 0x3E800E00,
         0x3E81F4FF},
        // Cycle 1001: 1001 / 2 = 500.5 rounds to 501; m = 501 + 1001 - 500 = 1002,
        // t = (1002 + 1001) mod 1001 = 1, offset 1000.
        {"halves round away from zero", withChange([](Payload& p) { p.period = 10010; }), 1, 2,
         0x3E900E00, 0x3E93E8FF},
        // One phase: m = 500, t = 500 whatever the direction.
        {"unison", withChange([](Payload& p) { p.spread = 0; }), 3, 4, 0x3E800E00, 0x3E81F4FF},
        {"unison ignores backwards", withChange([](Payload& p) {
             p.spread = 0;
             p.backwards = 1;
         }),
         3, 4, 0x3E800E00, 0x3E81F4FF},
        // 100 s: cycle 10000, offset 2500; stored as 1000, 250, 1000 x 10.
        {"a long cycle", withChange([](Payload& p) { p.period = 100000; }), 1, 4, 0x3E802E00,
         0x3E80FAFF},
    };
    for (const TimingCase& c : cases) {
        const std::vector<LkelWords> words =
            emitted(c.payload, EffectTest::dimmerElement(), c.phase, c.phaseCount);
        ASSERT_EQ(words.size(), 1u) << c.name;
        EXPECT_EQ(words[0], (LkelWords{target17, c.effectWord, c.dataWord, 40, 0})) << c.name;
    }
}

TEST(ColourOnColourPreset, ATransparentColourLeavesTheOtherSteady)
{
    Payload overClear;
    overClear.top = red;
    overClear.background = clear;
    EXPECT_EQ(
        emitted(overClear, EffectTest::dimmerElement(), 1, 4),
        (std::vector<LkelWords>{{0x00FF080000000000 | target17, 0x3E800E00, 0x3E80FA01, 40, 0}}));
    Payload underClear;
    underClear.top = clear;
    underClear.background = blue;
    EXPECT_EQ(
        emitted(underClear, EffectTest::dimmerElement(), 1, 4),
        (std::vector<LkelWords>{{0x00FF080000000000 | target17, 0x3E800E01, 0x3E80FA01, 40, 0}}));
    Payload bothClear;
    bothClear.top = clear;
    bothClear.background = clear;
    ColourOnColourPreset::State state;
    EXPECT_FALSE(ColourOnColourPreset::init(state, waveElement(bothClear)));
}

TEST(ColourOnColourPreset, ShapesOutsideOneToSixAreTrapped)
{
    for (std::uint16_t shape : {0, 7, 100}) {
        PrintCapture capture;
        Payload payload;
        payload.shape = shape;
        ColourOnColourPreset::State state;
        EXPECT_FALSE(ColourOnColourPreset::init(state, waveElement(payload))) << shape;
        const std::vector<std::string> texts = PrintCapture::texts();
        ASSERT_EQ(texts.size(), 1u) << shape;
        EXPECT_NE(texts[0].find("'Effect shape is not valid'"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(" in file programming/presets/colour_on_colour_preset.cpp\n"),
                  std::string::npos)
            << texts[0];
    }
    TimelineFragment colour;
    colour.getTimelineEl().setType(ColourPresetType);
    ColourOnColourPreset::State state;
    EXPECT_FALSE(ColourOnColourPreset::init(state, colour));
}

TEST(ColourOnColourPreset, TheIconRisesAndFallsWhateverTheShape)
{
    // Blue background, red top, drawn as a sine down the icon: the rows at 0.125 and 0.875 mix
    // a quarter of the way to red, the middle rows three quarters.
    WaveParams payload;
    payload.colour0 = blue;
    payload.colour1 = red;
    payload.shape = 3;
    const QImage image =
        ColourOnColourPreset::icon(payload, 2, 4).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(2, 4));
    const QRgb quarter = qRgb(63, 0, 191);
    const QRgb threeQuarters = qRgb(191, 0, 63);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(image.pixel(x, 0), quarter);
        EXPECT_EQ(image.pixel(x, 1), threeQuarters);
        EXPECT_EQ(image.pixel(x, 2), threeQuarters);
        EXPECT_EQ(image.pixel(x, 3), quarter);
    }
}

} // namespace colour_on_colour_preset_test
