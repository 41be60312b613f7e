#include "components/lx_engine/playback/engine_play_element_factory.h"
#include "components/lx_engine/playback/flicker_result_holder.h"
#include "components/lx_engine/playback/sequence_play_el.h"
#include "components/lx_engine/playback/video_play_el.h"

#include "model/param_range.h"
#include "model/programming/look_sequence.h"

#include "components/lx_engine/playback/hue_table_play_param.h"

#include "play_el_doubles.h"
#include "play_element_test_support.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using PlayTest::channelRecord;
using PlayTest::lookAt;

constexpr std::uint32_t red = 1;

// A sequence-reference (or flicker-colour) element on a function with the hold share.
Lkel sequenceElement(std::uint8_t function, std::uint16_t hold, LkelType type = LKEL_SEQUENCE_REF)
{
    Lkel element;
    element.setType(type);
    element.setParamIndex(function);
    element.setXfadePath(1);
    element.setFxTiming(100, 0, 0);
    element.setFxActiveMantissa(hold);
    return element;
}

Lkel frameElement(std::uint8_t function, std::int32_t period)
{
    Lkel element;
    element.setType(LKEL_FRAME_REF);
    element.setParamIndex(function);
    element.setXfadePath(1);
    element.setFxTiming(period, 0, 0);
    return element;
}

// A frame array in memory: channels per frame and the frames' bytes.
FrameArrayReader::Handle frames(std::uint32_t channels, std::uint32_t count,
                                const std::vector<std::uint8_t>& data)
{
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    for (const std::uint32_t word : {0x11223344u, channels, count}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes->push_back(std::uint8_t(word >> shift));
    }
    bytes->insert(bytes->end(), data.begin(), data.end());
    return std::make_shared<const FrameArrayReader::Mapping>(bytes->data(), bytes->size(),
                                                             [bytes] {});
}

class SequenceVideoPlayElTest : public PlayTest::PlayElementTest
{
protected:
    SequenceVideoPlayElTest()
    {
        sequence.append(red, 0);
        sequence.append(red, 0x10000);
        sequence.append(red, 0);
        steady.append(red, 0x10000);
        steady.append(red, 0x10000);
    }

    // A sequence element at full throughout, added at 0 with the fade.
    SequencePlayEl<VideoTimer>& addSteady(PlayParam& param, std::int32_t fade)
    {
        auto made = std::make_unique<SequencePlayEl<VideoTimer>>(playback, 1, timer, steady);
        made->initialise(sequenceElement(red, 0), param, lookAt(0, fade));
        SequencePlayEl<VideoTimer>& added = *made;
        param.addElement(std::move(made), false);
        return added;
    }

    std::unique_ptr<SequencePlayEl<VideoTimer>>
    makeSequence(const LookSequence& from, std::uint16_t hold, const PlayParam& param)
    {
        auto made = std::make_unique<SequencePlayEl<VideoTimer>>(playback, 1, timer, from);
        made->initialise(sequenceElement(red, hold), param, lookAt(0, 0));
        return made;
    }

    void refreshAt(PlayParam& param, std::int32_t position, std::int32_t timerElapsed)
    {
        playback.position = position;
        timer.elapsed = timerElapsed;
        param.refresh(fixture);
    }

    Parameter record8 = channelRecord(false);
    Parameter record16 = channelRecord(true);
    VideoTimer timer;
    LookSequence sequence;
    LookSequence steady;
};

TEST_F(SequenceVideoPlayElTest, StepWidthFollowsTheValueCount)
{
    auto param = makeParam(red, record8);
    const std::pair<int, std::uint16_t> cases[] = {
        {1, 0xFFFF}, {2, 0xFFFF}, {3, 0x8001}, {5, 0x4001}};
    for (const auto& [count, width] : cases) {
        LookSequence values;
        for (int i = 0; i < count; ++i)
            values.append(red, std::uint32_t(i * 0x1000));
        EXPECT_EQ(makeSequence(values, 0, *param)->stepWidth, width) << count;
    }
}

struct LookupCase
{
    std::uint16_t hold;
    int position;
    int expected;
};

