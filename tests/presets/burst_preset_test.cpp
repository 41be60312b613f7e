// The Burst effect: the pulse's cycle, active length and per-target offset from the pulse width,
// speed, shape, phase shift and direction; the steady records of a transparent colour; the
// invalid shapes; the icon. Expected words are written out from the record layout: element
// word = element | precedence << 16 | layer << 28 | part << 32 | kind << 40 | level << 48;
// effect word = flags | waveform << 8 | time scale << 13 | period << 20; data word = depth |
// offset << 8 | active << 20.
#include "effect_test_support.h"

#include "programming/presets/burst_preset.h"

#include "model/programming/burst_params.h"

#include "zelkor_core/print_capture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace burst_preset_test {

using EffectTest::LkelWords;

const RGBData white = RGBData::fromRgb(255, 255, 255);
const RGBData black = RGBData::fromRgb(0, 0, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);
const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData clear(0, 255, 0, 0, 128, 31);

// The SingleChase defaults.
struct Payload
{
    RGBData top = white;
    RGBData base = blue;
    bool isPeriod = true;
    std::uint32_t periodOrCount = 10000;
    std::uint16_t repeat = 0;
    std::uint16_t shape = 1;
    std::uint8_t backwards = 0;
    std::uint16_t phaseShift = 0;
    std::uint8_t pulseWidthInItems = 0;
    std::uint16_t pulseWidth = 100;
    std::uint16_t pulseSpeed = 100;
};

// A 10 s element on layer 1.
TimelineFragment burstElement(const Payload& payload)
{
    return EffectTest::effectElement<BurstParams>(
        BurstPresetType, 5000, 15000, 1, [&](BurstParams& record) {
            record.topColour = payload.top;
            record.baseColour = payload.base;
            record.period = {payload.isPeriod, payload.periodOrCount};
            record.buddy = 1;
            record.repeat = payload.repeat;
            record.shape = payload.shape;
            record.mode = payload.backwards;
            record.phaseShift = payload.phaseShift;
            record.pulseWidthAbsolute = payload.pulseWidthInItems;
            record.pulseWidth = payload.pulseWidth;
            record.pulseSpeed = payload.pulseSpeed;
        });
}

// Element 9 at precedence 4095 on layer 1: the low 32 bits of every element word.
constexpr std::uint64_t target9 = 0x1FFF0009;

// The records of element 9 (fade 150, delay 30) at `ordinal` of `count`, over targets taking
// `positions` places.
std::vector<LkelWords> emitted(const Payload& payload, const FixtureModelElement& target,
                               std::uint32_t ordinal, std::uint32_t count,
                               std::uint32_t positions = 8)
{
    BurstPreset::State state;
    EXPECT_TRUE(BurstPreset::init(state, burstElement(payload), positions));
    EffectTest::RecordingLookBuilder builder;
    BurstPreset::emitTarget(state, ordinal, count, 9, target, 4095, 10000, 150, 30, builder);
    for (const auto& start : builder.starts)
        EXPECT_EQ(start.length, 10000);
    return EffectTest::wordsOf(builder);
}

TEST(BurstPreset, SingleChaseDefaultsOnTheFourthOfEightTargets)
{
    // Cycle 1000, active 1000 x 100 / 200 = 500, phase offset 1000; ordinal 3 of 8: the pulse
    // travels 16 targets' worth, t = 3000 / 16 = 187, offset 1000 - 187 = 813. White over blue:
    // the intensity stays full, cyan and magenta swing down from full to 0, yellow stays 0.
    const std::vector<LkelWords> expected = {
        {0x00FF000000000000 | target9, 0x3E800E00, 0x1F432D00, 150, 30},
        {0x00FF000100000000 | target9, 0x3E800E01, 0x1F432DFF, 150, 30},
        {0x00FF000200000000 | target9, 0x3E800E01, 0x1F432DFF, 150, 30},
        {0x0000000300000000 | target9, 0x3E800E00, 0x1F432D00, 150, 30},
        {0x0080000400000000 | target9, 0x3E800E00, 0x1F432D00, 150, 30},
    };
    EXPECT_EQ(emitted(Payload(), EffectTest::colourAndWhiteElement(), 3, 8), expected);
}

struct TimingCase
{
    const char* name;
    Payload payload;
    std::uint32_t ordinal;
    std::uint32_t count;
    std::uint32_t positions;
    std::uint32_t effectWord;
    std::uint32_t dataWord;
};

