#include "components/lx_engine/playback/abstract_text_generator.h"
#include "components/lx_engine/playback/flicker_ltp_play_el.h"
#include "components/lx_engine/playback/text_ltp_play_el.h"
#include "components/lx_engine/playback/text_transparency_ltp_play_el.h"
#include "components/lx_engine/playback/timeline_playback.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"

#include "model/programming/lkel.h"

#include "play_element_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using PlayTest::channelRecord;
using PlayTest::constantTable;
using PlayTest::lookAt;
using PlayTest::shared;

// Answers a fixed coverage and records the arguments of every sample.
class FixedTextGenerator : public AbstractTextGenerator
{
public:
    struct Call
    {
        std::int32_t timelineId;
        std::uint16_t elementId;
        std::int32_t phase;
        std::uint8_t passes;
        std::uint16_t x;
        std::uint16_t y;
    };
    std::uint32_t sample(std::int32_t timelineId, std::uint16_t elementId, std::int32_t phase,
                         std::uint8_t passes, std::uint16_t x, std::uint16_t y) const override
    {
        calls.push_back({timelineId, elementId, phase, passes, x, y});
        return coverage;
    }
    std::uint32_t coverage = 0;
    mutable std::vector<Call> calls;
};

class NoCueTimeline : public TimelinePlayback
{
public:
    using TimelinePlayback::TimelinePlayback;
    void start(std::int64_t, std::int32_t) override {}
};

Lkel lookElement(LkelType type, std::uint16_t value, std::uint8_t fxTable = 0,
                 std::uint8_t fxSize = 0, std::uint8_t fxFlags = 0)
{
    return PlayTest::effectElement(type, 7, value, 1, fxTable, fxSize, fxFlags);
}

class LtpVariantsTest : public PlayTest::PlayElementTest
{
protected:
    static constexpr std::uint8_t fullTable = 20;
    static constexpr std::uint8_t halfTable = 21;

    LtpVariantsTest()
    {
        engine.setFxTable(fullTable, shared(constantTable(0x10000)));
        engine.setFxTable(halfTable, shared(constantTable(0x8000)));
        engine.setTextGenerator(&text);
        playback.properties.value1 = 5;
    }

    template <class E>
    E* add(PlayParam& param, PlaybackBase& owner, const Lkel& element, const AddLookData& data)
    {
        auto made = std::make_unique<E>(owner, 1, &owner.fxTimer);
        made->initialise(element, param, data);
        E* raw = made.get();
        param.addElement(std::move(made), false);
        return raw;
    }

    void refreshAt(PlayParam& param, std::int32_t position)
    {
        playback.position = position;
        lower.position = position;
        param.refresh(fixture);
    }

    FixedTextGenerator text;
    Parameter record8 = channelRecord(false, 40);
    Parameter record16 = channelRecord(true);
    PlaybackBase lower{engine, 2};
};

using Transparency8 = TransparencyLtpPlayEl<std::uint8_t>;

// Directly above the channel's default, a layer shows its own value, not a blend.
TEST_F(LtpVariantsTest, LayerAboveTheDefaultShowsItsOwnValue)
{
    const auto param = makeParam(7, record8);
    auto* layer = add<Transparency8>(
        *param, playback, lookElement(LKEL_TRANSPARENCY, 200, halfTable), lookAt(0, 100));
    EXPECT_TRUE(layer->isTransparent());
    refreshAt(*param, 10);
    EXPECT_EQ(param->level, 200);
    EXPECT_EQ(param->current, 40);
    EXPECT_EQ(param->lastOwner, nullptr);
}

// Over an opaque element the layer blends by its opacity: fade progress times the FX fraction.
TEST_F(LtpVariantsTest, LayerBlendsOverTheElementBelow)
{
    const auto param = makeParam(7, record8);
    add<LtpPlayEl<std::uint8_t>>(*param, lower, lookElement(LKEL_LEVEL, 100), lookAt(0, 0));
    auto* layer = add<Transparency8>(*param, playback,
                                     lookElement(LKEL_TRANSPARENCY, 200, halfTable), lookAt(0, 0));
    refreshAt(*param, 10);
    EXPECT_EQ(param->level, 150);
    EXPECT_EQ(param->current, 100);
    EXPECT_EQ(layer->getReleaseVal(), 200);
    // Mirrored, the FX fraction is taken from the other side: a quarter table gives 3/4.
    engine.setFxTable(22, shared(constantTable(0x4000)));
    const auto other = makeParam(7, record8);
    add<LtpPlayEl<std::uint8_t>>(*other, lower, lookElement(LKEL_LEVEL, 100), lookAt(0, 0));
    add<Transparency8>(*other, playback, lookElement(LKEL_TRANSPARENCY, 200, 22, 0, 0x01),
                       lookAt(0, 0));
    refreshAt(*other, 10);
    EXPECT_EQ(other->level, 175);
    // Without an FX table the layer has no opacity over an element.
    const auto clear = makeParam(7, record8);
    add<LtpPlayEl<std::uint8_t>>(*clear, lower, lookElement(LKEL_LEVEL, 100), lookAt(0, 0));
    add<Transparency8>(*clear, playback, lookElement(LKEL_TRANSPARENCY, 200), lookAt(0, 0));
    refreshAt(*clear, 10);
    EXPECT_EQ(clear->level, 100);
}

