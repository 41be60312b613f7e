#include "components/lx_engine/playback/hue_table_play_param.h"
#include "components/lx_engine/playback/intensity_play_param.h"
#include "components/lx_engine/playback/other_colour_play_param.h"
#include "components/lx_engine/playback/plan_feedback_record.h"
#include "components/lx_engine/playback/play_fix_element.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "play_element_test_support.h"
#include "support/array_table_database.h"

#include "zelkor_core/print_capture.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using PlayTest::channelRecord;

const Archive::ArrayDefinition* fixtureArrays()
{
    static const Archive::ArrayDefinition definitions[] = {
        {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 2000},
        {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20000},
        {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 1000},
        {-1, 0, QString(), 0}};
    return definitions;
}

using Channels = std::map<std::uint32_t, Parameter>;

// An 8-bit channel of a given default value over a range of its own.
Parameter channel(std::uint16_t defaultValue, std::uint16_t low = 0, std::uint16_t high = 255)
{
    Parameter record = channelRecord(false, defaultValue);
    record.ranges.front() = ParamRange(low, high, QStringLiteral("Range"));
    return record;
}

class PlayFixElementTest : public ArrayTableDatabaseTest
{
protected:
    PlayFixElementTest() : ArrayTableDatabaseTest(fixtureArrays(), QStringLiteral("play fixtures"))
    {
        PlayTest::installDefaultTables(engine);
    }

    static FixtureModel model(const Channels& channels, std::uint16_t flags,
                              const std::vector<HueTable>& hueTables = {})
    {
        return PlayTest::oneElementModel(channels, flags, hueTables);
    }

    // A fixture of the model; answers its element's id.
    Archive::ObjectId addFixture(const FixtureModel& definition, bool invertPan = false,
                                 bool swap = false, std::uint32_t scale = 0x10000)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(definition), dbId);
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        fixture->setModel(modelId);
        fixture->setInvertPan(invertPan);
        fixture->setSwapPanTilt(swap);
        fixture->setMaximumIntensity(scale);
        const Archive::ObjectId elementId = fixture->elementIds().front();
        transaction.commit();
        lastModelId = modelId;
        lastFixtureId = fixtureId;
        return elementId;
    }

    std::unique_ptr<PlayFixElement> makeElement(const FixtureModel& definition,
                                                bool invertPan = false, bool swap = false)
    {
        const Archive::ObjectId id = addFixture(definition, invertPan, swap);
        auto made = std::make_unique<PlayFixElement>(
            engine, Archive::ConstObjectPtr<FixtureElement>::find(id));
        made->setup();
        return made;
    }

    PlaybackEngine engine;
    Archive::ObjectId lastModelId = Archive::INVALID_OBJECT;
    Archive::ObjectId lastFixtureId = Archive::INVALID_OBJECT;
};

TEST_F(PlayFixElementTest, EveryFunctionGetsTheParameterOfItsKind)
{
    HueTable table;
    table.functionNumber = 40;
    const Channels channels = {{0, channel(0)},  {1, channel(0)},  {5, channel(0)},
                               {6, channel(0)},  {8, channel(0)},  {9, channel(0)},
                               {11, channel(0)}, {23, channel(0)}, {27, channel(0)},
                               {40, channel(0)}, {41, channel(0)}};
    const auto element = makeElement(model(channels, 0, {table}), true, true);
    EXPECT_NE(dynamic_cast<IntensityPlayParam*>(element->param(0)), nullptr);
    EXPECT_NE(dynamic_cast<HueTablePlayParam*>(element->param(40)), nullptr);
    for (std::uint32_t other : {5u, 6u, 23u, 27u})
        EXPECT_NE(dynamic_cast<OtherColourPlayParam*>(element->param(other)), nullptr) << other;
    for (std::uint32_t plain : {1u, 8u, 11u, 41u}) {
        PlayParamBase* found = element->param(plain);
        ASSERT_NE(found, nullptr) << plain;
        EXPECT_EQ(typeid(*found), typeid(PlayParam)) << plain;
    }
    EXPECT_EQ(element->intensityParam, element->param(0));
    EXPECT_EQ(element->cyanParam, element->param(1));
    EXPECT_EQ(element->magentaParam, nullptr);
    // The fixture inverts pan and swaps the axes.
    EXPECT_TRUE(element->param(8)->inverted);
    EXPECT_FALSE(element->param(9)->inverted);
    EXPECT_EQ(element->param(8)->source, element->param(9));
    EXPECT_EQ(element->param(9)->source, element->param(8));
    EXPECT_EQ(element->lumaWeights[0] + element->lumaWeights[1] + element->lumaWeights[2], 65536);
    EXPECT_EQ(element->lumaWeights[0], 19595);
    EXPECT_EQ(element->lumaWeights[1], 38470);
    EXPECT_EQ(element->lumaWeights[2], 7471);
}

