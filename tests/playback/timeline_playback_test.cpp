#include "components/lx_engine/playback/abstract_trigger_manager.h"
#include "components/lx_engine/playback/override_playback.h"
#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/programming/cuelist.h"
#include "model/programming/lkel.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include "support/array_table_database.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const Archive::ArrayDefinition* playbackArrays()
{
    static const Archive::ArrayDefinition definitions[] = {
        {6, 0xBFFFFFFFu, QStringLiteral("static_scene"), 500},
        {14, 0xBFFFFFFFu, QStringLiteral("timeline"), 500},
        {15, 0xBFFFFFFFu, QStringLiteral("cuelist"), 500},
        {-1, 0, QString(), 0}};
    return definitions;
}

// The trigger events of the playbacks, as short texts in order.
class EventLog : public AbstractTriggerManager
{
public:
    void processEvents(bool) override {}
    void notifyStartup() override {}
    void notifyTimelineStarted(int timeline, int lateness, std::uint8_t loop) override
    {
        add("started", timeline, lateness, loop);
    }
    void notifyTimelineReleased(int timeline, int lateness, std::uint8_t loop) override
    {
        add("released", timeline, lateness, loop);
    }
    void notifyTimelineFlag(int timeline, std::int16_t flag, std::int64_t time) override
    {
        add("flag", timeline, flag, time);
    }
    void notifyTimelineEnded(int timeline, int lateness) override
    {
        add("ended", timeline, lateness, 0);
    }
    void notifySceneStarted(int scene, int lateness) override
    {
        add("scene started", scene, lateness, 0);
    }
    void notifySceneReleased(int scene, int lateness) override
    {
        add("scene released", scene, lateness, 0);
    }
    void onTimelinePausedChanged(int) override {}
    void forwardDaliOutput(const DaliMacro&) override { events.push_back("dali"); }
    TimecodePosition timecodePosition(int) const override { return timecode; }
    std::uint8_t timecodeState(int) const override { return timecodeStateByte; }
    std::uint8_t audioLevel(int, int, int, bool) const override { return level; }

    bool has(const std::string& event) const
    {
        for (const std::string& e : events) {
            if (e == event)
                return true;
        }
        return false;
    }

    std::vector<std::string> events;
    TimecodePosition timecode;
    std::uint8_t timecodeStateByte = 0;
    std::uint8_t level = 0;

private:
    void add(const char* what, int id, std::int64_t a, std::int64_t b)
    {
        events.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(a) +
                         " " + std::to_string(b));
    }
};

// A look of one level element with a fade time.
Look levelLook(std::int32_t fade = 50)
{
    Look look;
    Lkel element;
    element.setElementId(0);
    element.setValue(0x8000);
    look.lkels.push_back(element);
    look.setFadeTime(fade);
    return look;
}

struct CueDef
{
    std::int32_t time;
    std::vector<CueMacro> macros = {};
};

class TimelinePlaybackTest : public ArrayTableDatabaseTest
{
protected:
    static constexpr std::int32_t timelineId = 4;
    static constexpr std::int32_t sceneId = 3;

