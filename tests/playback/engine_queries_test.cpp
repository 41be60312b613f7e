#include "api_test_support.h"

#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/output_channel.h"
#include "components/lx_engine/playback/plan_feedback_record.h"

#include "model/audio_buses.h"
#include "model/programming/cuelist.h"
#include "model/programming/timeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace ApiTest;

// Space 2 plays scene 11 (its off scene is 10) at 80 % with an override; scenes and groups
// listed; numbers 5 -> space 2, 6 -> scene 11, tag set 7 -> 3 with tag 8 -> 40.
class TestSpaceEngine : public AbstractSpaceEngine
{
public:
    void startScene(unsigned int, int, long long) override {}
    void releaseScene(unsigned int, int, long long) override {}
    void load() override {}
    void clear() override {}
    void initialiseGroupFader(std::uint8_t, GroupFader&,
                              const std::function<void(std::uint32_t)>&) override
    {
    }
    void cleanupGroupFader(std::uint8_t, GroupFader&,
                           const std::function<void(std::uint32_t)>&) override
    {
    }
    void clearGroupFaders() override {}
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>&) override {}
    SpaceState getSpaceState(int spaceId) const override
    {
        ++reads;
        SpaceState state;
        if (spaceId == 2) {
            state.levelPercent = 80;
            state.sceneId = 11;
            state.overridden = 1;
        } else if (spaceId == 3) {
            state.sceneId = 12;
        }
        return state;
    }
    std::int32_t getOffScene(int spaceId) const override
    {
        return spaceId == 2 ? 10 : spaceId == 3 ? 12 : -1;
    }
    std::vector<std::uint32_t> getChildSceneIds(int spaceId) const override
    {
        return spaceId == 2 ? scenes : emptyIdList();
    }
    std::int32_t spaceIdOfNumber(std::uint32_t number) const override
    {
        return number == 5 ? 2 : -1;
    }
    std::int32_t sceneIdOfNumber(std::uint32_t number) const override
    {
        return number == 6 ? 11 : -1;
    }
    std::int32_t tagSetIdOfNumber(std::uint32_t number) const override
    {
        return number == 7 ? 3 : -1;
    }
    std::int32_t tagIdOfNumbers(std::uint32_t set, std::uint32_t tag) const override
    {
        return set == 7 && tag == 8 ? 40 : -1;
    }
    std::vector<std::uint32_t> scenes{10, 11};
    mutable int reads = 0;
};

class TestTagEngine : public AbstractTagEngine
{
public:
    void requestScene(unsigned int, int, bool, long long) override {}
    void withdrawScene(unsigned int, int, long long) override {}
    int getTagSet(unsigned int) const override { return -1; }
    int getActiveTag(unsigned int) const override { return -1; }
    bool isTagActive(unsigned int) const override { return false; }
    void activateTag(unsigned int, int, long long) override {}
    void load() override {}
    void clear() override {}
    bitvector getActiveTags() const override
    {
        bitvector tags(tagCount);
        tags.set(40);
        tags.set(799);
        return tags;
    }
};

class TestScheduleEngine : public AbstractScheduleEngine
{
public:
    void loadProject() override {}
    void unloadProject() override {}
    bool isSuppressed() const override { return true; }
};

using EngineQueryTest = EngineApiTest;