// Values 0, full, 0 over an 8-bit channel: a whole-step hold steps, no hold crossfades the step.
TEST_F(SequenceVideoPlayElTest, HoldShareStepsOrCrossfades)
{
    auto param = makeParam(red, record8);
    const LookupCase cases[] = {
        {4095, 0, 0},        {4095, 0x4000, 0}, {4095, 0x7FFF, 0},   {4095, 0x8001, 255},
        {4095, 0xC000, 255}, {0, 0x4000, 128},  {0, 0x8001, 255},    {0, 0xC000, 128},
        {0, 0x10000, 0},     {2048, 0x2000, 0}, {2048, 0x6000, 128}, {0, -50, 0},
        {0, 0x20000, 0},
    };
    for (const LookupCase& c : cases) {
        auto element = makeSequence(sequence, c.hold, *param);
        EXPECT_NEAR(element->lookupVal(c.position), c.expected, 1)
            << c.hold << " at " << c.position;
    }
}

TEST_F(SequenceVideoPlayElTest, ShortSequencesStayInsideTheirValues)
{
    auto param = makeParam(red, record8);
    LookSequence two;
    two.append(red, 0);
    two.append(red, 0x10000);
    LookSequence one;
    one.append(red, 0x8000);
    auto pair = makeSequence(two, 0, *param);
    EXPECT_EQ(pair->lookupVal(0), 0);
    EXPECT_NEAR(pair->lookupVal(0x8000), 128, 1);
    // The end of the range stays at the second value, as the last value of a longer sequence
    // does; the clamped step index alone would start the ramp again from 0.
    for (const int position : {0xFFFF, 0x10000})
        EXPECT_EQ(pair->lookupVal(position), 255) << position;
    auto single = makeSequence(one, 4095, *param);
    for (const int position : {0, 0x8000, 0x10000})
        EXPECT_EQ(single->lookupVal(position), 128) << position;
}

TEST_F(SequenceVideoPlayElTest, MissingValuesAreReportedAndTheChannelHolds)
{
    auto param = makeParam(red, record8);
    param->current = 40;
    LookSequence other;
    other.append(2, 0x10000);
    PrintCapture capture;
    auto made = std::make_unique<SequencePlayEl<VideoTimer>>(playback, 1, timer, other);
    made->initialise(sequenceElement(red, 0), *param, lookAt(0, 0));
    const auto texts = PrintCapture::texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("Assert: 'pseq' is FALSE") != std::string::npos;
    }));
    param->addElement(std::move(made), false);
    refreshAt(*param, 10, 10);
    EXPECT_EQ(param->base, 40);
}

TEST_F(SequenceVideoPlayElTest, SequenceStepsAlongTheVideoTimer)
{
    auto param = makeParam(red, record8);
    param->addElement(makeSequence(sequence, 4095, *param), false);
    EXPECT_EQ(timer.users, 1);
    // Period 100: the second step from the timer's 50.
    refreshAt(*param, 10, 10);
    EXPECT_EQ(param->level, 0);
    refreshAt(*param, 60, 60);
    EXPECT_EQ(param->level, 255);
    param->elements.clear();
    EXPECT_EQ(timer.users, 0);
}

TEST_F(SequenceVideoPlayElTest, SequenceFadesInFromTheStartValue)
{
    auto param = makeParam(red, record8);
    addSteady(*param, 100);
    refreshAt(*param, 0, 0);
    EXPECT_EQ(param->level, 0);
    refreshAt(*param, 50, 50);
    EXPECT_NEAR(param->level, 128, 1);
    refreshAt(*param, 100, 100);
    EXPECT_EQ(param->level, 255);
}

TEST_F(SequenceVideoPlayElTest, FlickerColourReadsTheFlickerAmount)
{
    auto param = makeParam(red, record8);
    LookSequence two;
    two.append(red, 0);
    two.append(red, 0x10000);
    FlickerResultHolder flicker;
    auto made = std::make_unique<SequencePlayEl<FlickerResultHolder>>(playback, 1, flicker, two);
    made->initialise(sequenceElement(red, 0, LKEL_FLICKER_COLOUR), *param, lookAt(0, 0));
    param->addElement(std::move(made), false);
    for (const auto& [amount, level] : {std::pair<int, int>{0, 0}, {0x8000, 128}, {0x10000, 255}}) {
        flicker.flickerResult = amount;
        refreshAt(*param, 10, 0);
        EXPECT_NEAR(param->level, level, 1) << amount;
    }
}