    TimelinePlaybackTest() : ArrayTableDatabaseTest(playbackArrays(), QStringLiteral("timelines"))
    {
    }

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        engine.setTriggerManager(&triggers);
    }

    // A cue list and its timeline with the option flags; the playback in the engine's table.
    TimelinePlayback&
    addTimeline(const std::vector<CueDef>& cues, std::uint32_t flags, std::uint8_t source = 0,
                const std::vector<std::pair<std::int32_t, std::uint32_t>>& timelineFlags = {},
                std::int32_t id = timelineId)
    {
        {
            Archive::EditTransaction transaction(dbId);
            auto list = Archive::ObjectPtr<Cuelist>::create();
            for (const CueDef& def : cues) {
                Cue cue(def.time);
                cue.look = levelLook();
                cue.macros = def.macros;
                list->cues().push_back(cue);
            }
            Archive::ObjectId listId = id;
            Archive::addObject(15, listId, list, dbId);
            auto timeline = Archive::ObjectPtr<Timeline>::create();
            timeline->options().flags = flags;
            timeline->options().timecodeSource = source;
            timeline->setScopeWord(2);
            timeline->setLength(86400000);
            TimelineBuilder::Operations ops;
            for (const auto& [ms, id] : timelineFlags)
                timeline->addFlag(ms, id, ops);
            Archive::ObjectId timelineObjectId = id;
            Archive::addObject(14, timelineObjectId, timeline, dbId);
            transaction.commit();
        }
        return *engine.timelines().set(id, std::make_unique<TimelinePlayback>(
                                               engine, Archive::ConstObjectPtr<Cuelist>::find(id)));
    }

    StaticScenePlayback& addScene(std::int16_t priority)
    {
        {
            Archive::EditTransaction transaction(dbId);
            auto scene = Archive::ObjectPtr<StaticScene>::create();
            scene->setLook(levelLook());
            scene->setThirdNumber(priority);
            Archive::ObjectId id = sceneId;
            Archive::addObject(6, id, scene, dbId);
            transaction.commit();
        }
        return *engine.staticScenes().set(
            sceneId, std::make_unique<StaticScenePlayback>(
                         engine, Archive::ConstObjectPtr<StaticScene>::find(sceneId)));
    }

    void setVariant(std::int32_t variant)
    {
        PlaybackCommand command(PlaybackCommand::SetSharedTimeBaseVariant);
        command.setHalves(variant, 0);
        engine.processCommand(command);
    }

    // Three cues at 0, 100 and 200, the last with a flag macro 9.
    TimelinePlayback& threeCues(std::uint32_t flags, std::int32_t id = timelineId)
    {
        return addTimeline({{0}, {100}, {200, {CueMacro(2, 9)}}}, flags, 0, {}, id);
    }

    PlaybackEngine engine;
    EventLog triggers;
};

TEST_F(TimelinePlaybackTest, ConstructionTakesTheTimelineAndTheCues)
{
    TimelinePlayback& playback = addTimeline({{0}, {150}, {420}}, TimelinePlayback::loopFlag);
    EXPECT_EQ(playback.id, timelineId);
    EXPECT_EQ(playback.length, 420);
    EXPECT_EQ(playback.group, 2);
    EXPECT_EQ(playback.properties.flags, TimelinePlayback::loopFlag);
    EXPECT_EQ(playback.cueIndex, -1);
    EXPECT_EQ(playback.pendingFade, PlaybackBase::ownFade);

    // Without its timeline: group -1 and default properties.
    const TimelinePlayback bare(engine, Archive::ConstObjectPtr<Cuelist>());
    EXPECT_EQ(bare.group, -1);
    EXPECT_EQ(bare.length, 0);
    EXPECT_EQ(bare.properties.audioBand, 2);
    EXPECT_EQ(bare.properties.audioChannel, 0);
}

TEST_F(TimelinePlaybackTest, CuesStartInTimeOrderWithTheirMacros)
{
    TimelinePlayback& playback = threeCues(0);
    engine.tick(1000);
    playback.start(1000, PlaybackBase::ownFade);
    EXPECT_EQ(playback.cueIndex, 0);
    EXPECT_EQ(playback.lookCounter, 1);
    EXPECT_TRUE(playback.active);
    EXPECT_EQ(triggers.events, std::vector<std::string>{"started 4 0 0"});

    engine.tick(1150);
    EXPECT_EQ(playback.cueIndex, 1);
    EXPECT_EQ(playback.lookCounter, 2);

    // Past the end: the last cue, its flag, the release and the end, all 10 late.
    engine.tick(1210);
    EXPECT_EQ(playback.lookCounter, 3);
    EXPECT_EQ(playback.cueIndex, -1);
    EXPECT_FALSE(playback.active);
    EXPECT_FALSE(playback.cueRunning);
    EXPECT_EQ(triggers.events, (std::vector<std::string>{"started 4 0 0", "flag 4 9 1200",
                                                         "released 4 10 0", "ended 4 10 0"}));
}