TEST_F(PlayFixElementTest, HueSaturationBrightnessNeedsAllThreeChannels)
{
    const std::uint16_t hsb = PlayFixElement::HueSaturationBrightness;
    const auto partial = makeElement(model({{25, channel(0)}, {26, channel(0)}}, hsb));
    EXPECT_FALSE(partial->hasFlag(PlayFixElement::HueSaturationBrightness));
    const auto full =
        makeElement(model({{25, channel(0)}, {26, channel(0)}, {27, channel(0)}}, hsb));
    EXPECT_TRUE(full->hasFlag(PlayFixElement::HueSaturationBrightness));
}

// The intensity of a virtual-RGB fixture is scaled by the luminance of its colour mix.
TEST_F(PlayFixElementTest, VirtualRgbScalesIntensityByTheLuminance)
{
    const Channels red = {{0, channel(255)}, {1, channel(0)}, {2, channel(255)}, {3, channel(255)}};
    const auto element = makeElement(model(red, PlayFixElement::VirtualRgb));
    element->refresh();
    EXPECT_EQ(element->param(0)->output, (19595 * 255 + 0x8000) >> 16);
    EXPECT_EQ(element->param(0)->lastOutput, element->param(0)->output);
    Channels wide = red;
    wide[0] = channelRecord(true, 0xFFFF);
    const auto sixteen = makeElement(model(wide, PlayFixElement::VirtualRgb));
    sixteen->refresh();
    // 8-bit colours are widened under a 16-bit intensity.
    EXPECT_EQ(sixteen->param(0)->output, (19595LL * 0xFFFF + 0x8000) >> 16);
}

struct WhiteCase
{
    std::uint16_t c, m, y;
    bool additive;
    std::uint16_t white, cyan, magenta, yellow;
};

// The white channel takes the common part of the mix, taken out of it except in additive mode.
TEST_F(PlayFixElementTest, WhiteFollowsTheColourMix)
{
    const WhiteCase cases[] = {
        {0, 255, 255, false, 0, 0, 255, 255},      {128, 128, 128, false, 127, 255, 255, 255},
        {128, 128, 128, true, 127, 128, 128, 128}, {0, 0, 0, false, 255, 255, 255, 255},
        {255, 255, 255, false, 0, 255, 255, 255},
    };
    for (const WhiteCase& c : cases) {
        const Channels channels = {
            {1, channel(c.c)}, {2, channel(c.m)}, {3, channel(c.y)}, {6, channel(0)}};
        const std::uint16_t flags =
            PlayFixElement::HasWhite | (c.additive ? PlayFixElement::WhiteAdditive : 0);
        const auto element = makeElement(model(channels, flags));
        element->refresh();
        EXPECT_EQ(element->param(6)->output, c.white) << c.c << " " << c.additive;
        EXPECT_EQ(element->param(1)->output, c.cyan) << c.c;
        EXPECT_EQ(element->param(2)->output, c.magenta) << c.c;
        EXPECT_EQ(element->param(3)->output, c.yellow) << c.c;
    }
}

// Under a virtual-RGB intensity the white follows the intensity instead.
TEST_F(PlayFixElementTest, WhiteFollowsTheIntensityOfAVirtualRgbFixture)
{
    const Channels channels = {{0, channel(200)},
                               {1, channel(0)},
                               {2, channel(0)},
                               {3, channel(0)},
                               {6, channel(0, 0, 100)}};
    const auto element =
        makeElement(model(channels, PlayFixElement::VirtualRgb | PlayFixElement::HasWhite));
    element->refresh();
    EXPECT_EQ(element->param(0)->output, 200);
    EXPECT_EQ(element->param(6)->output, (200 * 65536 / 255 * 100 + 0x8000) >> 16);
}

TEST_F(PlayFixElementTest, AmberIsTheSmallerOfCyanAndMagenta)
{
    const Channels channels = {
        {1, channel(90)}, {2, channel(60)}, {3, channel(0)}, {5, channel(0)}};
    const auto element = makeElement(model(channels, PlayFixElement::HasAmber));
    element->refresh();
    EXPECT_EQ(element->param(5)->output, 60);
}

