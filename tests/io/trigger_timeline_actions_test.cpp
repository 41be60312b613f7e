#include "trigger_action_test_support.h"

#include "model/trigger_action_type.h"

#include "components/lx_engine/playback/timeline_playback.h"

#include <gtest/gtest.h>

namespace {

using namespace TriggerTest;

class TriggerTimelineActionsTest : public TriggerActionTest
{
protected:
    Archive::ObjectId addTimedTimeline(std::uint32_t number, const QString& name,
                                       std::int32_t lengthMs, bool looping,
                                       std::uint32_t group = 0xFFFFFFFFu)
    {
        Timeline timeline;
        timeline.setUserObjectId(UserObjectId(number, name));
        timeline.setScopeWord(group);
        timeline.setLength(lengthMs);
        if (looping)
            timeline.options().flags |= TimelinePlayback::loopFlag;
        return add(timeline);
    }

    void playbackOf(Archive::ObjectId id, bool active)
    {
        auto playback = std::make_unique<TimelinePlayback>(PlaybackEngine::get(),
                                                           static_cast<std::int32_t>(id));
        playback->active = active;
        playback->onstage = active;
        PlaybackEngine::get().timelines().set(id, std::move(playback));
    }

    static TriggerActionData targeted(std::int32_t type, std::int32_t target,
                                      std::uint16_t variable = 0xFFFF)
    {
        TriggerActionData data = actionOf(type);
        data.target = static_cast<std::uint32_t>(target);
        data.targetVariable = variable;
        return data;
    }
};

TEST_F(TriggerTimelineActionsTest, TargetSelectionFailuresLogAndCallNothing)
{
    addTimeline(7, QStringLiteral("Intro"));
    const struct
    {
        std::int32_t type;
        std::int32_t target;
        std::uint16_t variable;
        std::vector<ScriptApi::Variant> variables;
        std::vector<std::string> lines;
    } cases[] = {
        {ACTION_START_TIMELINE, -1, 0xFFFF, {}, {}},
        {ACTION_START_TIMELINE,
         0,
         0,
         {textVar("Intro")},
         {"ACTION Start Timeline: Variable type unsuitable for timeline selection (Can't convert "
          "string to integer)"}},
        {ACTION_PAUSE_TIMELINE,
         0,
         1,
         {intVar(7)},
         {"ACTION Pause Timeline: Couldn't select timeline - insufficient captured variables"}},
        {ACTION_RELEASE_SCENE,
         0,
         0,
         {intVar(9)},
         {"ACTION Release Scene: Captured variable (9) does not correspond to a scene number"}},
        {ACTION_SET_TIMELINE_RATE,
         0,
         0,
         {intVar(8)},
         {"ACTION Set Timeline Rate: Captured variable (8) does not correspond to a timeline "
          "number"}},
    };
    for (const auto& c : cases) {
        run(targeted(c.type, c.target, c.variable), c.variables);
        EXPECT_TRUE(commands().empty()) << c.type;
        EXPECT_EQ(lineTexts(), c.lines) << c.type;
    }
}

TEST_F(TriggerTimelineActionsTest, StartFromACapturedNumberAtTheEventTime)
{
    const Archive::ObjectId intro = addTimeline(7, QStringLiteral("Intro 100%"));
    run(targeted(ACTION_START_TIMELINE, 0, 0), {realVar(7.25)});
    const auto seen = commands();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::StartTimeline);
    EXPECT_EQ(seen[0].index, intro);
    EXPECT_EQ(seen[0].time, 500);
    // The name is printed as it stands, its "%" included.
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Start Timeline Intro 100%"}));
}

TEST_F(TriggerTimelineActionsTest, ToggleNamesWhatHappened)
{
    const Archive::ObjectId stopped = addTimeline(1, QStringLiteral("Stopped"));
    const Archive::ObjectId running = addTimeline(2, QStringLiteral("Running"));
    playbackOf(stopped, false);
    playbackOf(running, true);
    run(targeted(ACTION_TOGGLE_TIMELINE, static_cast<std::int32_t>(stopped)));
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Start Timeline Stopped"}));
    run(targeted(ACTION_TOGGLE_TIMELINE, static_cast<std::int32_t>(running)));
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Release Timeline Running"}));
}