TEST_F(SequenceVideoPlayElTest, OverriddenSequenceDropsOutAtOnce)
{
    auto param = makeParam(red, record8);
    auto element = makeSequence(sequence, 4095, *param);
    SequencePlayEl<VideoTimer>* raw = element.get();
    PlaybackBase higher{engine, 5};
    param->addElement(std::move(element), false);
    param->owner = &higher;
    EXPECT_FALSE(raw->refreshNormal(*param));
    EXPECT_FALSE(raw->hasFlag(PlayEl::Contributed));
    param->owner = nullptr;
}

struct FrameCase
{
    bool record;
    bool wide;
    std::uint32_t channel;
    int expected;
};

// Two channels, one frame: 0x12 then 0x34.
TEST_F(SequenceVideoPlayElTest, FrameValuesByElementAndWidth)
{
    const FrameCase cases[] = {
        {false, false, 0, 0x12}, {false, true, 0, 0x1212}, {false, false, 1, 0x34},
        {true, false, 0, 0x12},  {true, true, 0, 0x1234},  {true, true, 1, 0x3400},
        {false, false, 7, 0},    {true, false, 2, 0},
    };
    for (const FrameCase& c : cases) {
        auto param = makeParam(red, c.wide ? record16 : record8);
        std::unique_ptr<VideoPlayEl> element;
        if (c.record)
            element = std::make_unique<DmxRecordPlayEl>(playback, 1, c.wide, timer,
                                                        frames(2, 1, {0x12, 0x34}));
        else
            element = std::make_unique<VideoPlayEl>(playback, 1, c.wide, timer,
                                                    frames(2, 1, {0x12, 0x34}));
        element->initialise(frameElement(red, 100), *param, lookAt(0, 0), c.channel, -1);
        EXPECT_EQ(element->frameValue(), c.expected)
            << c.record << c.wide << " channel " << c.channel;
        EXPECT_EQ(element->isDmxRecord(), c.record);
    }
    EXPECT_EQ(timer.users, 0);
}

TEST_F(SequenceVideoPlayElTest, VideoFollowsTheClipPosition)
{
    auto param = makeParam(red, record8);
    auto element =
        std::make_unique<VideoPlayEl>(playback, 1, false, timer, frames(1, 3, {10, 20, 30}));
    element->initialise(frameElement(red, 100), *param, lookAt(0, 0), 0, -1);
    param->addElement(std::move(element), false);
    for (const auto& [elapsed, level] : {std::pair<int, int>{0, 10}, {50, 20}, {99, 30}}) {
        refreshAt(*param, elapsed, elapsed);
        EXPECT_EQ(param->level, level) << elapsed;
    }
}

TEST_F(SequenceVideoPlayElTest, MissingOrBrokenFramesWaitAtTheStartValue)
{
    const FrameArrayReader::Handle broken[] = {FrameArrayReader::Handle(), frames(0, 0, {}),
                                               frames(4, 2, {1, 2}), frames(1000, 1, {9})};
    for (const auto& handle : broken) {
        auto param = makeParam(red, record8);
        param->current = 77;
        auto element = std::make_unique<VideoPlayEl>(playback, 1, false, timer, handle);
        element->initialise(frameElement(red, 100), *param, lookAt(0, 0), 3, -1);
        VideoPlayEl* raw = element.get();
        param->addElement(std::move(element), false);
        refreshAt(*param, 10, 10);
        // No array: the element waits at the channel's value; a damaged one gives 0.
        EXPECT_EQ(raw->isWaiting(), !handle);
        EXPECT_EQ(raw->frameValue(), 0);
        EXPECT_EQ(param->level, handle ? 0 : 77);
        EXPECT_EQ(raw->startVal, 77);
        refreshAt(*param, 60, 60);
        EXPECT_EQ(param->level, handle ? 0 : 77);
    }
}

