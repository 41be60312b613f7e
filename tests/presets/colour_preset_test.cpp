// The Colour and White effect: steady colour parts before the intensity part, the intensity
// effects' waveforms and spread timing, the invalid-effect trap and the icon. Expected words are
// written out from the record layout: element word = element | precedence << 16 | layer << 28 |
// part << 32 | level << 48; effect word = flags | shots << 5 | waveform << 8 | time scale << 13 |
// period << 20; data word = depth | offset << 8 | active << 20.
#include "effect_test_support.h"

#include "programming/presets/colour_preset.h"

#include "model/programming/colour_params.h"

#include "zelkor_core/print_capture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colour_preset_test {

using EffectTest::LkelWords;

struct Payload
{
    std::int32_t type = ColourPresetType;
    RGBData colour = RGBData::fromRgb(255, 0, 0);
    bool isPeriod = true;
    std::uint32_t periodOrCount = 2000;
    std::uint16_t intensityEffect = 0;
    std::uint16_t level = 255;
    std::uint16_t depthLevel = 128;
    std::uint32_t spreadMode = 0;
    std::uint8_t backwards = 0;
};

// A 10 s element on layer 3.
TimelineFragment colourElement(const Payload& payload)
{
    return EffectTest::effectElement<ColourParams>(
        payload.type, 1000, 11000, 3, [&](ColourParams& record) {
            record.colour = payload.colour;
            record.period.periodMode = payload.isPeriod;
            record.period.periodOrCount = payload.periodOrCount;
            record.shape = payload.intensityEffect;
            record.value1 = payload.level;
            record.value2 = payload.depthLevel;
            record.value3 = payload.spreadMode;
            record.flag = payload.backwards;
        });
}

// Element 17 at precedence 4094 on layer 3: the low 32 bits of every element word.
constexpr std::uint64_t target17 = 0x3FFE0011;

// The records of element 17 (fade 150, delay 30) at one phase.
std::vector<LkelWords> emitted(const Payload& payload, const FixtureModelElement& target,
                               std::uint32_t phase = 0, std::uint32_t phaseCount = 1)
{
    ColourPreset::State state;
    EXPECT_TRUE(ColourPreset::init(state, colourElement(payload)));
    EffectTest::RecordingLookBuilder builder;
    ColourPreset::emitTarget(state, phase, phaseCount, 17, target, 4094, 10000, 150, 30, builder);
    for (const auto& start : builder.starts)
        EXPECT_EQ(start.length, 10000);
    return EffectTest::wordsOf(builder);
}

TEST(ColourPreset, ASteadyColourGivesTheColourPartsFirstThenTheIntensity)
{
    // Red: cyan 0, magenta and yellow full, temperature 128, full intensity; no timing.
    const std::vector<LkelWords> expected = {
        {0x0000000100000000 | target17, 0, 0, 150, 30},
        {0x00FF000200000000 | target17, 0, 0, 150, 30},
        {0x00FF000300000000 | target17, 0, 0, 150, 30},
        {0x0080000400000000 | target17, 0, 0, 150, 30},
        {0x00FF000000000000 | target17, 0, 0, 150, 30},
    };
    EXPECT_EQ(emitted(Payload(), EffectTest::colourAndWhiteElement()), expected);
}

TEST(ColourPreset, WithoutAnEffectTheStoredColourIsWhatCounts)
{
    // White (8) at grey 200 with temperature 60; its level 128 and depth level are ignored.
    Payload white;
    white.type = WhitePresetType;
    white.colour = RGBData(200, 200, 200, 255, 60, 31);
    white.level = 128;
    white.depthLevel = 40;
    const FixtureModelElement target =
        EffectTest::modelElement(FixtureModelElement::TunableWhite, {{0}, {4}});
    const std::vector<LkelWords> expected = {
        {0x003C000400000000 | target17, 0, 0, 150, 30},
        {0x00C8000000000000 | target17, 0, 0, 150, 30},
    };
    EXPECT_EQ(emitted(white, target), expected);
}