TEST_F(TimelinePlaybackTest, LoopRestartsAtThePositionLessTheOvershoot)
{
    TimelinePlayback& playback = threeCues(TimelinePlayback::loopFlag);
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    engine.tick(230);
    EXPECT_TRUE(playback.active);
    EXPECT_TRUE(playback.cueRunning);
    EXPECT_EQ(playback.cueOffset, 200);
    EXPECT_EQ(playback.position, 230);
    EXPECT_EQ(playback.cuePosition, 30);
    EXPECT_EQ(playback.cueIndex, 0);
    EXPECT_TRUE(triggers.has("started 4 30 1")) << triggers.events.back();
    EXPECT_TRUE(triggers.has("released 4 30 1"));
    EXPECT_TRUE(triggers.has("ended 4 30 0"));

    // The second round walks the cues again.
    engine.tick(340);
    EXPECT_EQ(playback.cueIndex, 1);
}

TEST_F(TimelinePlaybackTest, LoopOfCuesAllAtTheStartEnds)
{
    TimelinePlayback& playback = addTimeline({{0}, {0}}, TimelinePlayback::loopFlag);
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    engine.tick(50);
    EXPECT_FALSE(playback.cueRunning);
    EXPECT_FALSE(playback.active);
    EXPECT_FALSE(triggers.has("started 4 0 1"));
}

TEST_F(TimelinePlaybackTest, EndFlagsTable)
{
    struct Case
    {
        std::uint32_t flags;
        std::uint16_t looksAdded;
        bool activeAfter;
        bool released;
    };
    std::int32_t id = 10;
    for (const Case& c : {Case{0, 3, false, true},
                          // Only the last cue's macros run; nothing is released.
                          Case{TimelinePlayback::holdAtEndFlag, 2, true, false},
                          // The last look is added and kept.
                          Case{TimelinePlayback::keepAtEndFlag, 3, true, false}}) {
        PlaybackEngine own;
        own.setTriggerManager(&triggers);
        triggers.events.clear();
        ++id;
        threeCues(c.flags, id);
        engine.timelines().remove(id);
        TimelinePlayback playback(own, Archive::ConstObjectPtr<Cuelist>::find(id));
        const std::string n = std::to_string(id);
        own.tick(0);
        playback.start(0, PlaybackBase::ownFade);
        own.tick(100);
        playback.refresh();
        own.tick(260);
        playback.refresh();
        EXPECT_EQ(playback.lookCounter, c.looksAdded) << c.flags;
        EXPECT_EQ(playback.active, c.activeAfter) << c.flags;
        EXPECT_FALSE(playback.cueRunning) << c.flags;
        EXPECT_EQ(triggers.has("released " + n + " 60 0"), c.released) << c.flags;
        EXPECT_TRUE(triggers.has("flag " + n + " 9 200")) << c.flags;
        EXPECT_TRUE(triggers.has("ended " + n + " 60 0")) << c.flags;
        // A later update changes nothing.
        own.tick(400);
        playback.refresh();
        EXPECT_EQ(playback.lookCounter, c.looksAdded) << c.flags;
    }
}

TEST_F(TimelinePlaybackTest, OneCueTimelineKeptAtItsEnd)
{
    TimelinePlayback& playback = addTimeline({{0}}, TimelinePlayback::keepAtEndFlag);
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    EXPECT_EQ(playback.lookCounter, 1);
    EXPECT_TRUE(playback.active);
    EXPECT_FALSE(triggers.has("released 4 0 0"));
}

TEST_F(TimelinePlaybackTest, BackwardJumpReaddsTheCuesUpToTheTarget)
{
    TimelinePlayback& playback = addTimeline({{0}, {100}, {200}, {300}}, 0);
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    engine.tick(250);
    ASSERT_EQ(playback.cueIndex, 2);
    ASSERT_EQ(playback.lookCounter, 3);

    playback.setPosition(150);
    EXPECT_EQ(playback.position, 150);
    EXPECT_EQ(playback.cueIndex, 1);
    EXPECT_EQ(playback.lookCounter, 5);
    EXPECT_TRUE(playback.active);
    EXPECT_TRUE(playback.cueRunning);

    // Forward from there, in step with the clock.
    engine.tick(310);
    EXPECT_EQ(playback.position, 210);
    EXPECT_EQ(playback.cueIndex, 2);
}

TEST_F(TimelinePlaybackTest, JumpBeforeTheFirstCueReleases)
{
    TimelinePlayback& playback = addTimeline({{100}, {200}, {300}}, 0);
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    engine.tick(150);
    ASSERT_EQ(playback.cueIndex, 0);
    playback.setPosition(50);
    EXPECT_EQ(playback.cueIndex, -1);
    EXPECT_FALSE(playback.cueRunning);
    EXPECT_EQ(playback.lookCounter, 1);
}

