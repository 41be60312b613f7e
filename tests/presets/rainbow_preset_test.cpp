// The Rainbow effect: the steady intensity and colour temperature, the hue rotation's start
// (spread offset plus the start hue's share of the cycle), its direction bits, the inverted
// target and the icon. Yellow (255, 255, 0) starts at hue (65536 + 3) / 6 = 10923, a share of
// 10923 x 200 >> 16 = 33 of a 200 cs cycle; reversed it starts at 65536 - 10923 = 54613, a
// share of 166.
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/rainbow_preset.h"

#include "model/programming/rainbow_params.h"

#include "zelkor_core/colour_conversion.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace rainbow_preset_test {

using EffectTest::LkelWords;

struct Payload
{
    RGBData colour = RGBData::fromRgb(255, 255, 0);
    std::uint32_t spreadMode = 1;
    std::uint32_t spreadRepeat = 65536;
    std::uint8_t spreadDirection = 0;
    std::uint8_t reverseHue = 0;
};

TimelineFragment rainbowElement(const Payload& payload)
{
    return EffectTest::effectElement<RainbowParams>(RainbowPresetType, 1000, 11000, 3,
                                                    [&](RainbowParams& record) {
                                                        record.colour = payload.colour;
                                                        record.period = {true, 2000};
                                                        record.value1 = payload.spreadMode;
                                                        record.value4 = payload.spreadRepeat;
                                                        record.direction = payload.spreadDirection;
                                                        record.mode = payload.reverseHue;
                                                    });
}

std::vector<LkelWords> emitted(const Payload& payload, const FixtureModelElement& target,
                               std::uint32_t phase, std::uint32_t phaseCount)
{
    RainbowPreset::State state;
    EXPECT_TRUE(RainbowPreset::init(state, rainbowElement(payload)));
    EffectTest::RecordingLookBuilder builder;
    RainbowPreset::emitTarget(state, phase, phaseCount, 17, target, 4094, 10000, 150, 30, builder);
    return EffectTest::wordsOf(builder);
}

TEST(RainbowPreset, TheStartHueIsWhatWeReadItAs)
{
    std::uint32_t hue = 0;
    std::uint32_t saturation = 0;
    std::uint32_t value = 0;
    rgbToHsv(255, 255, 0, &hue, &saturation, &value);
    EXPECT_EQ(hue, 10923u);
    EXPECT_EQ(saturation, 65536u);
    EXPECT_EQ(value, 65536u);
}

struct RotationCase
{
    std::uint32_t spreadMode;
    std::uint32_t spreadRepeat;
    std::uint8_t spreadDirection;
    std::uint8_t reverseHue;
    std::uint32_t offset;
    std::uint32_t active;
    std::uint32_t shots;
    std::uint32_t flags;
};

TEST(RainbowPreset, TheRotationStartsAtTheSpreadOffsetPlusTheHue)
{
    // Phase 1 of 4 over a 200 cs cycle: spread offset 50, or 200 - 50 = 150 backwards.
    const RotationCase cases[] = {
        // Forwards (direction 1) without reversed hue: the rotation runs reversed.
        {1, 65536, 1, 0, (50 + 33) % 200, 200, 0, 0x02},
        {1, 65536, 0, 0, (150 + 33) % 200, 200, 0, 0x00},
        // Reversed hue: starts from 54613; reverse set unless the direction clears it.
        {1, 65536, 0, 1, (150 + 166) % 200, 200, 0, 0x02},
        {1, 65536, 1, 1, (50 + 166) % 200, 200, 0, 0x00},
        // Any non-zero hue direction reverses, only 1 moves the start.
        {1, 65536, 0, 2, (150 + 33) % 200, 200, 0, 0x02},
        // Mode 4: staggered quarters, once.
        {4, 65536, 1, 0, (50 + 33) % 200, 50, 1, 0x02},
        // Mode 0: all together, the backwards offset is the whole cycle.
        {0, 65536, 0, 0, (200 + 33) % 200, 200, 0, 0x00},
        // Repeat 2: eight shares of 25.
        {2, 131072, 1, 0, (25 + 33) % 200, 25, 0, 0x02},
    };
    for (const RotationCase& c : cases) {
        Payload payload;
        payload.spreadMode = c.spreadMode;
        payload.spreadRepeat = c.spreadRepeat;
        payload.spreadDirection = c.spreadDirection;
        payload.reverseHue = c.reverseHue;
        std::vector<LkelWords> expected = {
            {EffectTest::elementWord({17, 4094, 3, 0, 0, 0, 255}), 0, 0, 150, 30},
            {EffectTest::elementWord({17, 4094, 3, 4, 0, 0, 128}), 0, 0, 150, 30},
        };
        // Waveforms 7, 8, 9 at level 0 and depth (65536 >> 1 -> 128).
        for (std::uint32_t part = 1; part <= 3; ++part)
            expected.push_back({EffectTest::elementWord({17, 4094, 3, part, 0, 0, 0}),
                                EffectTest::effectWord({c.flags, c.shots, 6 + part, 0, 0, 200}),
                                EffectTest::dataWord(128, c.offset, c.active), 150, 30});
        EXPECT_EQ(emitted(payload, EffectTest::colourAndWhiteElement(), 1, 4), expected)
            << c.spreadMode << " " << int(c.spreadDirection) << " " << int(c.reverseHue);
    }
}