TEST(ColourPreset, WithoutAnEffectTheHueIsTakenAtFullBrightness)
{
    // (128, 64, 0) is (255, 127, 0) at half brightness: cyan 0, magenta 128 x 65536 / 255,
    // yellow full; the intensity carries (128 x 65536 + 127) / 255.
    Payload brown;
    brown.colour = RGBData::fromRgb(128, 64, 0);
    const std::vector<LkelWords> expected = {
        {0x0000000100000000 | target17, 0, 0, 150, 30},
        {0x0080000200000000 | target17, 0, 0, 150, 30},
        {0x00FF000300000000 | target17, 0, 0, 150, 30},
        {0x0080000400000000 | target17, 0, 0, 150, 30},
        {0x0080000000000000 | target17, 0, 0, 150, 30},
    };
    EXPECT_EQ(emitted(brown, EffectTest::colourAndWhiteElement()), expected);
}

TEST(ColourPreset, WithAnEffectTheRawColourAndTheLevelsCount)
{
    // Cyan (255 - 128) and magenta (255 - 64) of the raw colour; intensity from the level 255
    // with depth level 128; effect 3 plays waveform 1 over 200 cs, every target together.
    Payload brown;
    brown.colour = RGBData::fromRgb(128, 64, 0);
    brown.intensityEffect = 3;
    const std::vector<LkelWords> expected = {
        {0x007F000100000000 | target17, 0, 0, 150, 30},
        {0x00BF000200000000 | target17, 0, 0, 150, 30},
        {0x00FF000300000000 | target17, 0, 0, 150, 30},
        {0x0080000400000000 | target17, 0, 0, 150, 30},
        {0x00FF000000000000 | target17, 0x0C800100, 0x0C80C880, 150, 30},
    };
    EXPECT_EQ(emitted(brown, EffectTest::colourAndWhiteElement()), expected);
}

struct EffectCase
{
    std::uint16_t intensityEffect;
    std::uint32_t effectWord;
};

TEST(ColourPreset, IntensityEffectsPlayTheirControllerWaveforms)
{
    // Period 200 cs, offset (forwards: cycle - 0) 200, active 200; waveforms 4, 5, 1, 2, 3.
    const EffectCase cases[] = {
        {1, 0x0C800400}, {2, 0x0C800500}, {3, 0x0C800100}, {4, 0x0C800200}, {5, 0x0C800300},
    };
    for (const EffectCase& c : cases) {
        Payload payload;
        payload.intensityEffect = c.intensityEffect;
        const std::vector<LkelWords> words = emitted(payload, EffectTest::colourAndWhiteElement());
        ASSERT_EQ(words.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(words[i].effect, 0u) << "colour parts carry no effect";
        EXPECT_EQ(words[4],
                  (LkelWords{0x00FF000000000000 | target17, c.effectWord, 0x0C80C880, 150, 30}))
            << c.intensityEffect;
    }
}

struct SpreadCase
{
    std::uint32_t spreadMode;
    std::uint8_t backwards;
    std::uint32_t phase;
    std::uint32_t effectWord;
    std::uint32_t dataWord;
};

TEST(ColourPreset, SpreadModesStaggerTheIntensityOverThePhases)
{
    const SpreadCase cases[] = {
        // Mode 2 over 4: quarter-cycle active; forwards the offset runs 200, 150, 100, 50.
        {2, 0, 0, 0x0C800400, 0x0320C880},
        {2, 0, 1, 0x0C800400, 0x03209680},
        {2, 0, 2, 0x0C800400, 0x03206480},
        {2, 0, 3, 0x0C800400, 0x03203280},
        // Backwards it runs 0, 50, 100, 150.
        {2, 1, 0, 0x0C800400, 0x03200080},
        {2, 1, 1, 0x0C800400, 0x03203280},
        {2, 1, 3, 0x0C800400, 0x03209680},
        // Mode 1: staggered starts, whole cycle active.
        {1, 0, 1, 0x0C800400, 0x0C809680},
        // Mode 3: together, one shot.
        {3, 0, 2, 0x0C800420, 0x0C80C880},
        // Mode 4: staggered quarters, one shot.
        {4, 1, 1, 0x0C800420, 0x03203280},
        // Unknown modes play together.
        {9, 0, 3, 0x0C800400, 0x0C80C880},
    };
    for (const SpreadCase& c : cases) {
        Payload payload;
        payload.intensityEffect = 1;
        payload.spreadMode = c.spreadMode;
        payload.backwards = c.backwards;
        const std::vector<LkelWords> words =
            emitted(payload, EffectTest::dimmerElement(), c.phase, 4);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0],
                  (LkelWords{0x00FF000000000000 | target17, c.effectWord, c.dataWord, 150, 30}))
            << c.spreadMode << " " << int(c.backwards) << " " << c.phase;
    }
}