TEST_F(TimelinePlaybackTest, StartFadeCarriesOverToTheNextCue)
{
    // Gap 100, fade 250: 150 left, at least the next look's 50.
    TimelinePlayback& playback = addTimeline({{0}, {100}, {1000}}, 0);
    engine.tick(0);
    playback.start(0, 250);
    EXPECT_EQ(playback.pendingFade, 150);
    engine.tick(100);
    // Gap 900 is longer than the rest.
    EXPECT_EQ(playback.pendingFade, PlaybackBase::ownFade);
}

TEST_F(TimelinePlaybackTest, TimeOfDayOverMidnightReturnsToTheNormalRate)
{
    TimelinePlayback& playback = addTimeline({{0}, {100000000 / 10}}, 0, 1);
    engine.tick(8639900);
    playback.start(8639900, PlaybackBase::ownFade);
    playback.rate = 0x8000;
    playback.positionOffset = 77;
    engine.tick(8639950);
    EXPECT_EQ(playback.rate, 0x8000);
    engine.tick(8640100);
    EXPECT_EQ(playback.time, 100);
    EXPECT_EQ(playback.rate, 0x10000);
    EXPECT_EQ(playback.positionOffset, 0);
}

TEST_F(TimelinePlaybackTest, AudioLevelGivesThePosition)
{
    setVariant(1);
    TimelinePlayback& playback = addTimeline({{0}, {1001}}, 0, 200);
    triggers.level = 255;
    engine.tick(500);
    playback.start(500, PlaybackBase::ownFade);
    engine.tick(560);
    EXPECT_EQ(playback.position, 1000);
    EXPECT_EQ(playback.cueIndex, 0);
    triggers.level = 128;
    engine.tick(620);
    // (1000 x 128 x 257 << 16 + 0x80000000) >> 32 = 501.9 rounded.
    EXPECT_EQ(playback.position, 502);

    // A release lets the audio go: the playback runs on from where it was.
    playback.release(playback.position, 0, 0, false, true);
    EXPECT_TRUE(playback.sourceDetached);
}

TEST_F(TimelinePlaybackTest, ReleasedTimecodeStaysLockedUnlessDetached)
{
    setVariant(1);
    std::int32_t id = 10;
    for (const auto& [flags, detached] :
         {std::pair<std::uint32_t, bool>{0, false}, {TimelinePlayback::detachTimecodeFlag, true}}) {
        TimelinePlayback& playback = addTimeline({{0}, {10000}}, flags, 100, {}, ++id);
        triggers.timecodeStateByte = 1;
        triggers.timecode.seconds = 3;
        triggers.timecode.frameRate = 25;
        engine.tick(100);
        playback.start(100, PlaybackBase::ownFade);
        engine.tick(160);
        EXPECT_EQ(playback.position, 300);
        playback.releaseAt(engine.getEngineTime(), 0);
        EXPECT_EQ(playback.sourceDetached, detached) << flags;
    }
}

TEST_F(TimelinePlaybackTest, RateSyncComputesTheRateIn64Bits)
{
    // From flag 5 at 0 to the target 0xFFFF at 8,000,000 ms: 800,000 centisecs in the 400,000
    // left, so twice the speed. (pt - p0) x 0x10000 does not fit in 32 bits.
    TimelinePlayback& playback =
        addTimeline({{0, {CueMacro(6, 5)}}, {900000}}, 0, 0, {{0, 5}, {8000000, 0xFFFF}});
    engine.tick(400000);
    playback.start(400000, PlaybackBase::ownFade);
    EXPECT_EQ(playback.rate, 0x20000);
    engine.tick(400100);
    EXPECT_EQ(playback.position, 200);
}

TEST_F(TimelinePlaybackTest, DisplayAndFractionPositions)
{
    TimelinePlayback& playback = addTimeline({{0}, {400}}, 0);
    EXPECT_EQ(playback.displayPosition(), 0);
    // The timeline's own end lies past the last cue.
    playback.timelineEnd = 1000;
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    playback.setPositionFraction(0x8000);
    EXPECT_EQ(playback.cuePosition, 200);
    EXPECT_EQ(playback.displayPosition(), 200);
    EXPECT_EQ(playback.limitJump(-500), -200);
    EXPECT_EQ(playback.limitJump(500), 500);
}

