// The Strobe effect: an overlay flashes every part over what plays beneath, otherwise the colour
// holds and only the intensity flashes with the colour's brightness as depth; and the icon.
// Red over a 1000 ms period with 100 ms on: period 100 cs, active 100 / 5 = 20.
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/strobe_preset.h"

#include "model/programming/strobe_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace strobe_preset_test {

using EffectTest::LkelWords;

TimelineFragment strobeElement(const RGBData& colour, std::uint8_t overlay)
{
    return EffectTest::effectElement<StrobeParams>(StrobePresetType, 1000, 11000, 3,
                                                   [&](StrobeParams& record) {
                                                       record.colour = colour;
                                                       record.loopTime = 1000;
                                                       record.onTime = 100;
                                                       record.flag = overlay;
                                                   });
}

std::vector<LkelWords> emitted(const RGBData& colour, std::uint8_t overlay,
                               const FixtureModelElement& target)
{
    StrobePreset::State state;
    EXPECT_TRUE(StrobePreset::init(state, strobeElement(colour, overlay)));
    EffectTest::RecordingLookBuilder builder;
    StrobePreset::emitTarget(state, 2, 5, 17, target, 4094, 10000, 150, 30, builder);
    return EffectTest::wordsOf(builder);
}

std::uint64_t element(std::uint64_t part, std::uint64_t type, std::uint64_t level)
{
    return EffectTest::elementWord({17, 4094, 3, part, type, 0, level});
}

const std::uint32_t flashing = EffectTest::effectWord({0, 0, 1, 0, 0, 100});

TEST(StrobePreset, WithoutOverlayOnlyTheIntensityFlashes)
{
    // Steady cyan 0, magenta and yellow 255, temperature 128; the intensity from 0 with depth
    // min(65536 >> 8, 255) = 255.
    const std::vector<LkelWords> expected = {
        {element(1, 0, 0), 0, 0, 150, 30},
        {element(2, 0, 255), 0, 0, 150, 30},
        {element(3, 0, 255), 0, 0, 150, 30},
        {element(4, 0, 128), 0, 0, 150, 30},
        {element(0, 0, 0), flashing, EffectTest::dataWord(255, 0, 20), 150, 30},
    };
    EXPECT_EQ(emitted(RGBData::fromRgb(255, 0, 0), 0, EffectTest::colourAndWhiteElement()),
              expected);
}

TEST(StrobePreset, ADimColourFlashesWithASmallerDepth)
{
    // (64, 0, 0): value (64 x 65536 + 127) / 255 = 16448, depth 16448 >> 8 = 64.
    const std::vector<LkelWords> expected = {
        {element(0, 0, 0), flashing, EffectTest::dataWord(64, 0, 20), 150, 30}};
    EXPECT_EQ(emitted(RGBData::fromRgb(64, 0, 0), 0, EffectTest::dimmerElement()), expected);
}

TEST(StrobePreset, AnOverlayFlashesEveryPart)
{
    // Type 8 with depth 1 on every record; the intensity at the colour's brightness.
    const std::uint32_t data = EffectTest::dataWord(1, 0, 20);
    const std::vector<LkelWords> expected = {
        {element(1, 8, 0), flashing, data, 150, 30},
        {element(2, 8, 255), flashing, data, 150, 30},
        {element(3, 8, 255), flashing, data, 150, 30},
        {element(4, 8, 128), flashing, data, 150, 30},
        {element(0, 8, 255), flashing, data, 150, 30},
    };
    EXPECT_EQ(emitted(RGBData::fromRgb(255, 0, 0), 1, EffectTest::colourAndWhiteElement()),
              expected);
}

TEST(StrobePreset, TheIconShowsThreeBars)
{
    StrobeParams payload;
    payload.colour = RGBData::fromRgb(0, 0, 255);
    const QImage plain = StrobePreset::icon(payload, 60, 10).toImage();
    // Bars from 10, 30 and 50, each 10 wide, over black.
    for (const int x : {0, 5, 25, 45})
        EXPECT_EQ(plain.pixelColor(x, 5), QColor(Qt::black)) << x;
    for (const int x : {10, 19, 30, 55})
        EXPECT_EQ(plain.pixelColor(x, 5), QColor(0, 0, 255)) << x;
    payload.flag = 1;
    const QImage overlay = StrobePreset::icon(payload, 60, 10).toImage();
    // The checkerboard's greys 128 and 192 behind the bars.
    const QColor behind = overlay.pixelColor(0, 0);
    EXPECT_TRUE(behind == QColor(128, 128, 128) || behind == QColor(192, 192, 192));
    EXPECT_EQ(overlay.pixelColor(12, 5), QColor(0, 0, 255));
}

} // namespace strobe_preset_test