TEST(RainbowPreset, AnInvertedCyanRangeInvertsEveryColourPart)
{
    // Cyan over an inverted range: level 0 reads 255 and the half swing 127.
    const FixtureModelElement target = EffectTest::modelElement(
        FixtureModelElement::ColourMixing,
        {{0}, {1, 0, 255, ParamRange::Proportional | ParamRange::Inverted}, {2}, {3}});
    const std::vector<LkelWords> expected = {
        {EffectTest::elementWord({17, 4094, 3, 0, 0, 0, 255}), 0, 0, 150, 30},
        {EffectTest::elementWord({17, 4094, 3, 1, 0, 0, 255}),
         EffectTest::effectWord({0x01, 0, 7, 0, 0, 200}), EffectTest::dataWord(127, 183, 200), 150,
         30},
        {EffectTest::elementWord({17, 4094, 3, 2, 0, 0, 0}),
         EffectTest::effectWord({0x01, 0, 8, 0, 0, 200}), EffectTest::dataWord(128, 183, 200), 150,
         30},
        {EffectTest::elementWord({17, 4094, 3, 3, 0, 0, 0}),
         EffectTest::effectWord({0x01, 0, 9, 0, 0, 200}), EffectTest::dataWord(128, 183, 200), 150,
         30},
    };
    EXPECT_EQ(emitted(Payload(), target, 1, 4), expected);
}

TEST(RainbowPreset, ADimmerGetsOnlyTheSteadyIntensity)
{
    // Half-bright red: value (128 x 65536 + 127) / 255 = 32896 -> 128.
    Payload payload;
    payload.colour = RGBData::fromRgb(128, 0, 0);
    const std::vector<LkelWords> expected = {
        {EffectTest::elementWord({17, 4094, 3, 0, 0, 0, 128}), 0, 0, 150, 30}};
    EXPECT_EQ(emitted(payload, EffectTest::dimmerElement(), 0, 1), expected);
}

TEST(RainbowPreset, TheIconTurnsTheHueFromTheStartColour)
{
    // From yellow a sixth of the way on is green, backwards it is red.
    RainbowParams payload;
    payload.colour = RGBData::fromRgb(255, 255, 0);
    const QImage forwards = RainbowPreset::icon(payload, 60, 10).toImage();
    ASSERT_EQ(forwards.size(), QSize(60, 10));
    const QColor start = forwards.pixelColor(0, 5);
    EXPECT_GT(start.red(), 230);
    EXPECT_GT(start.green(), 230);
    EXPECT_LT(start.blue(), 30);
    EXPECT_GT(forwards.pixelColor(10, 5).green(), 230);
    EXPECT_LT(forwards.pixelColor(10, 5).red(), 60);
    payload.mode = 1;
    const QImage backwards = RainbowPreset::icon(payload, 60, 10).toImage();
    EXPECT_GT(backwards.pixelColor(10, 5).red(), 230);
    EXPECT_LT(backwards.pixelColor(10, 5).green(), 60);
}

} // namespace rainbow_preset_test