TEST_F(EngineQueryTest, TimelineStateFlagsAndMissingPlaybacks)
{
    auto* timeline = engine.timelines().at(1);
    struct Row
    {
        bool active, paused, cueRunning, onstage, hasStarted;
        std::int32_t rate;
        std::uint8_t flags;
    };
    const Row rows[] = {
        {false, false, false, false, false, 0x10000, 0x00},
        {false, false, false, false, true, 0x10000, 0x10},
        {true, false, true, true, true, 0x10000, 0x0d},
        {true, true, false, false, true, 0x8000, 0x23},
    };
    for (const Row& row : rows) {
        timeline->active = row.active;
        timeline->paused = row.paused;
        timeline->cueRunning = row.cueRunning;
        timeline->onstage = row.onstage;
        timeline->hasStarted = row.hasStarted;
        timeline->rate = row.rate;
        timeline->properties.timecodeSource = 1;
        std::uint8_t flags = 0xff;
        std::int32_t position = -5;
        std::uint8_t source = 0;
        ASSERT_TRUE(PlaybackAPI::getTimelineState(1, flags, position, source));
        EXPECT_EQ(flags, row.flags);
        EXPECT_EQ(source, 1);
        EXPECT_EQ(position, timeline->displayPosition() * 10);
        EXPECT_EQ(PlaybackAPI::isTimelineActive(1), row.active);
        EXPECT_EQ(PlaybackAPI::isTimelinePaused(1), row.paused);
        EXPECT_EQ(PlaybackAPI::isTimelineRunning(1), row.cueRunning);
        EXPECT_EQ(PlaybackAPI::isTimelineRunningOrHolding(1), row.cueRunning || row.active);
        EXPECT_EQ(PlaybackAPI::isTimelineOnstage(1), row.onstage);
        EXPECT_EQ(PlaybackAPI::isTimelineReleased(1), row.hasStarted && !row.active);
    }
    for (std::int32_t index : {-1, 3, 499, 500, 100000}) {
        SCOPED_TRACE(index);
        std::uint8_t flags = 0xff;
        std::int32_t position = 0;
        std::uint8_t source = 0;
        EXPECT_FALSE(PlaybackAPI::getTimelineState(index, flags, position, source));
        EXPECT_EQ(flags, 0);
        EXPECT_FALSE(PlaybackAPI::isTimelineActive(index));
        EXPECT_EQ(PlaybackAPI::getTimelinePosition(index), 0);
        EXPECT_EQ(PlaybackAPI::getTimelineSource(index), 0);
        std::uint8_t sceneFlags = 0xff;
        EXPECT_FALSE(PlaybackAPI::getStaticSceneState(index, sceneFlags));
        EXPECT_EQ(sceneFlags, 0);
        EXPECT_FALSE(PlaybackAPI::isStaticSceneActive(index));
    }
}

// The engine thread moves a playing timeline's position and cue position every tick and changes
// its rate by command while another thread asks for them (a ThreadSanitizer build reports any
// unguarded word): the answers follow the clock forwards and show the changed rate.
TEST_F(EngineQueryTest, PositionAndStateOfATimelineThatPlaysOnTheEngineThread)
{
    Cuelist cues;
    cues.cues().push_back(Cue(0));
    cues.cues().push_back(Cue(1000000));
    TimelinePlayback& timeline = *engine.timelines().at(1);
    timeline.setCuelist(Archive::ConstObjectPtr<Cuelist>(std::make_shared<Cuelist>(cues)));
    timeline.timelineEnd = 1000000;
    timeline.active = timeline.hasStarted = timeline.cueRunning = true;
    engine.start();
    PlaybackAPI::setTimelineRate(1, 0, 0x20000);
    std::int32_t last = 0;
    bool moved = false;
    bool rateShown = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(moved && rateShown) && std::chrono::steady_clock::now() < deadline) {
        const std::int32_t position = PlaybackAPI::getTimelinePosition(1);
        std::uint8_t flags = 0;
        std::int32_t statePosition = 0;
        std::uint8_t source = 0xff;
        ASSERT_TRUE(PlaybackAPI::getTimelineState(1, flags, statePosition, source));
        EXPECT_GE(position, last);
        EXPECT_GE(statePosition, position);
        EXPECT_EQ(source, 0);
        moved = moved || position > last;
        rateShown = rateShown || (flags & PlaybackAPI::TimelineRateChanged) != 0;
        last = position;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(rateShown);
}

TEST_F(EngineQueryTest, StaticSceneStateHasOnlyActiveOnstageAndReleased)
{
    auto* scene = engine.staticScenes().at(5);
    scene->active = true;
    scene->onstage = true;
    scene->hasStarted = true;
    std::uint8_t flags = 0;
    ASSERT_TRUE(PlaybackAPI::getStaticSceneState(5, flags));
    EXPECT_EQ(flags, 0x09);
    scene->active = false;
    scene->onstage = false;
    ASSERT_TRUE(PlaybackAPI::getStaticSceneState(5, flags));
    EXPECT_EQ(flags, 0x10);
    EXPECT_TRUE(PlaybackAPI::isStaticSceneReleased(5));
    EXPECT_FALSE(PlaybackAPI::isStaticSceneOnstage(5));
}