TEST_F(TriggerTimelineActionsTest, PositionsBeyondTheEndLoopOrStopAtTheEnd)
{
    const Archive::ObjectId looping = addTimedTimeline(1, QStringLiteral("Loop"), 60000, true);
    const Archive::ObjectId once = addTimedTimeline(2, QStringLiteral("Once"), 60000, false);
    for (const auto& [id, expected] : {std::pair{looping, 3000}, std::pair{once, 6000}}) {
        TriggerActionData data =
            targeted(ACTION_SET_TIMELINE_POSITION, static_cast<std::int32_t>(id));
        data.positionKind = 0;
        data.positionValue = 9000; // 90 s
        run(data);
        const auto seen = commands();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].code, PlaybackCommand::SetTimelinePosition);
        EXPECT_EQ(seen[0].value, expected);
        EXPECT_EQ(lineTexts().size(), 1u);
    }

    // Seconds from a variable, a fraction, a missing flag.
    TriggerActionData fromVariable =
        targeted(ACTION_SET_TIMELINE_POSITION, static_cast<std::int32_t>(once));
    fromVariable.positionVariable = 0;
    run(fromVariable, {realVar(12.5)});
    ASSERT_EQ(commands().at(0).value, 1250);
    fromVariable.positionKind = 1;
    run(fromVariable, {realVar(0.25)});
    EXPECT_EQ(lineTexts().back(), "ACTION Set Timeline Position: Once to 25%");
    TriggerActionData flag =
        targeted(ACTION_SET_TIMELINE_POSITION, static_cast<std::int32_t>(once));
    flag.positionKind = 2;
    flag.positionValue = 4;
    commands();
    run(flag);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Set Timeline Position: Flag does not "
                                                     "exist for timeline (2: Once)"}));
    // A fixed target that names no timeline: skipped.
    run(targeted(ACTION_SET_TIMELINE_POSITION, 999));
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(lineTexts().empty());
}

TEST_F(TriggerTimelineActionsTest, RateFromAVariableIsNeverNegative)
{
    const Archive::ObjectId id = addTimeline(3, QStringLiteral("Rate"));
    TriggerActionData data = targeted(ACTION_SET_TIMELINE_RATE, static_cast<std::int32_t>(id));
    data.rateVariable = 0;
    run(data, {realVar(-0.5)});
    auto seen = commands();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].value, 0);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Set Timeline Rate: Rate to 0%"}));
    data.rateVariable = 0xFFFF;
    data.rate = 0x18000;
    run(data);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Set Timeline Rate: Rate to 150%"}));
    data.rateVariable = 0;
    run(data, {textVar("fast")});
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ACTION Set Timeline Rate: Variable type unsuitable for "
                                        "setting rate (Can't convert string to fraction)"}));
}

TEST_F(TriggerTimelineActionsTest, ReleaseAllAndReleaseFirst)
{
    const Archive::ObjectId group = addPlaybackGroup(3, QStringLiteral("Stage"));
    TriggerActionData all = actionOf(ACTION_RELEASE_ALL_TIMELINES);
    all.releaseFlags = 0x01 | 0x08;
    all.releaseGroup = static_cast<std::int32_t>(group);
    all.releaseFadeTime = 200;
    run(all);
    auto seen = commands();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::ReleaseAllInGroup);
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ACTION Release All Timelines not in group Stage"}));
    all.releaseFlags = 0x03;
    run(all);
    EXPECT_EQ(commands().at(0).code, PlaybackCommand::ReleaseAll);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Release All Timelines and Scenes"}));

    // Release first in the started timeline's own group.
    const Archive::ObjectId grouped =
        addTimedTimeline(4, QStringLiteral("Grouped"), 1000, false, group);
    TriggerActionData start = targeted(ACTION_START_TIMELINE, static_cast<std::int32_t>(grouped));
    start.releaseFirst = true;
    start.releaseFlags = 0x01 | 0x04 | 0x10;
    start.releaseGroup = 99;
    run(start);
    seen = commands();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::ReleaseAllInGroup);
    EXPECT_EQ(seen[1].code, PlaybackCommand::StartTimeline);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Release All Timelines in group Stage",
                                                     "ACTION Start Timeline Grouped"}));
    // Without a group of its own nothing is released.
    const Archive::ObjectId loose = addTimeline(5, QStringLiteral("Loose"));
    start.target = loose;
    run(start);
    EXPECT_EQ(commands().size(), 1u);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Start Timeline Loose"}));
}

} // namespace
