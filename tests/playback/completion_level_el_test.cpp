// A mask completion's own level element against the plain level element it stands for: on twin
// channels, each under the same lower element, one takes a fixed level element and the other a
// completion element made as a mask completion makes it, and both go through the same fades,
// start delays, overrides from above (opaque and transparent) and releases. Every tick the
// channels and the two elements must agree field by field.
#include "components/lx_engine/playback/completion_level_el.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"

#include "model/programming/lkel.h"

#include "play_element_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using PlayTest::channelRecord;
using PlayTest::lookAt;

struct CompletionCase
{
    const char* name;
    bool wide;
    std::uint16_t level;
    std::int32_t start;
    std::int32_t fade;
    std::uint32_t path;
    IntensityChange change;
    std::uint32_t function;
    // The lower element's level and fade (from 0).
    std::uint16_t lowerLevel;
    std::int32_t lowerFade;
    // An element of a higher playback added at this time (-1: none), transparent or not.
    std::int32_t overrideAt;
    std::int32_t overrideFade;
    bool transparentOverride;
    // The completion's playback released at this time (-1: never) with this fade.
    std::int32_t releaseAt;
    std::int32_t releaseFade;
};

class CompletionLevelElTest : public PlayTest::PlayElementTest
{
protected:
    CompletionLevelElTest()
    {
        lower.properties.value1 = 1;
        playback.properties.value1 = 5;
        upper.properties.value1 = 9;
        engine.setFxTable(halfTable, PlayTest::shared(PlayTest::constantTable(0x8000)));
    }

    // A transparent layer's opacity: half, from a table of constant value.
    static constexpr std::uint8_t halfTable = 21;

    template <class T> const PlayEl* addFixed(PlayParam& param, const CompletionCase& c)
    {
        auto made = std::make_unique<LtpPlayEl<T>>(playback, 0xFFFFFFFF, &playback.fxTimer);
        made->initialise(param, c.level, c.start, c.fade, c.path, c.change, &fixture);
        const PlayEl* raw = made.get();
        param.addElement(std::move(made), false);
        return raw;
    }
    // As a mask completion makes it, in storage of its class's pool.
    template <class T> const PlayEl* addCompletion(PlayParam& param, const CompletionCase& c)
    {
        void* storage = CompletionLevelEl<T>::operator new(sizeof(CompletionLevelEl<T>));
        std::unique_ptr<PlayEl> made(CompletionLevelEl<T>::makeAt(
            storage, playback, param, c.level, c.start, c.fade, c.path, c.change, &fixture));
        const PlayEl* raw = made.get();
        param.addElement(std::move(made), false);
        return raw;
    }

    static void addLook(PlayParam& param, PlaybackBase& owner, std::uint16_t value,
                        const AddLookData& data, bool transparent)
    {
        const Lkel element = PlayTest::effectElement(transparent ? LKEL_TRANSPARENCY : LKEL_LEVEL,
                                                     std::uint8_t(param.functionId), value, 1,
                                                     transparent ? halfTable : 0, 0, 0);
        if (param.is16Bit()) {
            std::unique_ptr<LtpPlayEl<std::uint16_t>> made;
            if (transparent)
                made = std::make_unique<TransparencyLtpPlayEl<std::uint16_t>>(owner, 1,
                                                                              &owner.fxTimer);
            else
                made = std::make_unique<LtpPlayEl<std::uint16_t>>(owner, 1, &owner.fxTimer);
            made->initialise(element, param, data);
            param.addElement(std::move(made), false);
            return;
        }
        std::unique_ptr<LtpPlayEl<std::uint8_t>> made;
        if (transparent)
            made = std::make_unique<TransparencyLtpPlayEl<std::uint8_t>>(owner, 1, &owner.fxTimer);
        else
            made = std::make_unique<LtpPlayEl<std::uint8_t>>(owner, 1, &owner.fxTimer);
        made->initialise(element, param, data);
        param.addElement(std::move(made), false);
    }