TEST_F(TimelinePlaybackTest, PauseHoldsThePositionAndResumeGoesOnFromIt)
{
    TimelinePlayback& playback = addTimeline({{0}, {150}, {400}}, 0);
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    engine.tick(100);
    playback.setPaused(true);
    engine.tick(200);
    EXPECT_EQ(playback.position, 100);
    EXPECT_EQ(playback.cueIndex, 0);
    playback.setPaused(false);
    engine.tick(300);
    EXPECT_EQ(playback.position, 200);
    EXPECT_EQ(playback.cueIndex, 1);
}

TEST_F(TimelinePlaybackTest, NewCuesReplaceTheOldAndWalkAgain)
{
    TimelinePlayback& playback = addTimeline({{0}, {150}, {400}}, 0);
    engine.tick(0);
    playback.start(0, PlaybackBase::ownFade);
    engine.tick(200);
    ASSERT_EQ(playback.cueIndex, 1);

    Cuelist other;
    other.cues().push_back(Cue(0));
    other.cues().push_back(Cue(900));
    playback.setCuelist(Archive::ConstObjectPtr<Cuelist>(std::make_shared<Cuelist>(other)));
    EXPECT_EQ(playback.length, 900);
    EXPECT_EQ(playback.cueIndex, -1);
    EXPECT_TRUE(playback.cueRunning);
    engine.tick(260);
    EXPECT_EQ(playback.cueIndex, 0);
}

TEST_F(TimelinePlaybackTest, StaticSceneAddsItsLookOnTheNextTick)
{
    StaticScenePlayback& scene = addScene(7);
    EXPECT_EQ(scene.properties.value1, 7);

    // Releasing a scene that never started does nothing.
    scene.releaseAt(0, 0);
    EXPECT_TRUE(triggers.events.empty());

    engine.tick(500);
    scene.start(500, true, 30);
    EXPECT_TRUE(scene.active);
    EXPECT_FALSE(scene.applied);
    EXPECT_EQ(scene.lookCounter, 0);
    EXPECT_EQ(triggers.events, std::vector<std::string>{"scene started 3 0 0"});

    engine.tick(506);
    EXPECT_TRUE(scene.applied);
    EXPECT_EQ(scene.lookCounter, 1);
    EXPECT_EQ(scene.pendingFade, PlaybackBase::ownFade);
    engine.tick(512);
    EXPECT_EQ(scene.lookCounter, 1);

    scene.releaseAt(512, PlaybackBase::ownFade);
    EXPECT_FALSE(scene.active);
    EXPECT_FALSE(scene.applied);
    EXPECT_EQ(triggers.events.back(), "scene released 3 0 0");
}

TEST_F(TimelinePlaybackTest, EngineCommandsDriveTheConcretePlaybacks)
{
    TimelinePlayback& playback = threeCues(0);
    addScene(0);
    engine.tick(100);
    PlaybackCommand start(PlaybackCommand::StartTimeline);
    start.index = timelineId;
    start.time = 100;
    start.value = PlaybackBase::ownFade;
    engine.processCommand(start);
    EXPECT_TRUE(playback.active);
    EXPECT_EQ(playback.cueIndex, 0);

    PlaybackCommand scene(PlaybackCommand::StartStaticScene);
    scene.index = sceneId;
    scene.time = 100;
    engine.processCommand(scene);
    EXPECT_TRUE(engine.staticScenes().at(sceneId)->active);

    // Ids beyond the tables find nothing.
    PlaybackCommand beyond(PlaybackCommand::StartTimeline);
    beyond.index = 500;
    engine.processCommand(beyond);
    EXPECT_EQ(engine.timelines().at(500), nullptr);
}

TEST(OverridePlaybackTest, BehavesAsTheBase)
{
    PlaybackEngine engine;
    OverridePlayback playback(engine);
    EXPECT_EQ(playback.id, -1);
    engine.tick(100);
    playback.refresh();
    EXPECT_EQ(playback.position, 100);
}

} // namespace