// The frame position runs forwards, backwards with flag bit 1, and to and fro with bit 2 (which
// starts forwards whatever bit 1 says); a reversed cycle starts at the clip's last frame.
TEST_F(SequenceVideoPlayElTest, VideoRunsBackwardsOrBounces)
{
    const struct
    {
        std::uint8_t flags;
        std::vector<int> levels;
    } cases[] = {{0x00, {10, 10, 20, 30, 10, 20}},
                 {0x02, {30, 30, 20, 10, 30, 20}},
                 {0x04, {10, 10, 20, 30, 30, 20}},
                 {0x06, {10, 10, 20, 30, 30, 20}}};
    const int elapsed[] = {0, 10, 50, 90, 110, 150};
    for (const auto& c : cases) {
        auto param = makeParam(red, record8);
        Lkel look = frameElement(red, 100);
        look.setFxFlags(c.flags);
        auto element =
            std::make_unique<VideoPlayEl>(playback, 1, false, timer, frames(1, 3, {10, 20, 30}));
        element->initialise(look, *param, lookAt(0, 0), 0, -1);
        EXPECT_EQ(element->hasFlag(PlayEl::FxReverse), (c.flags & 0x02) != 0);
        param->addElement(std::move(element), false);
        for (std::size_t i = 0; i < std::size(elapsed); ++i) {
            refreshAt(*param, elapsed[i], elapsed[i]);
            EXPECT_EQ(param->level, c.levels[i]) << int(c.flags) << " at " << elapsed[i];
        }
    }
}

// A period of its own gives a plain forward cycle of that period; flag bit 1 only marks it.
TEST_F(SequenceVideoPlayElTest, VideoWithItsOwnPeriodRunsForwards)
{
    auto param = makeParam(red, record8);
    Lkel look = frameElement(red, 100);
    look.setFxFlags(0x06);
    auto element =
        std::make_unique<VideoPlayEl>(playback, 1, false, timer, frames(1, 3, {10, 20, 30}));
    element->initialise(look, *param, lookAt(0, 0), 0, 200);
    EXPECT_TRUE(element->hasFlag(PlayEl::FxReverse));
    param->addElement(std::move(element), false);
    for (const auto& [time, level] :
         {std::pair<int, int>{20, 10}, {100, 20}, {180, 30}, {220, 10}}) {
        refreshAt(*param, time, time);
        EXPECT_EQ(param->level, level) << time;
    }
}

// The fade-in mixes from the start value along the path; its progress (half of it) is the share
// an override leaves the element; once over, the fade is cleared.
TEST_F(SequenceVideoPlayElTest, VideoFadesInFromTheStartValue)
{
    auto param = makeParam(red, record8);
    param->current = 40;
    auto made = std::make_unique<VideoPlayEl>(playback, 1, false, timer, frames(1, 1, {200}));
    made->initialise(frameElement(red, 100), *param, lookAt(0, 100), 0, -1);
    VideoPlayEl* element = made.get();
    param->addElement(std::move(made), false);
    const struct
    {
        int time;
        int level;
        int share;
        bool fading;
    } steps[] = {{0, 40, 0, true},
                 {50, 120, 0x4000, true},
                 {75, 160, 0x6000, true},
                 {100, 200, 0x8000, false},
                 {150, 200, 0x8000, false}};
    for (const auto& step : steps) {
        refreshAt(*param, step.time, step.time);
        EXPECT_EQ(param->level, step.level) << step.time;
        EXPECT_EQ(element->fadeShare, step.share) << step.time;
        EXPECT_EQ(element->fadeTime != 0, step.fading) << step.time;
        EXPECT_EQ(param->modifierCount, step.fading ? 1 : 0) << step.time;
    }
}

