#include "io/action_description_helpers.h"
#include "io/action_naming_tables.h"
#include "io/action_target_texts.h"

#include "trigger_action_test_support.h"

#include "model/astronomical_event.h"
#include "model/trigger_action_type.h"

#include <gtest/gtest.h>

namespace {

using TriggerTest::TriggerActionTest;

constexpr std::uint16_t noVariable = 0xFFFF;

TEST(ActionDescriptionHelpers, PropertyChangeTexts)
{
    struct Case
    {
        const char* label;
        PropertyChange change;
        const char* expected;
    };
    auto change = [](std::uint16_t property, std::int32_t value, std::uint16_t variable,
                     std::uint16_t count = 1, std::uint16_t countVariable = noVariable) {
        PropertyChange c;
        c.property = property;
        c.propertyValue = value;
        c.propertyVariable = variable;
        c.count = count;
        c.countVariable = countVariable;
        return c;
    };
    const Case cases[] = {
        {"property 0", change(0, 5, noVariable), "Set ??? of %3 to ???"},
        {"rotation", change(1, std::int32_t(45.5 * 65536), noVariable),
         "Set Rotation of %3 to 45.50\u00B0"},
        {"rotation variable", change(1, 0, 0), "Set Rotation of %3 to angle from variable 1"},
        {"position", change(2, -20, noVariable), "Set X Position of %3 to -20"},
        {"position variable", change(3, -20, 3),
         "Set Y Position of %3 to position from variable 4"},
        {"blur has no value", change(4, 7, noVariable), "Set Blur of %3 to ???"},
        {"looping", change(2, 1, noVariable, 0), "Set X Position of %3 to 1, looping"},
        {"three times", change(2, 1, noVariable, 3), "Set X Position of %3 to 1, 3 times"},
        {"count variable", change(2, 1, noVariable, 3, 1),
         "Set X Position of %3 to 1 with count from variable 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(propertySetText(c.change), QString::fromUtf8(c.expected)) << c.label;
    PropertyChange timed = change(2, 1, noVariable);
    timed.fadeTime = 2000;
    timed.delay = 1000;
    EXPECT_EQ(propertySetText(timed), "Set X Position of %3 to 1 in 2s after 1s delay");
}

TEST(ActionDescriptionHelpers, FadeDelaySuffix)
{
    EXPECT_EQ(fadeDelaySuffix(2000, noVariable, 0, noVariable), " in 2s");
    EXPECT_EQ(fadeDelaySuffix(0, noVariable, 0, noVariable), "");
    EXPECT_EQ(fadeDelaySuffix(0, noVariable, 1500, noVariable), " after 1.5s delay");
    EXPECT_EQ(fadeDelaySuffix(2147483647, 0, 0, noVariable), " in time from variable 1");
    EXPECT_EQ(fadeDelaySuffix(33, noVariable, 2147483647, 0xFFFE),
              " in 0.033s after delay from variable 65535");
    // Six significant digits of the single-precision seconds, as printf's %g writes them.
    EXPECT_EQ(fadeDelaySuffix(123456789, noVariable, 0, noVariable), " in 123457s");
    EXPECT_EQ(secondsFromHundredths(123456789), "1.23457e+06");
}

class ActionReleaseTextTest : public TriggerActionTest
{
protected:
    TriggerActionData release(std::uint8_t flags, std::int32_t group = -1, std::uint32_t fade = 250)
    {
        TriggerActionData data = actionOf(ACTION_RELEASE_ALL_TIMELINES);
        data.releaseFlags = flags;
        data.releaseGroup = group;
        data.releaseFadeTime = fade;
        return data;
    }
};

TEST_F(ActionReleaseTextTest, ChosenByTheFlags)
{
    const std::int32_t lobby = static_cast<std::int32_t>(addPlaybackGroup(1, "Lobby"));
    struct Case
    {
        std::uint8_t flags;
        std::int32_t group;
        const char* expected;
    };
    const Case cases[] = {
        {0x01, -1, "Release all timelines in 2.5s"},
        {0x02, -1, "Release all scenes in 2.5s"},
        {0x03, -1, "Release all timelines and scenes in 2.5s"},
        {0x00, -1, "Release all ??? in 2.5s"},
        {0x04, -1, ""},
        {0x08, lobby, ""},
        {0x05, lobby, "Release all timelines in Lobby in 2.5s"},
        {0x06, -1, "Release all scenes in group ??? in 2.5s"},
        {0x09, lobby, "Release all timelines except Lobby in 2.5s"},
        {0x0B, lobby, "Release all timelines and scenes except Lobby in 2.5s"},
        {0x11, lobby, "Release all timelines in same group in 2.5s"},
        {0x1A, 77, "Release all scenes in same group in 2.5s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(releaseAllText(release(c.flags, c.group)), c.expected) << int(c.flags);
}

TEST_F(ActionReleaseTextTest, PlaybackGroupOfTheStartedObject)
{
    const std::uint32_t timeline = addTimeline(1, "Intro", 42);
    TriggerActionData start = actionOf(ACTION_START_TIMELINE);
    start.target = timeline;
    start.releaseGroup = 7;
    EXPECT_EQ(actionPlaybackGroupId(start), 7);
    start.releaseFlags = 0x10;
    EXPECT_EQ(actionPlaybackGroupId(start), 42);
    start.target = timeline + 1000;
    EXPECT_EQ(actionPlaybackGroupId(start), -1);
    TriggerActionData scene = actionOf(ACTION_START_SCENE);
    scene.releaseFlags = 0x10;
    scene.target = timeline;
    EXPECT_EQ(actionPlaybackGroupId(scene), -1) << "a timeline is no scene";
    TriggerActionData other = release(0x10, 5);
    EXPECT_EQ(actionPlaybackGroupId(other), -1);
}

TEST(ActionNamingTables, DaliKindsAndEffects)
{
    TriggerActionData data;
    const std::pair<std::int32_t, const char*> addressKinds[] = {
        {0, "???"},           {1, "Short address"}, {2, "Group address"},
        {3, "All addresses"}, {4, "???"},           {-1, "???"}};
    for (const auto& [kind, name] : addressKinds) {
        data.addressKind = kind;
        EXPECT_EQ(daliAddressKindName(data), name) << kind;
    }
    for (int kind = 0; kind < 256; ++kind) {
        data.instanceKind = std::uint8_t(kind);
        const char* expected = kind == 32    ? "Instance number"
                               : kind == 160 ? "Instance group"
                               : kind == 253 ? "All instances"
                                             : "???";
        EXPECT_EQ(daliInstanceKindName(data), expected) << kind;
    }
    EXPECT_EQ(astronomicalEventName(AstronomicalEvent(7)), "");
    EXPECT_EQ(astronomicalEventName(AstronomicalEvent(6)), "Nautical dusk");
    EXPECT_EQ(hjuButtonLedEffectNames().size(), 10u);
    EXPECT_EQ(hjuButtonLedEffectName(9), "Ramp Off");
    EXPECT_EQ(hjuButtonLedEffectName(0), "Off");
    EXPECT_EQ(hjuButtonLedEffectName(10), "???");
    EXPECT_EQ(hjuButtonLedEffectName(-1), "???");
}

class ActionTargetTextTest : public TriggerActionTest
{
};

TEST_F(ActionTargetTextTest, FixedAndVariableForms)
{
    const std::uint32_t intro = addTimeline(1, "Intro");
    EXPECT_EQ(timelineTargetText(intro, noVariable), "Intro");
    EXPECT_EQ(timelineTargetText(0xFFFFFFFFu, noVariable), "???");
    EXPECT_EQ(timelineTargetText(intro, 0), "timeline number from variable 1");
    EXPECT_EQ(sceneTargetText(0xFFFFFFFFu, noVariable), "???");
    EXPECT_EQ(sceneTargetText(5, 0xFFFE), "scene number from variable 65535");
    EXPECT_EQ(compositionTargetText(0, noVariable), "all compositions");
    EXPECT_EQ(compositionTargetText(4, noVariable), "composition number 4");
    EXPECT_EQ(compositionTargetText(0, 2), "composition number from variable 3");
    EXPECT_EQ(adjustmentTargetText(2, noVariable), "adjustment number 2");
    EXPECT_EQ(adjustmentTargetText(2, 0), "adjustment number from variable 1");
    EXPECT_EQ(touchPageText(0, noVariable), "???");
    EXPECT_EQ(touchPageText(3, noVariable), "Page number 3");
    EXPECT_EQ(touchPageText(0, 4), "Page number from variable 5");
}

TEST_F(ActionTargetTextTest, FixturesAndGroups)
{
    struct Case
    {
        std::uint8_t kind;
        std::uint32_t target;
        std::uint16_t variable;
        const char* expected;
    };
    const Case cases[] = {
        {0, 12, noVariable, "fixture 12"},
        {0, 12, 1, "fixture from variable 2"},
        {1, 0xFFFFFFFFu, noVariable, "???"},
        {1, 3, 1, "???"},
        {2, 3, noVariable, "group 3"},
        {2, 3, 0, "group from variable 1"},
        {3, 0xFFFFFFFFu, noVariable, "???"},
        {3, 3, 0, "???"},
        {4, 3, 0, "???"},
        {5, 3, noVariable, "???"},
        {255, 3, 0, "???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixtureOrGroupTargetText(c.kind, c.target, c.variable), c.expected)
            << int(c.kind) << " " << c.variable;
}

TEST(ActionDaliTexts, TimingAndValues)
{
    EXPECT_EQ(daliTimingText(255, noVariable), "using last fade time");
    EXPECT_EQ(daliTimingText(255, 2), "using variable 3 for timing");
    // The stored fade-time table: 0.5 * sqrt(2^n) seconds to one decimal, except codes 7 and 13,
    // whose table values are cut (5.6 and 45.2) rather than rounded (5.7 and 45.3).
    const char* const seconds[] = {"0.7",  "1.0",  "1.4",  "2.0",  "2.8",  "4.0",  "5.6", "8.0",
                                   "11.3", "16.0", "22.6", "32.0", "45.2", "64.0", "90.5"};
    for (int code = 1; code <= 15; ++code)
        EXPECT_EQ(daliTimingText(std::uint8_t(code), noVariable),
                  QStringLiteral("in %1s").arg(seconds[code - 1]))
            << code;

    TriggerActionData data;
    data.dali.setKind(DaliMacro::SetXyColour);
    data.dali.setXyColour(32768, 65535, 50, 1, 2, 3);
    EXPECT_EQ(daliFractionValueText(data.dali, noVariable, &DaliMacro::x), "0.500");
    EXPECT_EQ(daliFractionValueText(data.dali, noVariable, &DaliMacro::y), "1.000");
    EXPECT_EQ(daliFractionValueText(data.dali, 0, &DaliMacro::y), "variable 1");

    TriggerActionData level;
    level.dali.setKind(0);
    level.dali.setLevel(50);
    EXPECT_EQ(daliMaskedValueText(level, noVariable, 0x08, &DaliMacro::level), "-");
    level.daliValueMask = 0x08;
    EXPECT_EQ(daliMaskedValueText(level, noVariable, 0x08, &DaliMacro::level), "50");
    level.dali.setCurve(1);
    EXPECT_EQ(daliMaskedValueText(level, noVariable, 0x08, &DaliMacro::level), "50 (Linear)");
    EXPECT_EQ(daliMaskedValueText(level, 4, 0x08, &DaliMacro::level), "variable 5 (Linear)");
    EXPECT_EQ(daliByteValueText(level.dali, noVariable, &DaliMacro::level), "50");

    TriggerActionData temperature;
    temperature.dali.setKind(DaliMacro::SetColourTemperature);
    temperature.dali.setTemperature32(2700);
    EXPECT_EQ(daliColourTemperatureText(temperature, noVariable), "-");
    temperature.daliValueMask = 0x10;
    EXPECT_EQ(daliColourTemperatureText(temperature, noVariable), "2700");
    EXPECT_EQ(daliColourTemperatureText(temperature, 1), "variable 2");
}

TEST(ActionCorantTexts, SlotsInOrder)
{
    TriggerActionData data;
    data.number = 4;
    data.space = 2;
    data.level = 0;
    data.time = 1500;
    EXPECT_EQ(fillCorantLevelText(data, "Group %1 in space %2 to %3 in %4"),
              "Group 4 in space 2 to 0 in 1.5s");
    data.spaceVariable = 0;
    data.timeVariable = 6;
    EXPECT_EQ(fillCorantLevelText(data, "Group %1 in space %2 to %3 in %4"),
              "Group 4 in space from variable 1 to 0 in from variable 7");
    EXPECT_EQ(fillCorantPresetText(data, "Record preset %1 in space %2"),
              "Record preset 4 in space from variable 1");
    data.numberVariable = 1;
    EXPECT_EQ(fillCorantNumberText(data, "Open wall %1"), "Open wall from variable 2");
}

} // namespace
