#include "play_el_doubles.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/hue_table_play_param.h"
#include "components/lx_engine/playback/intensity_play_param.h"
#include "components/lx_engine/playback/param_change_hook.h"

#include "model/hue_table.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

using PlayElDoubles::ElementFixture;
using PlayElDoubles::LevelPlayEl;

// Hook calls as (fixture element id, function id), for the context given.
struct HookLog
{
    static void record(std::int32_t id, std::uint32_t function, void* context)
    {
        static_cast<HookLog*>(context)->calls.emplace_back(id, function);
    }
    std::vector<std::pair<std::int32_t, std::uint32_t>> calls;
};

DimmerCurve::Entries reversedEntries()
{
    DimmerCurve::Entries entries;
    for (int i = 0; i < DimmerCurve::entryCount; ++i)
        entries[std::size_t(i)] = std::uint8_t(255 - i);
    return entries;
}

class PlayParamTest : public ElementFixture
{
protected:
    ~PlayParamTest() override { ParamChangeHook::clear(); }

    void installCurve(std::size_t index)
    {
        engine.setDimmerCurve(index,
                              Archive::ConstObjectPtr<DimmerCurve>(
                                  std::make_shared<DimmerCurve>("reversed", reversedEntries())));
    }

    // A playing element of value and effect offset, in the parameter.
    LevelPlayEl& claim(PlayParamBase& param, std::int32_t value, std::int32_t fx = 0)
    {
        auto element = std::make_unique<LevelPlayEl>(pb, 1, value);
        element->fx = fx;
        LevelPlayEl& raw = *element;
        param.addElement(std::move(element), false);
        return raw;
    }

    // A contributed element releasing from `value` between 1000 and 1100.
    LevelPlayEl& releasing(PlayParamBase& param, std::int32_t value, bool transparent = false,
                           std::uint16_t key = 2)
    {
        auto element = std::make_unique<LevelPlayEl>(pb, key, value, transparent);
        element->setFlag(PlayEl::Contributed);
        element->release(param, 1000, 100, true);
        LevelPlayEl& raw = *element;
        param.addElement(std::move(element), false);
        return raw;
    }

    PlaybackBase& pb = addPlayback(0);
};

TEST_F(PlayParamTest, OutputStage)
{
    installCurve(3);
    struct Case
    {
        std::uint8_t type;
        bool dimmable;
        bool inverted;
        std::uint16_t curve;
        std::int32_t value; // -1: no element, the default value 100
        std::int32_t fx;
        std::uint16_t output;
    };
    const Case cases[] = {
        {Parameter::Ltp8Bit, false, true, 0, 10, 0, 245},
        {Parameter::Ltp8Bit, false, true, 0, 10, 300, 0},
        {Parameter::Ltp8Bit, false, false, 0, 10, -20, 0},
        {Parameter::Ltp8Bit, false, false, 0, 250, 20, 255},
        {Parameter::Ltp8Bit, false, false, 0, 300, 0, 300}, // an overshoot passes on
        {Parameter::Ltp8Bit, false, true, 0, -1, 0, 155},
        {Parameter::Ltp8Bit, true, false, 3, 10, 0, 245},
        {Parameter::Ltp8Bit, true, true, 3, 10, 0, 10},
        {Parameter::Ltp8Bit, true, false, 3, 10, 5, 240},
        {Parameter::Ltp8Bit, true, false, emptyCurveSlot, 250, 20, 255}, // identity
        {Parameter::Ltp16Bit, true, false, 3, 0, 0, 0xFFFF},
        {Parameter::Ltp16Bit, true, false, 3, 0xFFFF, 0, 0},
        {Parameter::Htp16Bit, false, true, 0, 0x1000, 0, 0xEFFF},
    };
    for (const Case& c : cases) {
        const Parameter info = channel(c.type, 100, c.dimmable);
        PlayParam param(7, fixture, info, c.curve, c.inverted);
        if (c.value >= 0)
            claim(param, c.value, c.fx);
        pb.position = 500;
        param.refresh(fixture);
        EXPECT_EQ(param.output, c.output) << c.value << " fx " << c.fx << " curve " << c.curve;
        EXPECT_EQ(param.lastOutput, param.output);
    }
}