Payload withChange(void (*change)(Payload&))
{
    Payload payload;
    payload.base = black;
    change(payload);
    return payload;
}

TEST(BurstPreset, PulseTiming)
{
    // White over black on a dimmer: level 0, depth 255 on the intensity. Sine plays 14.
    const TimingCase cases[] = {
        {"first target: t 0, offset the whole cycle", withChange([](Payload&) {}), 0, 8, 8,
         0x3E800E00, 0x1F43E8FF},
        {"fourth target", withChange([](Payload&) {}), 3, 8, 8, 0x3E800E00, 0x1F432DFF},
        // Ordinal 0 runs at position 7: t = 7000 / 16 = 437, offset 563.
        {"backwards", withChange([](Payload& p) { p.backwards = 1; }), 0, 8, 8, 0x3E800E00,
         0x1F4233FF},
        {"a speed below 100 acts as 100", withChange([](Payload& p) { p.pulseSpeed = 50; }), 3, 8,
         8, 0x3E800E00, 0x1F432DFF},
        // Speed 2: active 100000 / 300 = 333; travel 24, t = 125, offset 875.
        {"double speed", withChange([](Payload& p) { p.pulseSpeed = 200; }), 3, 8, 8, 0x3E800E00,
         0x14D36BFF},
        // Square: active 2 x 100000 / 200 = 1000, waveform 1.
        {"square doubles the pulse", withChange([](Payload& p) { p.shape = 3; }), 3, 8, 8,
         0x3E800100, 0x3E832DFF},
        {"cosine plays the sine", withChange([](Payload& p) { p.shape = 2; }), 3, 8, 8, 0x3E800E00,
         0x1F432DFF},
        {"triangle", withChange([](Payload& p) { p.shape = 4; }), 3, 8, 8, 0x3E800D00, 0x1F432DFF},
        {"ramp down runs the ramp reversed", withChange([](Payload& p) { p.shape = 6; }), 3, 8, 8,
         0x3E800F02, 0x1F432DFF},
        // Phase offset 1000 - 250 = 750: offset 1000 - (187 + 750) = 63.
        {"phase shift 90", withChange([](Payload& p) { p.phaseShift = 90; }), 3, 8, 8, 0x3E800E00,
         0x1F403FFF},
        // Width 2 in items of 8: active 2000 / 10 = 200; travel 10, t 300, offset 700.
        {"pulse width in items", withChange([](Payload& p) {
             p.pulseWidthInItems = 1;
             p.pulseWidth = 2;
         }),
         3, 8, 8, 0x3E800E00, 0x0C82BCFF},
        // A repeat above 1 is the item count: 4 items, active 2000 / 6 = 333; ordinal 1 of the
        // 4 phases: travel 6, t 166, offset 834.
        {"repeat counts the items", withChange([](Payload& p) {
             p.repeat = 4;
             p.pulseWidthInItems = 1;
             p.pulseWidth = 2;
         }),
         1, 4, 8, 0x3E800E00, 0x14D342FF},
        // Placed by ordinal up to 5 (6 positions), 4 phases of groups: width unit 6, active
        // 2000 / 8 = 250; travel (6 + 2) x 4 / 6, t = 1000 / 5.333 = 187, offset 813.
        {"the positions are the item count", withChange([](Payload& p) {
             p.pulseWidthInItems = 1;
             p.pulseWidth = 2;
         }),
         1, 4, 6, 0x3E800E00, 0x0FA32DFF},
        // Four cycles over the 10 s element: 250, active 125; t = 750 / 16 = 46, offset 204.
        {"a count of cycles", withChange([](Payload& p) {
             p.isPeriod = false;
             p.periodOrCount = 4;
         }),
         3, 8, 8, 0x0FA00E00, 0x07D0CCFF},
        // 100 s: cycle 10000, active 5000, t 1875, offset 8125; stored as 1000, 812, 500 x 10.
        {"a long cycle", withChange([](Payload& p) { p.periodOrCount = 100000; }), 3, 8, 8,
         0x3E802E00, 0x1F432CFF},
    };
    for (const TimingCase& c : cases) {
        const std::vector<LkelWords> words =
            emitted(c.payload, EffectTest::dimmerElement(), c.ordinal, c.count, c.positions);
        ASSERT_EQ(words.size(), 1u) << c.name;
        EXPECT_EQ(words[0], (LkelWords{target9, c.effectWord, c.dataWord, 150, 30})) << c.name;
    }
}