TEST_F(EngineQueryTest, GroupQueriesWalkTheProjectObjects)
{
    // Timeline objects with ids 0, 1 and 2: 0 has no playback, 1 is group 3, 2 is group 1.
    for (Archive::ObjectId id = 0; id < 3; ++id)
        addTimeline(id, id + 1);
    engine.timelines().at(2)->cueRunning = true;
    EXPECT_TRUE(PlaybackAPI::isAnyTimelineRunning(-1));
    EXPECT_TRUE(PlaybackAPI::isAnyTimelineRunning(1));
    EXPECT_FALSE(PlaybackAPI::isAnyTimelineRunning(3));
    engine.timelines().at(1)->active = true;
    EXPECT_TRUE(PlaybackAPI::isAnyTimelineRunningOrHolding(3));
    EXPECT_FALSE(PlaybackAPI::isAnyTimelineOnstage(-1));
    engine.timelines().at(1)->onstage = true;
    EXPECT_TRUE(PlaybackAPI::isAnyTimelineOnstage(3));
    EXPECT_FALSE(PlaybackAPI::isAnyTimelineOnstage(1));
    // No StaticScene objects: an engine playback alone does not match.
    engine.staticScenes().at(5)->onstage = true;
    EXPECT_FALSE(PlaybackAPI::isAnyStaticSceneOnstage(-1));
}

TEST_F(EngineQueryTest, TimeSourceSettersAcceptOnlyTheirCodes)
{
    auto* timeline = engine.timelines().at(1);
    for (int code : {99, 112, 0, 200}) {
        PlaybackAPI::setTimelineTimecodeSource(1, std::uint8_t(code), 77);
        EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 0) << code;
        EXPECT_EQ(PlaybackAPI::getTimelineTimeOffset(1), 0) << code;
    }
    for (int code : {100, 111}) {
        PlaybackAPI::setTimelineTimecodeSource(1, std::uint8_t(code), 77);
        EXPECT_EQ(PlaybackAPI::getTimelineSource(1), code);
        EXPECT_EQ(PlaybackAPI::getTimelineTimeOffset(1), 77);
    }
    PlaybackAPI::setTimelineDefaultSource(1, 2);
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 111);
    PlaybackAPI::setTimelineDefaultSource(1, 1);
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 1);
    PlaybackAPI::setTimelineDefaultSource(1, 0);
    EXPECT_EQ(timeline->timeSource(), 0);

    // Audio: bus 1 has 4 bands.
    PlaybackAPI::setTimelineAudioSource(1, 201, 2, 1, true);
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 0);
    auto buses = Archive::ObjectPtr<AudioBuses>::create();
    buses->setBandCount(1, 4);
    addCommitted(buses, AudioBuses::singletonId);
    PlaybackAPI::setTimelineAudioSource(1, 201, 5, 1, true);
    PlaybackAPI::setTimelineAudioSource(1, 204, 2, 1, true);
    PlaybackAPI::setTimelineAudioSource(1, 199, 2, 1, true);
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 0);
    PlaybackAPI::setTimelineAudioSource(1, 201, 4, 2, true);
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 201);
    EXPECT_EQ(PlaybackAPI::getTimelineAudioBand(1), 4);
    EXPECT_EQ(PlaybackAPI::getTimelineAudioChannel(1), 2);
    EXPECT_TRUE(PlaybackAPI::hasTimelineAudioPeak(1));
}