// A released layer with nothing below it fades out against the channel's default value.
TEST_F(LtpVariantsTest, ReleasedLayerFadesOutAgainstTheDefault)
{
    const auto param = makeParam(7, record8);
    auto* layer = add<Transparency8>(*param, playback,
                                     lookElement(LKEL_TRANSPARENCY, 200, fullTable), lookAt(0, 0));
    expectReleaseFade(*param, *layer, 200, 40);
}

// A layer that starts over an element of its own playback and key fades that one out.
TEST_F(LtpVariantsTest, StartingLayerReleasesWhatItReplaces)
{
    const auto param = makeParam(7, record8);
    auto* old =
        add<LtpPlayEl<std::uint8_t>>(*param, playback, lookElement(LKEL_LEVEL, 100), lookAt(0, 0));
    refreshAt(*param, 10);
    add<Transparency8>(*param, playback, lookElement(LKEL_TRANSPARENCY, 200, fullTable),
                       lookAt(20, 50));
    refreshAt(*param, 20);
    EXPECT_EQ(old->getState(), PlayEl::Releasing);
    EXPECT_EQ(old->startTime, 20);
    EXPECT_EQ(old->fadeTime, 50);
}

// The text target wraps within the channel's width; mirrored, the text is taken off the base.
TEST_F(LtpVariantsTest, TextTargetWrapsWithinTheChannel)
{
    text.coverage = 0x8000;
    const auto param = makeParam(7, record8);
    auto* element = add<TextLtpPlayEl<std::uint8_t>>(
        *param, playback, lookElement(LKEL_TEXT, 250, 0, 20), lookAt(0, 0));
    EXPECT_TRUE(element->hasFlag(PlayEl::DynamicTarget));
    EXPECT_EQ(element->textBase, 250);
    EXPECT_EQ(element->textSize, 20);
    EXPECT_EQ(element->fxSize, 0);
    refreshAt(*param, 0);
    EXPECT_EQ(element->endVal, 4);
    EXPECT_EQ(param->output, 4);
    const auto mirrored = makeParam(7, record8);
    auto* below = add<TextLtpPlayEl<std::uint8_t>>(
        *mirrored, playback, lookElement(LKEL_TEXT, 5, 0, 20, 0x01), lookAt(0, 0));
    refreshAt(*mirrored, 0);
    EXPECT_EQ(below->endVal, 251);
    const auto wide = makeParam(7, record16);
    auto* sixteen = add<TextLtpPlayEl<std::uint16_t>>(
        *wide, playback, lookElement(LKEL_TEXT, 0xFFF0, 0, 20), lookAt(0, 0));
    EXPECT_EQ(sixteen->textSize, 20 * 257);
    refreshAt(*wide, 0);
    EXPECT_EQ(sixteen->endVal, std::uint16_t(0xFFF0 + 2570));
}

// The sample names the playback's timeline, the text element and the pixel of the element.
TEST_F(LtpVariantsTest, TextSampleArgumentsComeFromTheLookElement)
{
    text.coverage = 0x4000;
    NoCueTimeline timeline(engine, 321);
    timeline.position = 0;
    const auto param = makeParam(7, record8);
    Lkel element = lookElement(LKEL_TEXT_TRANSPARENCY, 200, 0, 0, 0x01);
    // Flag bits 5-7 stay, bits 8-12 move to bits 0-4: element id 0xA0 | 0x13.
    element.setFxNshots(5);
    element.setFxMode(0x13);
    element.setTextWords(17, 9);
    auto* layer =
        add<TextTransparencyLtpPlayEl<std::uint8_t>>(*param, timeline, element, lookAt(0, 0));
    EXPECT_EQ(layer->fxTable, 0);
    EXPECT_EQ(layer->textElementId, 0xB3u);
    EXPECT_EQ(layer->textX, 17);
    EXPECT_EQ(layer->textY, 9);
    // Mirrored coverage: the text is the transparent part.
    EXPECT_EQ(layer->calculateFxFrac(0x1234), 0xC000);
    ASSERT_FALSE(text.calls.empty());
    EXPECT_EQ(text.calls.back().timelineId, 321);
    EXPECT_EQ(text.calls.back().elementId, 0xB3);
    EXPECT_EQ(text.calls.back().phase, 0x1234);
    EXPECT_EQ(text.calls.back().x, 17);
    EXPECT_EQ(text.calls.back().y, 9);
    TextTransparencyLtpPlayEl<std::uint8_t> plain(playback, 1, &playback.fxTimer);
    plain.initialise(element, *param, lookAt(0, 0));
    plain.calculateFxFrac(0);
    EXPECT_EQ(text.calls.back().timelineId, -1);
    engine.setTextGenerator(nullptr);
    EXPECT_EQ(plain.calculateFxFrac(0), 0x10000);
}

