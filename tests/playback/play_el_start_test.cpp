// The delayed start that the level, transparency, sequence, frame and recording elements share:
// the same table of cases over every class.
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/sequence_play_el.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"
#include "components/lx_engine/playback/video_play_el.h"

#include "model/programming/look_sequence.h"

#include "play_element_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using PlayTest::lookAt;

constexpr std::uint32_t startFunction = 1;

// An element of one class, delayed to 50, with the way to read its start value.
struct StartingElement
{
    std::unique_ptr<PlayEl> element;
    std::function<int()> startVal;
};

// The element with the reader of its start value.
template <class E> StartingElement starting(std::unique_ptr<E> made)
{
    E* raw = made.get();
    return StartingElement{std::move(made), [raw] { return int(raw->startVal); }};
}

class PlayElStartTest : public PlayTest::PlayElementTest
{
protected:
    PlayElStartTest() { steps.append(startFunction, 0x10000); }

    Lkel lookElement(LkelType type) const
    {
        return PlayTest::effectElement(type, startFunction, 200, 1, 0, 0, 0);
    }

    // A level-kind element (its constructor takes the playback's effect timer).
    template <class E> StartingElement levelKind(LkelType type, const PlayParam& param)
    {
        auto made = std::make_unique<E>(playback, 1, &playback.fxTimer);
        made->initialise(lookElement(type), param, delayed);
        return starting(std::move(made));
    }
    // A frame-kind element without a frame array.
    template <class E> StartingElement frameKind(LkelType type, const PlayParam& param)
    {
        auto made = std::make_unique<E>(playback, 1, false, timer, nullptr);
        made->initialise(lookElement(type), param, delayed, 0, -1);
        return starting(std::move(made));
    }

    // Every class that claims or lays over the channel, each on `param`.
    std::vector<std::pair<std::string, std::function<StartingElement(const PlayParam&)>>> classes()
    {
        using Level8 = LtpPlayEl<std::uint8_t>;
        using Level16 = LtpPlayEl<std::uint16_t>;
        using Transparency8 = TransparencyLtpPlayEl<std::uint8_t>;
        return {
            {"LtpPlayEl<8>", [this](auto& p) { return levelKind<Level8>(LKEL_LEVEL, p); }},
            {"LtpPlayEl<16>", [this](auto& p) { return levelKind<Level16>(LKEL_LEVEL, p); }},
            {"TransparencyLtpPlayEl<8>",
             [this](auto& p) { return levelKind<Transparency8>(LKEL_TRANSPARENCY, p); }},
            {"SequencePlayEl",
             [this](const PlayParam& param) {
                 auto made =
                     std::make_unique<SequencePlayEl<VideoTimer>>(playback, 1, timer, steps);
                 made->initialise(lookElement(LKEL_SEQUENCE_REF), param, delayed);
                 return starting(std::move(made));
             }},
            {"VideoPlayEl", [this](auto& p) { return frameKind<VideoPlayEl>(LKEL_FRAME_REF, p); }},
            {"DmxRecordPlayEl",
             [this](auto& p) { return frameKind<DmxRecordPlayEl>(LKEL_VIDEO, p); }},
        };
    }

    const AddLookData delayed = lookAt(0, 0, 50);
    Parameter record = PlayTest::channelRecord(false);
    VideoTimer timer;
    LookSequence steps;
    PlaybackBase other{engine, 9};
};

// Before its start time an element is the parameter's delayed element, marks its playback and
// takes nothing; the first refresh after it takes the channel's value as the start value, and
// SamePlayback follows the channel's last owner. Later refreshes take no new start value.
TEST_F(PlayElStartTest, DelayedStartIsTheSameForEveryClass)
{
    for (const auto& [name, make] : classes()) {
        for (const bool ownLastOwner : {false, true}) {
            SCOPED_TRACE(name + (ownLastOwner ? " after its own playback" : " after another"));
            auto param = makeParam(startFunction, record);
            param->current = 40;
            param->lastOwner = ownLastOwner ? &playback : &other;
            playback.delayPending = false;
            StartingElement start = make(*param);
            PlayEl& element = *start.element;

            playback.position = 10;
            EXPECT_TRUE(element.refreshNormal(*param));
            EXPECT_EQ(param->delayedElement, &element);
            EXPECT_TRUE(playback.delayPending);
            EXPECT_FALSE(element.hasFlag(PlayEl::Started));
            EXPECT_EQ(param->owner, nullptr);

            param->delayedElement = nullptr;
            param->modifierCount = 0;
            playback.position = 50;
            element.refreshNormal(*param);
            EXPECT_EQ(param->delayedElement, nullptr);
            EXPECT_TRUE(element.hasFlag(PlayEl::Started));
            EXPECT_EQ(start.startVal(), 40);
            EXPECT_EQ(element.hasFlag(PlayEl::SamePlayback), ownLastOwner);

            param->current = 90;
            param->owner = nullptr;
            param->modifierCount = 0;
            playback.position = 60;
            element.refreshNormal(*param);
            EXPECT_EQ(start.startVal(), 40) << "taken once";
        }
    }
}

// An element that carries on its own playback's value does not wait for its delay.
TEST_F(PlayElStartTest, SamePlaybackStartsAtOnce)
{
    for (const auto& [name, make] : classes()) {
        SCOPED_TRACE(name);
        auto param = makeParam(startFunction, record);
        param->current = 40;
        StartingElement start = make(*param);
        start.element->setFlag(PlayEl::SamePlayback);
        playback.position = 10;
        start.element->refreshNormal(*param);
        EXPECT_EQ(param->delayedElement, nullptr);
        EXPECT_TRUE(start.element->hasFlag(PlayEl::Started));
        EXPECT_EQ(start.startVal(), 40);
    }
}

} // namespace
