#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/programming/cuelist.h"
#include "model/programming/static_scene.h"

#include "playback_look_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using LookTest::level;

// Timelines and static scenes playing real looks into play fixture elements.
class TimelineLookTest : public LookTest::LookFixture
{
protected:
    void SetUp() override
    {
        LookFixture::SetUp();
        fixture = addColourFixture();
    }
    ~TimelineLookTest() override { engine.playFixElements().clear(); }

    // Cues at the times, each an intensity level with a fade of 50.
    TimelinePlayback& timeline(const std::vector<std::pair<std::int32_t, std::uint16_t>>& cues,
                               std::uint32_t flags)
    {
        Cuelist list;
        for (const auto& [time, value] : cues) {
            Cue cue(time);
            cue.look = lookOf({level(fixture, 0, value, 50)});
            list.cues().push_back(cue);
        }
        auto& made = *engine.timelines().set(
            1, std::make_unique<TimelinePlayback>(
                   engine, Archive::ConstObjectPtr<Cuelist>(std::make_shared<Cuelist>(list))));
        made.properties.flags = flags;
        return made;
    }

    std::vector<const PlayEl*> elementsOf(const PlaybackBase& owner)
    {
        std::vector<const PlayEl*> found;
        for (const auto& e : param(fixture, 0).elements) {
            if (&e->playback == &owner)
                found.push_back(e.get());
        }
        return found;
    }

    std::uint16_t fixture = 0;
};

TEST_F(TimelineLookTest, BackwardJumpReaddsTheCuesWithFadeZero)
{
    TimelinePlayback& playback = timeline({{0, 100}, {100, 150}, {200, 250}, {300, 60}}, 0);
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    engine.tick(250);
    playback.setPosition(150);
    const auto elements = elementsOf(playback);
    ASSERT_FALSE(elements.empty());
    for (const PlayEl* e : elements)
        EXPECT_EQ(e->fadeTime, 0);
    EXPECT_TRUE(std::any_of(elements.begin(), elements.end(),
                            [](const PlayEl* e) { return endValue(e) == 150; }));
    EXPECT_FALSE(std::any_of(elements.begin(), elements.end(),
                             [](const PlayEl* e) { return endValue(e) == 250; }));
}

TEST_F(TimelineLookTest, EndOptionsKeepOrReleaseTheLastLook)
{
    // Whether the last cue's level stays on at the end, and whether the cue before it still
    // plays (HoldAtEnd does not add the last look).
    struct Case
    {
        std::uint32_t flags;
        bool lastKept;
        bool previousKept;
    };
    for (const Case& c : {Case{0, false, false}, Case{TimelinePlayback::keepAtEndFlag, true, false},
                          Case{TimelinePlayback::holdAtEndFlag, false, true}}) {
        TimelinePlayback& playback = timeline({{0, 100}, {100, 150}, {200, 250}}, c.flags);
        engine.tick(0);
        playback.start(0, PlaybackBase::ownFade);
        engine.tick(100);
        engine.tick(210);
        const auto elements = elementsOf(playback);
        const auto playing = [&elements](std::int32_t value) {
            return std::any_of(elements.begin(), elements.end(), [value](const PlayEl* e) {
                return endValue(e) == value && e->getState() == PlayEl::Normal;
            });
        };
        EXPECT_EQ(playing(250), c.lastKept) << c.flags;
        EXPECT_EQ(playing(150), c.previousKept) << c.flags;
        playback.stop();
    }
}

TEST_F(TimelineLookTest, StaticSceneLookArrivesOnTheTickAfterItsStart)
{
    Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        auto made = Archive::ObjectPtr<StaticScene>::create();
        made->setLook(lookOf({level(fixture, 0, 180, 0)}));
        sceneId = add(made);
        transaction.commit();
    }
    StaticScenePlayback& scene = *engine.staticScenes().set(
        sceneId, std::make_unique<StaticScenePlayback>(
                     engine, Archive::ConstObjectPtr<StaticScene>::find(sceneId)));
    engine.tick(500);
    scene.start(engine.getEngineTime(), true, PlaybackBase::ownFade);
    EXPECT_TRUE(elementsOf(scene).empty());
    engine.tick(506);
    const auto elements = elementsOf(scene);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(endValue(elements.front()), 180);
}

} // namespace