TEST_F(EngineQueryTest, IntensityMasterLevelInPercent)
{
    const GroupFaderKey key = GroupFaderKeys::forGroup(4);
    EXPECT_EQ(PlaybackAPI::getIntensityMasterLevel(key), 100);
    struct Row
    {
        std::int32_t level;
        int percent;
    };
    for (const Row row : {Row{0x8000, 50}, Row{0, 0}, Row{0x10000, 100}, Row{0x28f, 1},
                          Row{0x147, 0}, Row{0x148, 1}}) {
        engine.groupFaderTable()[key].current = row.level;
        EXPECT_EQ(PlaybackAPI::getIntensityMasterLevel(key), row.percent) << row.level;
    }
    engine.groupFaderTable().clear();
}

TEST_F(EngineQueryTest, SpacesWithoutAndWithASpaceEngine)
{
    const SpaceState invalid{0, -1, 0, 0};
    EXPECT_EQ(PlaybackAPI::getSpaceState(2), invalid);
    EXPECT_EQ(PlaybackAPI::getSpaceOffScene(2), -1);
    EXPECT_TRUE(PlaybackAPI::isSpaceOff(2));
    EXPECT_TRUE(PlaybackAPI::getSpaceScenes(2).empty());
    EXPECT_EQ(PlaybackAPI::getSpaceIdByNumber(5), -1);
    EXPECT_EQ(PlaybackAPI::getTagIdByNumbers(7, 8), -1);

    auto owned = std::make_unique<TestSpaceEngine>();
    TestSpaceEngine& spaces = *owned;
    engine.setSpaceEngine(std::move(owned));
    EXPECT_EQ(PlaybackAPI::getSpaceState(2), (SpaceState{80, 11, 1, 0}));
    EXPECT_FALSE(PlaybackAPI::isSpaceOff(2));
    EXPECT_TRUE(PlaybackAPI::isSpaceOff(3));
    EXPECT_EQ(PlaybackAPI::getSpaceScenes(2), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_TRUE(PlaybackAPI::getSpaceGroups(2).empty());
    EXPECT_EQ(PlaybackAPI::getSpaceIdByNumber(5), 2);
    EXPECT_EQ(PlaybackAPI::getSpaceSceneIdByNumber(6), 11);
    EXPECT_EQ(PlaybackAPI::getTagSetIdByNumber(7), 3);
    EXPECT_EQ(PlaybackAPI::getTagIdByNumbers(7, 8), 40);
    EXPECT_EQ(PlaybackAPI::getTagIdByNumbers(7, 9), -1);
    // Ids above 29 never reach the space engine.
    const int before = spaces.reads;
    for (int id : {30, -1, 1000}) {
        EXPECT_EQ(PlaybackAPI::getSpaceState(id), invalid);
        EXPECT_TRUE(PlaybackAPI::isSpaceOff(id));
        EXPECT_EQ(PlaybackAPI::getSpaceOffScene(id), -1);
        EXPECT_TRUE(PlaybackAPI::getSpaceScenes(id).empty());
    }
    EXPECT_EQ(spaces.reads, before);

    // The off scene is what setSpaceOff starts.
    takeSeen();
    PlaybackAPI::setSpaceOff(2, 100);
    const std::vector<Seen> records = takeSeen();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, 30u);
    EXPECT_EQ(records[0].index, 10u);
    engine.setSpaceEngine(nullptr);
}

TEST_F(EngineQueryTest, ActiveTagsAndScheduleSuppression)
{
    EXPECT_EQ(PlaybackAPI::getActiveTags().count(), 0u);
    EXPECT_FALSE(PlaybackAPI::isTagActive(40));
    EXPECT_FALSE(PlaybackAPI::isScheduleSuppressed());
    engine.setTagEngine(std::make_unique<TestTagEngine>());
    engine.setScheduleEngine(std::make_unique<TestScheduleEngine>());
    EXPECT_EQ(PlaybackAPI::getActiveTags().size(), 800u);
    for (const auto& [tag, active] : {std::pair<int, bool>{40, true},
                                      {799, true},
                                      {41, false},
                                      {800, false},
                                      {-1, false},
                                      {100000, false}})
        EXPECT_EQ(PlaybackAPI::isTagActive(tag), active) << tag;
    EXPECT_TRUE(PlaybackAPI::isScheduleSuppressed());
    engine.setTagEngine(nullptr);
    engine.setScheduleEngine(nullptr);
}