// Full red: the hue comes out as a full turn, which the hue channel reads as 0.
TEST_F(PlayFixElementTest, HueSaturationBrightnessFollowTheMix)
{
    Channels channels = {{1, channel(0)},  {2, channel(255)}, {3, channel(255)},
                         {25, channel(0)}, {26, channel(0)},  {27, channel(0)}};
    const auto element = makeElement(model(channels, PlayFixElement::HueSaturationBrightness));
    element->refresh();
    EXPECT_EQ(element->param(25)->output, 0);
    EXPECT_EQ(element->param(26)->output, 255);
    EXPECT_EQ(element->param(27)->output, 255);
    // A virtual intensity scales the brightness.
    Parameter intensity = channel(0x80);
    intensity.isVirtual = true;
    channels[0] = intensity;
    const auto dimmed = makeElement(model(channels, PlayFixElement::HueSaturationBrightness));
    dimmed->refresh();
    EXPECT_EQ(dimmed->intensityScale, 0x80 * 257 + (0x80 >> 7));
    EXPECT_EQ(dimmed->param(27)->output, 128);
}

struct TemperatureCase
{
    std::uint16_t flags;
    std::uint16_t temperature;
    bool withWarm, withCool;
    std::uint16_t warm, cool, middle;
};

// Warm and cool shares of the level over the colour temperature (0 warm, 100 cool).
TEST_F(PlayFixElementTest, ColourTemperatureMixesWarmAndCool)
{
    const std::uint16_t mix = PlayFixElement::ColourTemperatureMix;
    const std::uint16_t white = PlayFixElement::HasWhite;
    const std::uint16_t additive = PlayFixElement::WhiteAdditive;
    const std::uint16_t subtractive = PlayFixElement::WhiteSubtractive;
    const TemperatureCase cases[] = {
        // No white channel: the warm channel's full level.
        {std::uint16_t(mix | additive), 25, true, true, 191, 64, 0},
        {mix, 50, true, true, 255, 255, 0},
        {mix, 0, true, true, 255, 0, 0},
        // White level 200; only warm white: the white is the cool channel.
        {std::uint16_t(mix | white | additive), 25, true, false, 150, 50, 0},
        // Warm, cool and white in the middle.
        {std::uint16_t(mix | white), 25, true, true, 100, 0, 100},
        {std::uint16_t(mix | white), 75, true, true, 0, 100, 100},
        {std::uint16_t(mix | white | subtractive), 25, true, true, 200, 100, 100},
        {std::uint16_t(mix | white | additive), 50, true, true, 0, 0, 200},
    };
    for (const TemperatureCase& c : cases) {
        Channels channels = {{4, channel(c.temperature, 0, 100)}};
        if (c.flags & white)
            channels[6] = channel(200);
        if (c.withWarm)
            channels[23] = channel(0);
        if (c.withCool)
            channels[24] = channel(0);
        const auto element = makeElement(model(channels, c.flags));
        element->refresh();
        const std::uint32_t warmFunction = 23;
        const std::uint32_t coolFunction = c.withCool ? 24 : 6;
        EXPECT_EQ(element->param(warmFunction)->output, c.warm) << c.flags << " " << c.temperature;
        EXPECT_EQ(element->param(coolFunction)->output, c.cool) << c.flags << " " << c.temperature;
        if (c.withWarm && c.withCool && (c.flags & white))
            EXPECT_EQ(element->param(6)->output, c.middle) << c.flags << " " << c.temperature;
    }
}

// A hue-table emitter puts out its hue level of the colour mix.
TEST_F(PlayFixElementTest, HueTableEmitterPutsOutItsHueLevel)
{
    HueTable table;
    table.functionNumber = 40;
    table.steps.fill(200);
    table.whiteLevel = 60;
    const Channels red = {{1, channel(0)}, {2, channel(255)}, {3, channel(255)}, {40, channel(0)}};
    const auto element = makeElement(model(red, PlayFixElement::HueTables, {table}));
    element->refresh();
    EXPECT_TRUE(element->hasHueLevels());
    EXPECT_EQ(element->param(40)->output, 200);
    const Channels white = {{1, channel(0)}, {2, channel(0)}, {3, channel(0)}, {40, channel(0)}};
    const auto desaturated = makeElement(model(white, PlayFixElement::HueTables, {table}));
    desaturated->refresh();
    EXPECT_EQ(desaturated->param(40)->output, 60);
}