// The flicker adds nothing to the intensity and publishes at most 255 as a fraction of 255.
TEST_F(LtpVariantsTest, FlickerPublishesItsAmountAndAddsNothing)
{
    engine.setFxTable(FlickerLtpPlayEl<std::uint8_t>::noiseTable, shared(constantTable(0x10000)));
    Parameter intensity = channelRecord(false);
    const auto param = makeParam(0, intensity);
    Lkel element = lookElement(LKEL_FLICKER, 180);
    element.setParamIndex(0);
    element.setData(0x28'1E'14'0A);
    auto* flicker = add<FlickerLtpPlayEl<std::uint8_t>>(*param, playback, element, lookAt(0, 0));
    EXPECT_EQ(flicker->fxSize, 255);
    EXPECT_EQ(flicker->amp[0], 10);
    EXPECT_EQ(flicker->amp[3], 40);
    refreshAt(*param, 0);
    EXPECT_EQ(param->fxSum, 0);
    EXPECT_EQ(param->output, 180);
    EXPECT_EQ(flicker->flickerResult, 100 * 65536 / 255);
    element.setData(0xFF'FF'FF'FF);
    const auto loud = makeParam(0, intensity);
    auto* limited = add<FlickerLtpPlayEl<std::uint8_t>>(*loud, playback, element, lookAt(0, 0));
    refreshAt(*loud, 0);
    EXPECT_EQ(limited->flickerResult, 0x10000);
}

// The phases are spread over the style nibble and the effect word.
TEST_F(LtpVariantsTest, FlickerPhasesComeFromTheStyleAndFlagBits)
{
    Lkel element = lookElement(LKEL_FLICKER, 0x80);
    element.setFxStyle(0x9);
    element.setFxNshots(0x5);
    element.setFxMode(0x16);
    element.setFxSizeLow(0xC);
    const auto param = makeParam(0, record16);
    FlickerLtpPlayEl<std::uint16_t> flicker(playback, 1, &playback.fxTimer);
    flicker.initialise(element, *param, lookAt(0, 0));
    // Flag word bits 5-12: 0xB5 (shots 5, mode 0x16); bits 16-19: 0xC.
    EXPECT_EQ(flicker.phase[0], 0x59);
    EXPECT_EQ(flicker.phase[1], 0xB5);
    EXPECT_EQ(flicker.phase[2], 0xCB);
    EXPECT_EQ(flicker.phase[3], 0x9C);
    EXPECT_EQ(flicker.endVal, 0x8000);
    EXPECT_EQ(flicker.fxSize, 255);
}

// Every element class and width takes its objects from a pool of its own.
template <class E> bool comesFromItsPool(PlaybackBase& playback)
{
    const auto element = std::make_unique<E>(playback, 1, &playback.fxTimer);
    return PlayElPool::poolOf<E>().is_from(element.get());
}

TEST_F(LtpVariantsTest, EveryClassAndWidthHasItsPool)
{
    EXPECT_TRUE(comesFromItsPool<LtpPlayEl<std::uint8_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<LtpPlayEl<std::uint16_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<TransparencyLtpPlayEl<std::uint8_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<TransparencyLtpPlayEl<std::uint16_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<TextTransparencyLtpPlayEl<std::uint8_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<TextTransparencyLtpPlayEl<std::uint16_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<TextLtpPlayEl<std::uint8_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<TextLtpPlayEl<std::uint16_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<FlickerLtpPlayEl<std::uint8_t>>(playback));
    EXPECT_TRUE(comesFromItsPool<FlickerLtpPlayEl<std::uint16_t>>(playback));
    EXPECT_FALSE(PlayElPool::poolOf<LtpPlayEl<std::uint8_t>>().is_from(&playback));
}

} // namespace