TEST_F(PlayParamTest, ARecordedValueIsTheOutputValue)
{
    installCurve(3);
    const Parameter info = channel(Parameter::Ltp8Bit, 0, true);
    PlayParam param(7, fixture, info, 3, true);
    claim(param, 10).dmxRecord = true;
    param.refresh(fixture);
    EXPECT_EQ(param.output, 10);
}

TEST_F(PlayParamTest, ACurveBeyondTheTableIsReportedAndTheOutputGoesOn)
{
    PrintCapture capture;
    const Parameter info = channel(Parameter::Ltp8Bit, 0, true);
    PlayParam param(7, fixture, info, 32, false);
    claim(param, 77);
    param.refresh(fixture);
    EXPECT_EQ(param.output, 77);
    bool reported = false;
    for (const std::string& text : PrintCapture::texts())
        reported =
            reported ||
            text.find("Assert: 'p < Pendax::MAX_DIMMERCURVE_OBJECTS' is FALSE at line 689 "
                      "in file components/lx_engine/playback/playback_engine") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(PlayParamTest, ConstructionStartsAtTheDefaultValue)
{
    const Parameter dimmableBlack = channel(Parameter::Ltp16Bit, 0, true);
    const Parameter grey = channel(Parameter::Ltp8Bit, 40, true);
    PlayParam cyan(1, fixture, dimmableBlack, 0, false);
    PlayParam pan(8, fixture, grey, 0, true);
    EXPECT_EQ(cyan.lastOutput, 0xFFFF); // a colour component at 0 shows as full
    EXPECT_EQ(pan.lastOutput, 40);
    EXPECT_EQ(pan.output, 40);
    EXPECT_EQ(pan.current, 40);
    EXPECT_TRUE(pan.feedbackEnabled);
    EXPECT_EQ(pan.prevOutput, 1);
    EXPECT_EQ(pan.source, &pan);
    EXPECT_EQ(pan.defaultPath(), 1u); // Parameter's default crossfade, Linear

    const IntensityPlayParam intensity(0, fixture, grey, 0, true);
    EXPECT_FALSE(intensity.inverted);
    const HueTablePlayParam red(30, fixture, grey, 0, false);
    EXPECT_FALSE(red.feedbackEnabled);
    EXPECT_TRUE(red.useHueTable);
}

TEST_F(PlayParamTest, AReleaseFadesToTheDefaultOrHoldsWithTheIntensity)
{
    engine.setCrossfadePath(
        2, Archive::ConstObjectPtr<CrossfadePath>(std::make_shared<CrossfadePath>("hold", [] {
            CurveSamples::Samples s;
            s.fill(0x10000);
            return s;
        }())));
    const Parameter info = channel(Parameter::Ltp8Bit, 0);
    for (bool hold : {false, true}) {
        PlayParam param(7, fixture, info, 0, false);
        LevelPlayEl& element = releasing(param, 200);
        pb.position = 1050;
        fixture.releaseHold = hold;
        param.refresh(fixture);
        EXPECT_EQ(element.modifyPaths, (std::vector<std::int32_t>{hold ? 2 : 0}));
        EXPECT_EQ(param.output, hold ? 200 : 100);
        EXPECT_EQ(param.current, param.level);
        EXPECT_EQ(param.lastOwner, nullptr);
    }
}

TEST_F(PlayParamTest, ATransparentLayerOverTheDefaultShowsItsOwnValue)
{
    const Parameter info = channel(Parameter::Ltp8Bit, 0);
    PlayParam alone(7, fixture, info, 0, false);
    LevelPlayEl& layer = releasing(alone, 90, true);
    pb.position = 1050;
    alone.refresh(fixture);
    EXPECT_EQ(layer.modifyPaths, (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(alone.current, 0); // a transparent layer never sets the opaque value

    // Below it an opaque release is still fading: the layer blends over it.
    PlayParam stacked(7, fixture, info, 0, false);
    LevelPlayEl& below = releasing(stacked, 200);
    LevelPlayEl& over = releasing(stacked, 90, true, 3);
    stacked.refresh(fixture);
    EXPECT_EQ(below.modifyPaths, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(over.modifyPaths, (std::vector<std::int32_t>{0}));
}

TEST_F(PlayParamTest, IntensityReleaseSetsTheReleaseHoldAndUsesPathZero)
{
    const Parameter info = channel(Parameter::Ltp8Bit, 0);
    IntensityPlayParam intensity(0, fixture, info, 0, false);
    LevelPlayEl& layer = releasing(intensity, 90, true, 3);
    LevelPlayEl& element = releasing(intensity, 200);
    pb.position = 1050;
    fixture.releaseHold = false;
    intensity.refresh(fixture);
    EXPECT_TRUE(fixture.releaseHold);
    EXPECT_EQ(layer.modifyPaths, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(element.modifyPaths, (std::vector<std::int32_t>{0}));
}

TEST_F(PlayParamTest, IntensityIsScaledByTheMasters)
{
    GroupFader half;
    half.current = 0x8000;
    fixture.masters.push_back(&half);
    const Parameter info = channel(Parameter::Ltp8Bit, 0);
    IntensityPlayParam intensity(0, fixture, info, emptyCurveSlot, false);
    claim(intensity, 200);
    intensity.refresh(fixture);
    EXPECT_EQ(intensity.output, 100);
    EXPECT_EQ(intensity.level, 200);
}

TEST_F(PlayParamTest, VirtualIntensityBecomesTheElementsScale)
{
    struct Case
    {
        std::int32_t d;
        bool wide;
        std::int32_t scale;
    };
    const Case cases[] = {{0xFFFF, true, 0x10000}, {0x8000, true, 0x8001}, {0, true, 0},
                          {255, false, 0x10000},   {128, false, 32897},    {0, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(IntensityPlayParam::virtualScale(c.d, c.wide), c.scale) << c.d;

    Parameter info = channel(Parameter::Ltp8Bit, 0);
    info.isVirtual = true;
    IntensityPlayParam intensity(0, fixture, info, 0, false);
    claim(intensity, 255);
    intensity.refresh(fixture);
    EXPECT_EQ(fixture.intensityScale, 0x10000);
    EXPECT_EQ(intensity.output, 255);
}

TEST_F(PlayParamTest, IntensityDerivedFromColourIsLeftToTheFixtureElement)
{
    installCurve(3);
    const Parameter info = channel(Parameter::Ltp8Bit, 0);
    IntensityPlayParam intensity(0, fixture, info, 3, false);
    claim(intensity, 10);
    fixture.flags = PlayFixElement::VirtualRgb;
    const std::uint16_t shownBefore = intensity.lastOutput;
    intensity.refresh(fixture);
    EXPECT_EQ(intensity.output, 10); // no curve yet
    EXPECT_EQ(intensity.lastOutput, shownBefore);

    fixture.flags = PlayFixElement::VirtualRgb | PlayFixElement::HueTables;
    intensity.refresh(fixture);
    EXPECT_EQ(intensity.lastOutput, 10);
}

TEST_F(PlayParamTest, TheChangeHookFiresOnceUntilThePlanReads)
{
    HookLog log;
    ParamChangeHook::install(&HookLog::record, &log);
    const Parameter info = channel(Parameter::Ltp8Bit, 0);
    PlayParam param(7, fixture, info, 0, false);
    ASSERT_EQ(log.calls.size(), 1u); // the new channel
    EXPECT_EQ(log.calls[0], std::make_pair(-1, 7u));
    EXPECT_TRUE(param.notified);

    LevelPlayEl& element = claim(param, 50);
    param.refresh(fixture);
    EXPECT_EQ(log.calls.size(), 1u); // not read yet
    param.notified = false;
    param.refresh(fixture);
    EXPECT_EQ(log.calls.size(), 1u); // nothing changed since
    element.value = 60;
    param.refresh(fixture);
    EXPECT_EQ(log.calls.size(), 2u);
    param.notified = false;
    param.markDirty();
    param.refresh(fixture);
    EXPECT_EQ(log.calls.size(), 3u);
    EXPECT_FALSE(param.dirty);
    param.notified = false;
    param.setFeedbackEnabled(false, fixture);
    EXPECT_EQ(log.calls.size(), 4u); // the switch itself is a change

    ParamChangeHook::clear();
    param.notified = false;
    param.markDirty();
    param.refresh(fixture);
    EXPECT_EQ(log.calls.size(), 4u);
    EXPECT_TRUE(param.dirty); // kept for the next hook
}

TEST_F(PlayParamTest, ClearingTheHookAndItsBarrierWaitForARunningCall)
{
    static std::atomic<bool> inside{false};
    static std::atomic<bool> release{false};
    auto blocking = [](std::int32_t, std::uint32_t, void*) {
        inside = true;
        for (int i = 0; i < 2000 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // Clearing removes the hook; the barrier only waits and leaves it installed.
    for (const bool clearing : {true, false}) {
        inside = false;
        release = false;
        PlaybackEngine::setChangeHook(blocking, nullptr);
        std::atomic<bool> notified{false};
        std::thread caller([&] { ParamChangeHook::notify(1, 2, notified); });
        for (int i = 0; i < 2000 && !inside; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(inside);
        std::atomic<bool> done{false};
        std::thread waiter([&] {
            if (clearing)
                PlaybackEngine::setChangeHook(nullptr, nullptr);
            else
                ParamChangeHook::barrier();
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(done) << clearing;
        release = true;
        caller.join();
        waiter.join();
        EXPECT_TRUE(done) << clearing;
        EXPECT_EQ(ParamChangeHook::isInstalled(), !clearing);
        ParamChangeHook::clear();
    }
}

class HueTableParamTest : public PlayParamTest
{
protected:
    HueTableParamTest()
    {
        auto model = std::make_shared<FixtureModel>();
        HueTable table;
        table.functionNumber = 30;
        table.whiteLevel = 77;
        table.steps.fill(0);
        table.steps[0] = 200;
        model->setHueTables({table});
        fixture.model = Archive::ConstObjectPtr<FixtureModel>(model);
        fixture.cyanParam = &cyan;
        fixture.magentaParam = &magenta;
        fixture.yellowParam = &yellow;
    }

    // One tick of the fixture element (which owns none of these parameters), then the emitter.
    void refresh(bool releaseHold = false)
    {
        fixture.refresh();
        fixture.releaseHold = releaseHold;
        red.refresh(fixture);
    }

    Parameter colour = channel(Parameter::Ltp8Bit, 0);
    PlayParam cyan{1, fixture, colour, 0, false};
    PlayParam magenta{2, fixture, colour, 0, false};
    PlayParam yellow{3, fixture, colour, 0, false};
    HueTablePlayParam red{30, fixture, colour, 0, false};
};

TEST_F(HueTableParamTest, HueModeTakesTheHueLevelOfTheMix)
{
    refresh(); // no colour: white, the desaturated level
    EXPECT_EQ(red.output, 77);
    magenta.output = yellow.output = 255; // full red
    refresh();
    EXPECT_EQ(red.output, 200);
    EXPECT_EQ(red.current, 200);
    EXPECT_FALSE(red.feedbackEnabled);
    EXPECT_TRUE(cyan.feedbackEnabled);
}

TEST_F(HueTableParamTest, RecordedValuesDriveTheChannelDirectly)
{
    LevelPlayEl& record = claim(red, 123, 255);
    record.dmxRecord = true;
    refresh();
    EXPECT_FALSE(red.useHueTable);
    EXPECT_EQ(red.output, 123);
    EXPECT_EQ(red.directValue, 123);
    EXPECT_EQ(red.lastOwner, &pb);
    EXPECT_TRUE(red.feedbackEnabled);
    EXPECT_FALSE(cyan.feedbackEnabled);
    EXPECT_FALSE(magenta.feedbackEnabled);

    // While the intensity holds its release the direct value stays.
    record.value = 5;
    refresh(true);
    EXPECT_EQ(red.output, 123);

    // An ordinary element that claims the channel returns it to the hue levels.
    red.removePlayback(pb);
    claim(red, 99);
    refresh();
    EXPECT_TRUE(red.useHueTable);
    EXPECT_EQ(red.output, 77);
    EXPECT_TRUE(cyan.feedbackEnabled);
}

TEST_F(HueTableParamTest, OnlyAFullSizeEffectElementTakesOver)
{
    claim(red, 123);
    refresh();
    EXPECT_TRUE(red.useHueTable);
    red.removePlayback(pb);
    claim(red, 123).fullFx = true;
    refresh();
    EXPECT_FALSE(red.useHueTable);
    EXPECT_EQ(red.output, 123);
}

} // namespace