// A dimmer curve beyond the engine's table is reported and plays as the identity; a function
// the engine does not know is a plain channel.
TEST_F(PlayFixElementTest, DamagedFixtureDataKeepsRefreshing)
{
    PrintCapture capture;
    Parameter dimmable = channel(100);
    dimmable.colourScaled = true;
    const Archive::ObjectId id = addFixture(model({{7, dimmable}, {200, channel(30)}}, 0));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Fixture>::edit(lastFixtureId)->setDimmerCurve(DimmerCurveId(40));
        transaction.commit();
    }
    PlayFixElement element(engine, Archive::ConstObjectPtr<FixtureElement>::find(id));
    element.setup();
    element.refresh();
    EXPECT_EQ(element.param(7)->output, 100);
    EXPECT_EQ(element.param(200)->output, 30);
    const auto texts = PrintCapture::texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("Assert: 'p < Pendax::MAX_DIMMERCURVE_OBJECTS' is FALSE") !=
               std::string::npos;
    }));
}

// A changed model: gone functions lose their parameters, kept ones stay with the new channel
// record, new ones are added; a renamed wheel slot makes the plan redraw.
TEST_F(PlayFixElementTest, UpdateFollowsTheModel)
{
    const auto element =
        makeElement(model({{0, channel(0)}, {7, channel(0)}, {15, channel(0)}}, 0));
    PlayParamBase* kept = element->param(0);
    Archive::ObjectId newModelId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(34, newModelId,
                           Archive::ObjectPtr<FixtureModel>::create(
                               model({{0, channel(9)}, {15, channel(0)}, {20, channel(0)}}, 0)),
                           dbId);
        Archive::ObjectPtr<Fixture>::edit(lastFixtureId)->changeModel(newModelId);
        auto renamed = Archive::ObjectPtr<FixtureElement>::edit(element->element->id);
        renamed->setRangeNames({{{15u, 0u}, QStringLiteral("Stars")}});
        transaction.commit();
    }
    element->update(Archive::ConstObjectPtr<FixtureElement>::find(element->element->id));
    EXPECT_EQ(element->param(0), kept);
    EXPECT_EQ(element->param(0)->info->defaultValue, 9);
    EXPECT_EQ(element->param(7), nullptr);
    EXPECT_NE(element->param(20), nullptr);
    EXPECT_TRUE(element->param(15)->dirty);
    EXPECT_EQ(element->model.id(), newModelId);
}

// A channel record over the given ranges.
Parameter rangedChannel(std::vector<ParamRange> ranges)
{
    Parameter record = channelRecord(false);
    record.ranges = std::move(ranges);
    return record;
}

PlanFeedbackRecord feedbackAt(PlayFixElement& element, std::uint32_t function, std::uint16_t v)
{
    element.param(function)->lastOutput = v;
    PlanFeedbackRecord record;
    record.percent = -1;
    element.fillFeedback(function, record);
    return record;
}

TEST_F(PlayFixElementTest, FeedbackOfAMissingOrSilentChannel)
{
    const auto element = makeElement(model({{7, channel(0)}}, 0));
    PlanFeedbackRecord record;
    record.text = QStringLiteral("old");
    record.nextText = QStringLiteral("old");
    record.position = 5;
    record.percent = 7;
    element->fillFeedback(8, record);
    EXPECT_TRUE(record.text.isEmpty());
    EXPECT_TRUE(record.nextText.isEmpty());
    EXPECT_EQ(record.position, 0);
    EXPECT_EQ(record.percent, 7);
    PlayParamBase* param = element->param(7);
    param->feedbackEnabled = false;
    param->notified = true;
    element->fillFeedback(7, record);
    EXPECT_EQ(record.position, PlanFeedbackRecord::noValue);
    EXPECT_TRUE(record.text.isEmpty());
    // The plan has read the channel: its next change is reported again.
    EXPECT_FALSE(param->notified);
}

struct FeedbackCase
{
    std::uint16_t low, high, flags;
    const char* name;
    std::uint16_t value;
    const char* text;
    std::int32_t position;
};

TEST_F(PlayFixElementTest, FeedbackPositionsOverTheRange)
{
    const FeedbackCase cases[] = {
        {0, 255, 0, "Level", 255, "Level", 100 * 65536},
        {0, 255, 0, "Level", 0, "Level", 0},
        {10, 20, ParamRange::NameMarker, "Strobe*", 12, "Strobe", 50 * 65536},
        {0, 254, ParamRange::Centred, "Pan", 127, "Pan", 0},
        {0, 254, ParamRange::Centred, "Pan", 254, "Pan", 100 * 65536},
        {0, 254, ParamRange::Centred, "Pan", 0, "Pan", -100 * 65536},
        // A centred range of one value reports its centre.
        {10, 10, ParamRange::Centred, "Fixed", 10, "Fixed", 0},
        {10, 10, ParamRange::Centred, "Fixed", 200, "Fixed", 0},
    };
    for (const FeedbackCase& c : cases) {
        const auto element = makeElement(model(
            {{7, rangedChannel({ParamRange(c.low, c.high, QString::fromLatin1(c.name), c.flags)})}},
            0));
        const PlanFeedbackRecord record = feedbackAt(*element, 7, c.value);
        EXPECT_EQ(record.text, QString::fromLatin1(c.text)) << c.name << " " << c.value;
        EXPECT_EQ(record.position, c.position) << c.name << " " << c.value;
        EXPECT_EQ(record.percent, -1) << c.name;
    }
}