TEST_F(EngineQueryTest, ChannelCallsRefuseBadInputAndMissingUniverses)
{
    struct Row
    {
        int channel, value;
    };
    for (const Row row :
         {Row{-1, 0}, Row{512, 0}, Row{0, -1}, Row{0, 256}, Row{0, 0}, Row{511, 255}})
        EXPECT_EQ(PlaybackAPI::parkChannel(3, row.channel, row.value), 0)
            << row.channel << " " << row.value;
    PlaybackAPI::unparkChannel(3, 512);
    PlaybackAPI::unparkChannel(3, 0);
    std::vector<OutputChannel> channels(2);
    int count = 9;
    EXPECT_FALSE(PlaybackAPI::getUniverseChannels(3, channels, count));
    EXPECT_EQ(channels.size(), 2u);
    EXPECT_EQ(count, 9);
}

TEST_F(EngineQueryTest, LookupsWithoutLoadedProgrammingFindNothing)
{
    EXPECT_EQ(PlaybackAPI::getFixtureIndex(1), -1);
    EXPECT_EQ(PlaybackAPI::getGroupIndex(1), -1);
    EXPECT_EQ(PlaybackAPI::getTimelineIndex(1), -1);
    EXPECT_EQ(PlaybackAPI::getSceneIndex(1), -1);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIndex(1), -1);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupByName("Main"), -1);
}

TEST_F(EngineQueryTest, ReadBackWithoutAPlayFixtureElement)
{
    std::uint16_t level = 7;
    EXPECT_FALSE(PlaybackAPI::getParameterLevel(0, 0, level));
    EXPECT_FALSE(PlaybackAPI::getParameterLevel(2000, 0, level));
    EXPECT_EQ(level, 7);
    ParameterCapture capture;
    capture.level = 9;
    PlaybackAPI::captureParameterState(5, 0, capture);
    EXPECT_EQ(capture.level, 9);
    EXPECT_EQ(capture.found, 0);
    PlanFeedbackRecord record;
    record.text = "a";
    record.nextText = "b";
    record.position = 3;
    record.percent = 4;
    PlaybackAPI::getFeedbackState(2000, 0, record);
    EXPECT_TRUE(record.text.isEmpty());
    EXPECT_TRUE(record.nextText.isEmpty());
    EXPECT_EQ(record.position, 0);
    EXPECT_EQ(record.percent, 0);
    EXPECT_EQ(PlaybackAPI::getContentTargetTransition(1, 2, 3), 0.0);
    EXPECT_EQ(PlaybackAPI::getAdjustmentTransition(1, 2), 0.0);
}

// While the engine runs, a time-source edit from another thread waits for the engine thread (it
// is read by the tick); none is lost when the engine stops first.
TEST_F(EngineQueryTest, TimeSourceEditsWhileRunningReachTheTimeline)
{
    PlaybackAPI::startEngine();
    ASSERT_TRUE(PlaybackAPI::isEngineRunning());
    for (int round = 0; round < 20; ++round) {
        const int code = 100 + round % 12;
        PlaybackAPI::setTimelineTimecodeSource(1, std::uint8_t(code), round);
        if (round % 2 == 1) {
            PlaybackAPI::stopEngine();
            EXPECT_EQ(PlaybackAPI::getTimelineSource(1), code) << round;
            EXPECT_EQ(PlaybackAPI::getTimelineTimeOffset(1), round) << round;
            PlaybackAPI::startEngine();
        }
    }
    PlaybackAPI::stopEngine();
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 100 + 19 % 12);
}

TEST_F(EngineQueryTest, EngineStatus)
{
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
    engine.tick(1234);
    EXPECT_EQ(PlaybackAPI::getCurrentTime(), std::uint64_t(engine.getEngineTime()));
    EXPECT_FALSE(PlaybackAPI::isClockFrozen());
    engine.setFrozen(true);
    EXPECT_TRUE(PlaybackAPI::isClockFrozen());
    engine.setFrozen(false);
    PlaybackAPI::startEngine();
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
    PlaybackAPI::stopEngine();
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
}

} // namespace