// Overridden, a frame element keeps blending into the owner's value with the share the
// overrider's fade leaves it; the share only falls while overridden and stops at 1 %.
TEST_F(SequenceVideoPlayElTest, OverriddenVideoBlendsInWithAFallingShare)
{
    auto param = makeParam(red, record8);
    auto made = std::make_unique<VideoPlayEl>(playback, 1, false, timer, frames(1, 1, {200}));
    made->initialise(frameElement(red, 100), *param, lookAt(0, 0), 0, -1);
    VideoPlayEl* element = made.get();
    param->addElement(std::move(made), false);
    refreshAt(*param, 0, 0);
    ASSERT_TRUE(element->hasFlag(PlayEl::Contributed));

    PlaybackBase higher(engine, 5);
    PlayElDoubles::LevelPlayEl overrider(higher, 2, 50);
    overrider.startTime = 100;
    overrider.fadeTime = 1000;
    const struct
    {
        int time;
        int base;
        bool contributes;
    } steps[] = {{600, 125, true}, {350, 106, true}, {1095, 50, false}};
    for (const auto& step : steps) {
        playback.position = higher.position = step.time;
        param->owner = &higher;
        param->base = param->opaqueBase = 50;
        param->modifierCount = 0;
        param->registerModifier(overrider);
        EXPECT_FALSE(element->refreshNormal(*param)) << step.time;
        EXPECT_NEAR(param->base, step.base, 1) << step.time;
        EXPECT_EQ(param->opaqueBase, param->base) << step.time;
        EXPECT_EQ(element->hasFlag(PlayEl::Contributed), step.contributes) << step.time;
    }
    param->owner = nullptr;
    param->modifierCount = 0;
}

// Released, a sequence or frame element hands its value to the channel's default over the
// release fade and then finishes.
TEST_F(SequenceVideoPlayElTest, ReleasedElementsFadeToTheDefault)
{
    {
        auto param = makeParam(red, record8);
        PlayEl& element = addSteady(*param, 0);
        SCOPED_TRACE("sequence");
        expectReleaseFade(*param, element, 255, 0);
    }
    {
        auto param = makeParam(red, record8);
        auto made = std::make_unique<VideoPlayEl>(playback, 1, false, timer, frames(1, 1, {200}));
        made->initialise(frameElement(red, 100), *param, lookAt(0, 0), 0, -1);
        PlayEl& element = *made;
        param->addElement(std::move(made), false);
        SCOPED_TRACE("video");
        expectReleaseFade(*param, element, 200, 0);
    }
}

// A releasing element ends before its release start, when it never took part, or after the
// fade; otherwise it is registered for the lower elements unless the channel has an owner.
TEST_F(SequenceVideoPlayElTest, ReleasingElementsEndOrHandOver)
{
    const struct
    {
        int time;
        bool contributed;
        bool owned;
        bool finished;
        int modifiers;
    } cases[] = {{90, true, false, true, 0},
                 {100, false, false, true, 0},
                 {200, true, false, true, 0},
                 {150, true, false, false, 1},
                 {150, true, true, false, 0}};
    PlaybackBase higher(engine, 5);
    for (const bool video : {false, true}) {
        for (const auto& c : cases) {
            auto param = makeParam(red, record8);
            std::unique_ptr<PlayEl> element;
            if (video) {
                auto made =
                    std::make_unique<VideoPlayEl>(playback, 1, false, timer, frames(1, 1, {9}));
                made->initialise(frameElement(red, 100), *param, lookAt(0, 0), 0, -1);
                element = std::move(made);
            } else {
                auto made = makeSequence(sequence, 0, *param);
                element = std::move(made);
            }
            element->setState(PlayEl::Releasing);
            element->startTime = 100;
            element->fadeTime = 100;
            if (c.contributed)
                element->setFlag(PlayEl::Contributed);
            param->owner = c.owned ? &higher : nullptr;
            playback.position = c.time;
            EXPECT_TRUE(element->refreshReleasing(*param));
            EXPECT_EQ(element->getState() == PlayEl::Finished, c.finished)
                << video << " at " << c.time;
            EXPECT_EQ(param->modifierCount, c.modifiers) << video << " at " << c.time;
            param->owner = nullptr;
        }
    }
}