// A wheel between two slots names both and reports the share of the first.
TEST_F(PlayFixElementTest, WheelBetweenSlotsReportsBothNames)
{
    const auto element =
        makeElement(model({{15, rangedChannel({ParamRange(0, 9, QStringLiteral("Open")),
                                               ParamRange(10, 19, QStringLiteral("Gobo 1")),
                                               ParamRange(20, 29, QStringLiteral("Gobo 2"))})}},
                          0));
    PlanFeedbackRecord record = feedbackAt(*element, 15, 15);
    EXPECT_EQ(record.text, QStringLiteral("Gobo 1"));
    EXPECT_EQ(record.nextText, QStringLiteral("Gobo 2"));
    const std::int64_t p = 5 * 65536 / 9;
    EXPECT_EQ(record.position, 100 * 65536 - p * 100 / 2);
    EXPECT_EQ(record.percent, 6);
    // The last slot splits with the first.
    record = feedbackAt(*element, 15, 25);
    EXPECT_EQ(record.nextText, QStringLiteral("Open"));
    // Exactly at a slot: that slot alone.
    record = feedbackAt(*element, 15, 10);
    EXPECT_EQ(record.text, QStringLiteral("Gobo 1"));
    EXPECT_TRUE(record.nextText.isEmpty());
    EXPECT_EQ(record.position, 100 * 65536);
}

TEST_F(PlayFixElementTest, WheelBeforeItsFirstSlotNamesTheLastSlot)
{
    const auto element = makeElement(
        model({{19, rangedChannel({ParamRange(0, 20, QStringLiteral("Open"), ParamRange::Centred),
                                   ParamRange(21, 40, QStringLiteral("Gobo 1")),
                                   ParamRange(41, 60, QStringLiteral("Gobo 2"))})}},
              0));
    const PlanFeedbackRecord record = feedbackAt(*element, 19, 2);
    EXPECT_EQ(record.text, QStringLiteral("Gobo 2"));
    EXPECT_EQ(record.nextText, QStringLiteral("Open"));
    const std::int64_t q = 2 * 65536 / 20;
    EXPECT_EQ(record.position, -(q * 200 - 100 * 65536) / 2);
    EXPECT_EQ(record.percent, 1);
}

TEST_F(PlayFixElementTest, WheelSlotsSplitWithThePreviousAndSpinRanges)
{
    ParamRange split(10, 19, QStringLiteral("Half"), ParamRange::Wraps);
    ParamRange spin(20, 29, QStringLiteral("Spin"));
    spin.mode.bits = RangeMode::SpinForward;
    const auto element = makeElement(
        model({{11, rangedChannel({ParamRange(0, 9, QStringLiteral("White")), split, spin})}}, 0));
    PlanFeedbackRecord record = feedbackAt(*element, 11, 19);
    EXPECT_EQ(record.text, QStringLiteral("White"));
    EXPECT_EQ(record.nextText, QStringLiteral("Half"));
    EXPECT_EQ(record.position, 50 * 65536 - 100 * 65536 / 2);
    record = feedbackAt(*element, 11, 29);
    EXPECT_EQ(record.text, QStringLiteral("Spin"));
    EXPECT_EQ(record.rangeType, RangeMode::SpinForward);
    EXPECT_EQ(record.percent, 100);
    EXPECT_TRUE(record.nextText.isEmpty());
}

// A wheel slot the user renamed shows the user's name.
TEST_F(PlayFixElementTest, WheelShowsCustomSlotNames)
{
    const auto element =
        makeElement(model({{15, rangedChannel({ParamRange(0, 9, QStringLiteral("Open")),
                                               ParamRange(10, 19, QStringLiteral("Gobo 1"))})}},
                          0));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<FixtureElement>::edit(element->element->id)
            ->setRangeNames({{{15u, 1u}, QStringLiteral("Stars")}});
        transaction.commit();
    }
    element->update(Archive::ConstObjectPtr<FixtureElement>::find(element->element->id));
    const PlanFeedbackRecord record = feedbackAt(*element, 15, 10);
    EXPECT_EQ(record.text, QStringLiteral("Stars"));
}

} // namespace