struct CycleCase
{
    bool isPeriod;
    std::uint32_t periodOrCount;
    std::uint32_t effectWord;
    std::uint32_t dataWord;
};

TEST(ColourPreset, LongCyclesShareOneTimeScale)
{
    const CycleCase cases[] = {
        // 100 s: 10000 cs stored as 1000 x 10 for period, offset and active.
        {true, 100000, 0x3E802400, 0x3E83E880},
        // A count of 0 counts as one cycle over the 10 s element: 1000 cs.
        {false, 0, 0x3E800400, 0x3E83E880},
        // Four cycles: 250 cs.
        {false, 4, 0x0FA00400, 0x0FA0FA80},
    };
    for (const CycleCase& c : cases) {
        Payload payload;
        payload.intensityEffect = 1;
        payload.isPeriod = c.isPeriod;
        payload.periodOrCount = c.periodOrCount;
        const std::vector<LkelWords> words = emitted(payload, EffectTest::dimmerElement());
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].effect, c.effectWord) << c.periodOrCount;
        EXPECT_EQ(words[0].data, c.dataWord) << c.periodOrCount;
    }
}

TEST(ColourPreset, AnIntensityEffectBeyondFiveIsTrappedAndEmitsNothing)
{
    for (std::uint16_t effect : {6, 7, 0xFFFF}) {
        PrintCapture capture;
        Payload payload;
        payload.intensityEffect = effect;
        ColourPreset::State state;
        EXPECT_FALSE(ColourPreset::init(state, colourElement(payload))) << effect;
        const std::vector<std::string> texts = PrintCapture::texts();
        ASSERT_EQ(texts.size(), 1u) << effect;
        EXPECT_EQ(texts[0].rfind("Error Trap: 'Effect shape is not valid' is TRUE at line ", 0), 0u)
            << texts[0];
        EXPECT_NE(texts[0].find(" in file programming/presets/colour_preset.cpp\n"),
                  std::string::npos)
            << texts[0];
    }
}

TEST(ColourPreset, AnElementOfAnotherTypeProducesNothing)
{
    TimelineFragment element;
    element.start = 0;
    element.end = 1000;
    element.getTimelineEl().setType(CrossfadePresetType);
    ColourPreset::State state;
    EXPECT_FALSE(ColourPreset::init(state, element));
}

struct IconCase
{
    RGBData colour;
    QRgb pixel;
};

TEST(ColourPreset, TheIconIsFilledWithTheColour)
{
    const IconCase cases[] = {
        {RGBData::fromRgb(255, 128, 0), qRgba(255, 128, 0, 255)},
        {RGBData(0, 0, 255, 128, 128, 0x0F), qRgba(0, 0, 255, 128)},
        // Not set: an empty icon.
        {RGBData(), qRgba(0, 0, 0, 0)},
        {RGBData(255, 0, 0, 255, 128, 0x17), qRgba(0, 0, 0, 0)},
    };
    for (const IconCase& c : cases) {
        ColourParams payload;
        payload.colour = c.colour;
        const QPixmap icon = ColourPreset::icon(payload, 8, 6);
        EXPECT_EQ(icon.size(), QSize(8, 6));
        const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb pixel = image.pixel(7, 5);
        // Premultiplied storage may round a translucent colour by one step.
        EXPECT_NEAR(qAlpha(pixel), qAlpha(c.pixel), 1);
        if (qAlpha(c.pixel) != 0) {
            EXPECT_NEAR(qRed(pixel), qRed(c.pixel), 1);
            EXPECT_NEAR(qGreen(pixel), qGreen(c.pixel), 1);
            EXPECT_NEAR(qBlue(pixel), qBlue(c.pixel), 1);
        }
    }
}

} // namespace colour_preset_test