// A releasing frame element holds the channel at its value while a delayed element of its own
// playback waits (a timeline that wrapped to a delayed cue) and elements above fade out.
TEST_F(SequenceVideoPlayElTest, ReleasingVideoHoldsForTheDelayedCue)
{
    auto param = makeParam(red, record8);
    auto element = std::make_unique<VideoPlayEl>(playback, 1, false, timer, frames(1, 1, {90}));
    element->initialise(frameElement(red, 100), *param, lookAt(0, 0), 0, -1);
    element->setState(PlayEl::Releasing);
    element->startTime = 100;
    element->fadeTime = 100;
    PlayElDoubles::LevelPlayEl delayed(playback, 3, 10);
    PlayElDoubles::LevelPlayEl above(playback, 4, 10);
    param->delayedElement = &delayed;
    param->registerModifier(above);
    playback.position = 150;
    EXPECT_FALSE(element->refreshReleasing(*param));
    EXPECT_EQ(param->base, 90);
    EXPECT_EQ(param->owner, &playback);
    EXPECT_EQ(element->startTime, 150);
    EXPECT_EQ(element->fadeTime, 0);
    EXPECT_TRUE(element->hasFlag(PlayEl::Contributed));
    EXPECT_EQ(element->getState(), PlayEl::Releasing);

    // Without modifiers, or with a delayed element of another playback, it releases as usual.
    PlaybackBase other(engine, 6);
    PlayElDoubles::LevelPlayEl foreign(other, 3, 10);
    for (const bool foreignDelay : {false, true}) {
        param->owner = nullptr;
        param->modifierCount = foreignDelay ? 1 : 0;
        param->delayedElement = foreignDelay ? &foreign : &delayed;
        element->startTime = 100;
        element->fadeTime = 100;
        EXPECT_TRUE(element->refreshReleasing(*param)) << foreignDelay;
        EXPECT_EQ(param->owner, nullptr) << foreignDelay;
    }
    param->delayedElement = nullptr;
    param->modifierCount = 0;
}

// An overridden sequence element takes no part and registers nothing; with its fade running it
// lets the walk go on.
TEST_F(SequenceVideoPlayElTest, OverriddenSequenceRegistersNothing)
{
    auto param = makeParam(red, record8);
    auto made = std::make_unique<SequencePlayEl<VideoTimer>>(playback, 1, timer, sequence);
    made->initialise(sequenceElement(red, 0), *param, lookAt(0, 100));
    made->setFlag(PlayEl::Contributed);
    PlaybackBase higher(engine, 5);
    param->owner = &higher;
    param->base = 33;
    playback.position = 50;
    EXPECT_TRUE(made->refreshNormal(*param));
    EXPECT_FALSE(made->hasFlag(PlayEl::Contributed));
    EXPECT_EQ(param->modifierCount, 0);
    EXPECT_EQ(param->base, 33);
    param->owner = nullptr;
}

// An inverted default range maps the sequence value v as 0x10000 - v; a range other than the
// whole channel scales into it.
TEST_F(SequenceVideoPlayElTest, SequenceValuesMapIntoTheDefaultRange)
{
    const struct
    {
        ParamRange range;
        int atZero;
        int atFull;
    } cases[] = {{ParamRange(0, 255), 0, 255},
                 {ParamRange(0, 255, QString(), ParamRange::Inverted), 255, 0},
                 {ParamRange(100, 200), 100, 200}};
    for (const auto& c : cases) {
        Parameter record = channelRecord(false);
        record.ranges = {c.range};
        auto param = makeParam(red, record);
        auto element = makeSequence(sequence, 4095, *param);
        EXPECT_EQ(element->lookupVal(0), c.atZero);
        EXPECT_EQ(element->lookupVal(0x8001), c.atFull);
    }
}

// The engine's factory with its DALI side left out: only the sequence and frame elements.
class SequenceFrameFactory : public EnginePlayElementFactory
{
public:
    std::unique_ptr<PlayEl> createDaliElement(PlaybackBase&, std::uint8_t, const PlayParam&,
                                              std::uint8_t, std::uint8_t, std::int32_t) override
    {
        return nullptr;
    }
    void applyDaliTargets(PlayFixElement&, const DaliEl&, std::optional<std::uint8_t>) override {}
};