    template <class T> void run(const CompletionCase& c)
    {
        const Parameter record = channelRecord(c.wide, 0, 3);
        const auto plain = makeParam(c.function, record);
        const auto completed = makeParam(c.function, record);
        for (PlayParam* param : {plain.get(), completed.get()})
            addLook(*param, lower, c.lowerLevel, lookAt(0, c.lowerFade), false);
        const PlayEl* level = nullptr;
        const PlayEl* completion = nullptr;
        bool added = false;
        for (std::int32_t t = 0; t <= 500; t += 5) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(t));
            if (!added && t >= c.start - 20) {
                playback.position = t;
                level = addFixed<T>(*plain, c);
                completion = addCompletion<T>(*completed, c);
                added = true;
            }
            if (t == c.overrideAt)
                for (PlayParam* param : {plain.get(), completed.get()})
                    addLook(*param, upper, 77, lookAt(t, c.overrideFade), c.transparentOverride);
            if (t == c.releaseAt)
                for (PlayParam* param : {plain.get(), completed.get()})
                    param->releasePlayback(playback, t, c.releaseFade);
            lower.position = playback.position = upper.position = t;
            plain->refresh(fixture);
            completed->refresh(fixture);
            ASSERT_EQ(plain->output, completed->output);
            ASSERT_EQ(plain->level, completed->level);
            ASSERT_EQ(plain->current, completed->current);
            ASSERT_EQ(plain->fxSum, completed->fxSum);
            ASSERT_EQ(plain->owner, completed->owner);
            ASSERT_EQ(plain->modifierCount, completed->modifierCount);
            ASSERT_EQ(plain->ownerElement == level, completed->ownerElement == completion);
            ASSERT_EQ(plain->delayedElement == level, completed->delayedElement == completion);
            ASSERT_EQ(plain->elements.size(), completed->elements.size());
            const auto holds = [](const PlayParam& param, const PlayEl* element) {
                for (const auto& e : param.elements)
                    if (e.get() == element)
                        return true;
                return false;
            };
            ASSERT_EQ(holds(*plain, level), holds(*completed, completion));
            if (!holds(*completed, completion))
                continue;
            ASSERT_EQ(level->pathAndState, completion->pathAndState);
            ASSERT_EQ(level->flags, completion->flags);
            ASSERT_EQ(level->startTime, completion->startTime);
            ASSERT_EQ(level->fadeTime, completion->fadeTime);
            ASSERT_EQ(level->elementKey, completion->elementKey);
            ASSERT_EQ(level->lookInstance, completion->lookInstance);
            const auto& l = static_cast<const LtpPlayEl<T>&>(*level);
            const auto& m = static_cast<const CompletionLevelEl<T>&>(*completion);
            ASSERT_EQ(l.endVal, m.endVal);
            ASSERT_EQ(l.startVal, m.startVal);
        }
        EXPECT_TRUE(added);
    }

    PlaybackBase lower{engine, 2};
    PlaybackBase upper{engine, 3};
};

TEST_F(CompletionLevelElTest, StepsAsThePlainLevelElementItStandsFor)
{
    using C = IntensityChange;
    const CompletionCase cases[] = {
        {"fade in over a fading element", false, 0, 20, 100, 0, C::LevelToLevel, 7, 200, 60, -1, 0,
         false, -1, 0},
        {"snap", false, 40, 20, 0, 0, C::LevelToLevel, 7, 200, 0, -1, 0, false, -1, 0},
        {"delayed start", false, 0, 100, 80, 0, C::LevelToLevel, 7, 150, 0, -1, 0, false, -1, 0},
        {"own path", false, 90, 20, 100, 5, C::LevelToLevel, 7, 10, 0, -1, 0, false, -1, 0},
        {"path of a function", false, 90, 20, 100, 9, C::LevelToLevel, 7, 10, 0, -1, 0, false, -1,
         0},
        {"colour path of a function", false, 90, 20, 100, 12, C::LevelToLevel, 3, 10, 0, -1, 0,
         false, -1, 0},
        {"refused fade", false, 90, 20, -40, 0, C::LevelToLevel, 7, 10, 0, -1, 0, false, -1, 0},
        {"colour level to level", false, 30, 20, 100, 0, C::LevelToLevel, 1, 180, 0, -1, 0, false,
         -1, 0},
        {"intensity up from dark", false, 200, 20, 100, 0, C::UpFromDark, 0, 0, 0, -1, 0, false, -1,
         0},
        {"colour down to dark", false, 0, 20, 100, 0, C::DownToDark, 2, 180, 0, -1, 0, false, -1,
         0},
        {"colour up from dark", false, 255, 20, 60, 0, C::UpFromDark, 4, 30, 0, -1, 0, false, -1,
         0},
        {"overridden while fading", false, 0, 20, 200, 0, C::LevelToLevel, 7, 200, 0, 100, 100,
         false, -1, 0},
        {"overridden once in", false, 0, 20, 50, 0, C::LevelToLevel, 7, 200, 0, 200, 0, false, -1,
         0},
        {"under a transparent layer", false, 0, 20, 100, 0, C::LevelToLevel, 7, 200, 0, 60, 100,
         true, -1, 0},
        {"released once in", false, 0, 20, 50, 0, C::LevelToLevel, 7, 200, 0, -1, 0, false, 200,
         100},
        {"released while fading", false, 0, 20, 200, 0, C::LevelToLevel, 7, 200, 50, -1, 0, false,
         100, 100},
        {"released at once", false, 0, 20, 50, 0, C::LevelToLevel, 7, 200, 0, -1, 0, false, 200, 0},
        {"released before its start", false, 0, 300, 50, 0, C::LevelToLevel, 7, 200, 0, -1, 0,
         false, 285, 100},
        {"released while overridden", false, 0, 20, 50, 0, C::LevelToLevel, 7, 200, 0, 100, 0,
         false, 200, 100},
        {"wide fade in", true, 0x1234, 20, 100, 0, C::LevelToLevel, 7, 0xF000, 60, -1, 0, false, -1,
         0},
        {"wide released", true, 0, 20, 50, 0, C::LevelToLevel, 7, 0x8000, 0, 150, 100, true, 250,
         100},
    };
    for (const CompletionCase& c : cases) {
        if (c.wide)
            run<std::uint16_t>(c);
        else
            run<std::uint8_t>(c);
    }
}

} // namespace