TEST(BurstPreset, ATransparentColourLeavesTheOtherSteady)
{
    // Kind 8, the present colour's levels, depth 1; a transparent top turns the records round.
    Payload overClear;
    overClear.top = red;
    overClear.base = clear;
    const std::vector<LkelWords> steadyRed = {
        {0x00FF080000000000 | target9, 0x3E800E00, 0x1F432D01, 150, 30},
        {0x0000080100000000 | target9, 0x3E800E00, 0x1F432D01, 150, 30},
        {0x00FF080200000000 | target9, 0x3E800E00, 0x1F432D01, 150, 30},
        {0x00FF080300000000 | target9, 0x3E800E00, 0x1F432D01, 150, 30},
        {0x0080080400000000 | target9, 0x3E800E00, 0x1F432D01, 150, 30},
    };
    EXPECT_EQ(emitted(overClear, EffectTest::colourAndWhiteElement(), 3, 8), steadyRed);
    Payload underClear;
    underClear.top = clear;
    underClear.base = blue;
    const std::vector<LkelWords> steadyBlue = {
        {0x00FF080000000000 | target9, 0x3E800E01, 0x1F432D01, 150, 30},
        {0x00FF080100000000 | target9, 0x3E800E01, 0x1F432D01, 150, 30},
        {0x00FF080200000000 | target9, 0x3E800E01, 0x1F432D01, 150, 30},
        {0x0000080300000000 | target9, 0x3E800E01, 0x1F432D01, 150, 30},
        {0x0080080400000000 | target9, 0x3E800E01, 0x1F432D01, 150, 30},
    };
    EXPECT_EQ(emitted(underClear, EffectTest::colourAndWhiteElement(), 3, 8), steadyBlue);
}

TEST(BurstPreset, TwoTransparentColoursOrAnotherPayloadProduceNothing)
{
    Payload payload;
    payload.top = clear;
    payload.base = RGBData(0, 0, 0, 0, 0, 0);
    BurstPreset::State state;
    EXPECT_FALSE(BurstPreset::init(state, burstElement(payload), 8));
    TimelineFragment colour;
    colour.getTimelineEl().setType(ColourPresetType);
    EXPECT_FALSE(BurstPreset::init(state, colour, 8));
}

TEST(BurstPreset, RampUpAndShapesOutsideTheSetAreTrapped)
{
    for (std::uint16_t shape : {0, 5, 7, 0xFFFF}) {
        PrintCapture capture;
        Payload payload;
        payload.shape = shape;
        BurstPreset::State state;
        EXPECT_FALSE(BurstPreset::init(state, burstElement(payload), 8)) << shape;
        const std::vector<std::string> texts = PrintCapture::texts();
        ASSERT_EQ(texts.size(), 1u) << shape;
        EXPECT_EQ(texts[0].rfind("Error Trap: 'Effect shape is not valid' is TRUE at line ", 0), 0u)
            << texts[0];
        EXPECT_NE(texts[0].find(" in file programming/presets/burst_preset.cpp\n"),
                  std::string::npos)
            << texts[0];
    }
}

TEST(BurstPreset, NoItemsAndNoWidthStillGiveAPulse)
{
    // A width of 0 in items over no positions: the pulse lasts the shortest time and stays put.
    Payload payload;
    payload.base = black;
    payload.pulseWidthInItems = 1;
    payload.pulseWidth = 0;
    const std::vector<LkelWords> words = emitted(payload, EffectTest::dimmerElement(), 0, 1, 0);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0], (LkelWords{target9, 0x3E800E00, 0x0013E8FF, 150, 30}));
}

TEST(BurstPreset, TheIconRunsFromTheBaseDownToTheTop)
{
    // Square: the upper half is the base, the lower half the top colour.
    BurstParams payload;
    payload.baseColour = blue;
    payload.topColour = red;
    payload.shape = 3;
    const QPixmap icon = BurstPreset::icon(payload, 6, 8);
    ASSERT_EQ(icon.size(), QSize(6, 8));
    const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(image.pixel(x, 0), qRgb(0, 0, 255)) << x;
        EXPECT_EQ(image.pixel(x, 3), qRgb(0, 0, 255)) << x;
        EXPECT_EQ(image.pixel(x, 4), qRgb(255, 0, 0)) << x;
        EXPECT_EQ(image.pixel(x, 7), qRgb(255, 0, 0)) << x;
    }
    EXPECT_TRUE(BurstPreset::icon(payload, 0, 8).isNull());
}

} // namespace burst_preset_test