TEST_F(SequenceVideoPlayElTest, FactoryMakesInitialisedElements)
{
    SequenceFrameFactory factory;
    auto param = makeParam(red, record16);
    AddLookData data = lookAt(0, 0);
    auto video = factory.createVideoElement(playback, 1, true, timer, frames(2, 1, {1, 2}), 1,
                                            frameElement(red, 100), *param, data);
    ASSERT_NE(dynamic_cast<VideoPlayEl*>(video.get()), nullptr);
    EXPECT_EQ(static_cast<VideoPlayEl*>(video.get())->channel, 1u);
    auto record = factory.createDmxRecordElement(playback, 1, true, timer, frames(2, 1, {1, 2}), 0,
                                                 frameElement(red, 100), *param, data);
    ASSERT_NE(dynamic_cast<DmxRecordPlayEl*>(record.get()), nullptr);
    EXPECT_EQ(static_cast<DmxRecordPlayEl*>(record.get())->frameValue(), 0x0102);
    EXPECT_EQ(factory.createVideoElement(playback, 1, true, timer, nullptr, -1,
                                         frameElement(red, 100), *param, data),
              nullptr);
    auto steps = factory.createSequenceElement(playback, 1, timer, sequence,
                                               sequenceElement(red, 0), *param, data);
    EXPECT_EQ(static_cast<SequencePlayEl<VideoTimer>*>(steps.get())->stepWidth, 0x8001);
    FlickerResultHolder flicker;
    EXPECT_NE(factory.createFlickerColourElement(playback, 1, flicker, sequence,
                                                 sequenceElement(red, 0, LKEL_FLICKER_COLOUR),
                                                 *param, data),
              nullptr);
    EXPECT_EQ(timer.users, 3);
}

} // namespace

namespace {

using PlayTest::channelRecord;
using PlayTest::lookAt;

class DmxRecordStartTest : public PlayTest::PlayElementTest
{
protected:
    Lkel recording() const
    {
        Lkel element;
        element.setType(LKEL_VIDEO);
        element.setXfadePath(1);
        element.setFxTiming(100, 0, 0);
        return element;
    }
    VideoTimer timer;
};

// Recorded values are output values: a channel whose output goes through the dimmer curve (a
// dimmable one, whatever its curve index) fades in from its output; a frame element always from
// the channel's value.
TEST_F(DmxRecordStartTest, CurvedChannelStartsFromItsOutput)
{
    const struct
    {
        bool record;
        bool dimmable;
        std::uint16_t curve;
        int expected;
    } cases[] = {{true, true, 0, 60},  {true, true, 1, 60},  {true, false, 0, 20},
                 {true, false, 1, 20}, {false, true, 1, 20}, {false, true, 0, 20}};
    for (const auto& c : cases) {
        Parameter record = channelRecord(false);
        record.colourScaled = c.dimmable;
        auto param = std::make_unique<PlayParam>(1, fixture, record, c.curve, false);
        param->current = 20;
        param->output = 60;
        std::unique_ptr<VideoPlayEl> element;
        if (c.record)
            element = std::make_unique<DmxRecordPlayEl>(playback, 1, false, timer, nullptr);
        else
            element = std::make_unique<VideoPlayEl>(playback, 1, false, timer, nullptr);
        element->initialise(recording(), *param, lookAt(0, 0), 0, -1);
        playback.position = 10;
        element->refreshNormal(*param);
        EXPECT_EQ(element->startVal, c.expected)
            << c.record << " dimmable " << c.dimmable << " curve " << c.curve;
    }
}

// A recorded value on a hue-table channel is its intensity at full; a frame value is not.
TEST_F(DmxRecordStartTest, RecordingOnAHueTableChannelTakesTheFullEffectSum)
{
    const struct
    {
        bool record;
        bool wide;
        int fxSum;
    } cases[] = {{true, false, 255}, {true, true, 0xFFFF}, {false, false, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        Parameter record = channelRecord(c.wide);
        HueTablePlayParam hueParam(1, fixture, record, 0, false);
        PlayParam plainParam(1, fixture, record, 0, false);
        for (PlayParam* param : {static_cast<PlayParam*>(&hueParam), &plainParam}) {
            std::unique_ptr<VideoPlayEl> element;
            if (c.record)
                element = std::make_unique<DmxRecordPlayEl>(playback, 1, c.wide, timer, nullptr);
            else
                element = std::make_unique<VideoPlayEl>(playback, 1, c.wide, timer, nullptr);
            element->initialise(recording(), *param, lookAt(0, 0), 0, -1);
            playback.position = 10;
            element->refreshNormal(*param);
            EXPECT_EQ(param->fxSum, param == &hueParam ? c.fxSum : 0)
                << c.record << c.wide << (param == &hueParam ? " hue table" : " plain");
            EXPECT_EQ(param->ownerElement, element.get());
        }
    }
}

} // namespace
