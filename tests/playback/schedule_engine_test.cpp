// The schedule engine over a real project with a recording tag engine: action order, the slot
// stacks and the default tag, scenes, clock steps back and to the next day, suppression and its
// catch-up, project changes, bad targets, the refresher and the engine's commands.
#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/schedule_engine.h"
#include "components/lx_engine/playback/schedule_suppressed_change_event.h"

#include "model/day_night_tag_set.h"
#include "model/opening_times_tag_set.h"
#include "model/season_tag_set.h"

#include "scheduling/schedule_refresh_interface.h"

#include "schedule_test_project.h"
#include "support/time_zone_scope.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ScheduleTesting;
using TagCalls = std::vector<std::string>;

// Records the schedule hooks; the registration calls are not used by the schedule.
class ScheduleHookRecorder : public AbstractIntegrationEngine
{
public:
    void rebuild() override {}
    void tick() override {}
    void applyBindingChanges(const Archive::ArrayObjectChanges&) override {}
    void clear() override {}
    void addSource(const std::shared_ptr<IntegrationSource>&) override {}
    void removeSource(const std::shared_ptr<IntegrationSource>&) override {}
    void addSink(const std::shared_ptr<IntegrationSink>&) override {}
    void removeSink(const std::shared_ptr<IntegrationSink>&) override {}
    void scheduleLoaded(ScheduleEngine& schedule) override
    {
        hooks.push_back("loaded");
        loadedSchedule = &schedule;
    }
    void scheduleUnloaded() override { hooks.push_back("unloaded"); }
    void scheduleSuppressedChanged(bool suppressed) override
    {
        hooks.push_back(suppressed ? "suppressed" : "unsuppressed");
    }

    std::vector<std::string> hooks;
    ScheduleEngine* loadedSchedule = nullptr;
};

// Keeps the flags of the suppression events posted to the application.
class SuppressionEventCatcher : public QObject
{
public:
    SuppressionEventCatcher()
    {
        // Changes an earlier test posted and nobody delivered are not this test's.
        QCoreApplication::removePostedEvents(
            QCoreApplication::instance(), PlaybackAPI::ScheduleSuppressedChangeEvent::eventType());
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~SuppressionEventCatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<bool> take()
    {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(),
                                           PlaybackAPI::ScheduleSuppressedChangeEvent::eventType());
        std::vector<bool> taken;
        taken.swap(flags);
        return taken;
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == PlaybackAPI::ScheduleSuppressedChangeEvent::eventType())
            flags.push_back(
                static_cast<PlaybackAPI::ScheduleSuppressedChangeEvent*>(event)->suppressed);
        return false;
    }
    std::vector<bool> flags;
};

class ScheduleEngineTest : public ScheduleProjectTest
{
protected:
    void SetUp() override
    {
        ScheduleProjectTest::SetUp();
        integrations = std::make_unique<ScheduleHookRecorder>();
        schedule = std::make_unique<ScheduleEngine>(tagEngine, sun, integrations);
    }
    void TearDown() override
    {
        schedule.reset();
        ScheduleProjectTest::TearDown();
    }

    ScheduleHookRecorder& hooks() { return static_cast<ScheduleHookRecorder&>(*integrations); }

    // Moves the schedule clock on `day` and answers the tag engine calls it made.
    TagCalls clock(int hour, int minute = 0, const QDate& date = QDate())
    {
        engineTime += 100;
        schedule->processTime(date.isValid() ? date : day, QTime(hour, minute), engineTime);
        return tagEngine.take();
    }

    // A tag set whose first tag is its default.
    void tagEvent(std::uint32_t tag, int fromHour, int toHour, int fromMinute = 0, int toMinute = 0)
    {
        addEvent(tagKind, tag,
                 until(day, QTime(fromHour, fromMinute), day, QTime(toHour, toMinute)));
    }
    void sceneEvent(std::uint32_t scene, int fromHour, int toHour, int fromMinute = 0,
                    int toMinute = 0)
    {
        addEvent(sceneKind, scene,
                 until(day, QTime(fromHour, fromMinute), day, QTime(toHour, toMinute)));
    }
    // Scenes 5 and 6 of space 1: 5 from 9:00 to 12:00, 6 from 10:00 to 11:00; loaded.
    void nestedSceneEvents()
    {
        addSpace(1);
        addScene(5, 1);
        addScene(6, 1);
        sceneEvent(5, 9, 12);
        sceneEvent(6, 10, 11);
        schedule->loadProject();
    }
    // Removes the scene and hands the schedule the change, as the engine tick does.
    void removeScene(Archive::ObjectId id)
    {
        Archive::ArrayObjectChange change;
        change.objectId = id;
        change.oldVersion = Archive::findObject(48, id, dbId).slot();
        remove<Scene>(id);
        schedule->processChanges(48, {change});
    }
    // Switches tag set 1 on or off; answers the change the engine tick hands the schedule.
    Archive::ArrayObjectChange switchTagSet(bool enabled)
    {
        Archive::ArrayObjectChange change;
        change.objectId = 1;
        change.oldVersion = Archive::findObject(46, 1, dbId).slot();
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<TagSet>::edit(1, dbId)->setEnabled(enabled);
        transaction.commit();
        change.newVersion = Archive::findObject(46, 1, dbId).slot();
        return change;
    }
    std::vector<std::string> traces() const { return logged(traceLevel0); }
    bool traced(const std::string& text) const
    {
        const std::vector<std::string> all = traces();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    std::unique_ptr<AbstractIntegrationEngine> integrations;
    std::unique_ptr<ScheduleEngine> schedule;
    long long engineTime = 0;
    const QDate day{2024, 3, 30};
};

TEST_F(ScheduleEngineTest, ActionsOrderByTimeKindTargetThenEndsFirst)
{
    addTagSet(1, {10, 11, 12});
    addSpace(1);
    addSpace(2);
    addScene(5, 1);
    addScene(3, 2);
    tagEvent(11, 8, 9);
    tagEvent(10, 7, 8);
    tagEvent(11, 7, 8);
    sceneEvent(5, 8, 9);
    sceneEvent(3, 7, 8, 30);
    schedule->loadProject();
    clock(6);

    std::vector<std::tuple<std::int32_t, std::int32_t, bool>> atEight;
    for (const ScheduleAction& action : schedule->actions()) {
        if (action.time == at(day, 8))
            atEight.emplace_back(action.targetKind, action.targetId, action.isStart);
    }
    EXPECT_EQ(
        atEight,
        (std::vector<std::tuple<std::int32_t, std::int32_t, bool>>{
            {47, 10, false}, {47, 11, false}, {47, 11, true}, {48, 3, false}, {48, 5, true}}));
    EXPECT_TRUE(std::is_sorted(schedule->actions().begin(), schedule->actions().end()));
    // The new entry of the tag in force at eight activates it again.
    EXPECT_EQ(clock(7, 45), (TagCalls{"tag 11", "scene 3"}));
    // Spaces in id order.
    EXPECT_EQ(clock(8), (TagCalls{"tag 11", "scene 5", "withdraw 3"}));
}

TEST_F(ScheduleEngineTest, EachTagSetIsAStackAndTheDefaultReturnsLast)
{
    addTagSet(1, {10, 11, 12});
    tagEvent(11, 10, 14);
    tagEvent(12, 11, 12);
    schedule->loadProject();
    EXPECT_EQ(schedule->tagSetSlot(1).defaultTag, 10);
    EXPECT_EQ(schedule->tagSetSlot(1).currentTag, 10);

    EXPECT_EQ(clock(9), TagCalls{});
    EXPECT_EQ(clock(10), TagCalls{"tag 11"});
    EXPECT_EQ(clock(11), TagCalls{"tag 12"});
    EXPECT_EQ(clock(12), TagCalls{"tag 11"});
    EXPECT_EQ(clock(13), TagCalls{});
    EXPECT_EQ(clock(14), TagCalls{"tag 10"});
    EXPECT_EQ(clock(15), TagCalls{});
    EXPECT_TRUE(traced("[schedule] Activated default tag 10\n"));
    // Own fade, at the engine times of the clock steps.
    EXPECT_EQ(tagEngine.fades, std::vector<int>(4, 0x7fffffff));
    EXPECT_EQ(tagEngine.times, (std::vector<long long>{200, 300, 400, 600}));
}

TEST_F(ScheduleEngineTest, DefaultTagReturnsOnlyAfterAnotherScheduledTag)
{
    addTagSet(1, {10, 11});
    addTagSet<SeasonTagSet>(2, {20, 21});
    tagEvent(10, 10, 11);
    tagEvent(21, 10, 11);
    schedule->loadProject();
    EXPECT_EQ(schedule->tagSetSlot(2).defaultTag, -1);
    // A new entry for the tag in force is activated again.
    EXPECT_EQ(clock(10), (TagCalls{"tag 10", "tag 21"}));
    // The set's own default was in force; the season set has none.
    EXPECT_EQ(clock(11), TagCalls{});
}

TEST_F(ScheduleEngineTest, ScenesAreRequestedWithForceAndReleasedAtTheEnd)
{
    nestedSceneEvents();
    EXPECT_EQ(clock(9), TagCalls{"scene 5"});
    EXPECT_EQ(clock(10), TagCalls{"scene 6"});
    // The older scene of the space is started again.
    EXPECT_EQ(clock(11), TagCalls{"scene 5"});
    EXPECT_EQ(clock(12), TagCalls{"withdraw 5"});
    EXPECT_TRUE(traced("[schedule] Deactivated scene 5\n"));
    EXPECT_EQ(schedule->spaceSlot(1).currentScene, -1);
}

TEST_F(ScheduleEngineTest, StepBackRewindsAndReplaysTheDay)
{
    addTagSet(1, {10, 11});
    addTagSet(2, {20, 21});
    addSpace(1);
    addSpace(2);
    addScene(5, 1);
    addScene(6, 2);
    tagEvent(11, 9, 12);
    tagEvent(21, 10, 11);
    sceneEvent(5, 9, 13);
    sceneEvent(6, 10, 11);
    schedule->loadProject();
    EXPECT_EQ(clock(10, 30), (TagCalls{"tag 11", "tag 21", "scene 5", "scene 6"}));

    recordedLog().clear();
    // Running events are applied again; those not yet started revert.
    EXPECT_EQ(clock(9, 45), (TagCalls{"tag 11", "tag 20", "scene 5", "withdraw 6"}));
    EXPECT_EQ(traces().front(), "[schedule] Time jumped back from (2024/03/30 10:30:00) to "
                                "(2024/03/30 09:45:00) - resetting state\n");
    EXPECT_EQ(schedule->lastTime(), at(day, 9, 45));
    // Any step back inside the day rewinds, one minute as well.
    EXPECT_EQ(clock(9, 44), (TagCalls{"tag 11", "scene 5"}));
}

TEST_F(ScheduleEngineTest, SuppressionCatchesUpInOrderAndReportsEachChangeOnce)
{
    SuppressionEventCatcher catcher;
    addTagSet(1, {10, 11, 12});
    tagEvent(11, 9, 10);
    tagEvent(12, 11, 13);
    schedule->loadProject();
    EXPECT_EQ(clock(8), TagCalls{});

    schedule->setSuppressed(true, 7);
    schedule->setSuppressed(true, 8);
    EXPECT_TRUE(schedule->isSuppressed());
    EXPECT_EQ(clock(9, 30), TagCalls{});
    EXPECT_EQ(clock(11, 30), TagCalls{});
    EXPECT_EQ(schedule->lastTime(), at(day, 11, 30));

    schedule->setSuppressed(false, 9);
    // Every missed action in order, then the slots once.
    EXPECT_EQ(tagEngine.take(), TagCalls{"tag 12"});
    EXPECT_EQ(tagEngine.times.back(), 9);
    EXPECT_EQ(logged(triggerNormalMessage),
              (std::vector<std::string>{"Schedule is off\n", "Schedule is on\n",
                                        "Scheduled event started\n", "Scheduled event ended\n",
                                        "Scheduled event started\n"}));
    EXPECT_EQ(catcher.take(), (std::vector<bool>{true, false}));
    EXPECT_EQ(hooks().hooks, (std::vector<std::string>{"loaded", "suppressed", "unsuppressed"}));
    schedule->setSuppressed(false, 10);
    EXPECT_TRUE(catcher.take().empty());
    EXPECT_EQ(hooks().hooks.size(), 3u);
}

TEST_F(ScheduleEngineTest, NextDayReplaysAnInstanceThatBeganTheDayBefore)
{
    // The Berlin clocks go forward that night; the schedule clock is wall clock all the same.
    TimeZoneScope zone("Europe/Berlin");
    const QDate next = day.addDays(1);
    addSpace(1);
    addScene(5, 1);
    addEvent(sceneKind, 5, lasting(day, QTime(22, 0), 4 * 3600));
    schedule->loadProject();
    EXPECT_EQ(clock(21), TagCalls{});
    EXPECT_EQ(clock(23), TagCalls{"scene 5"});
    // It runs past the day: no end action, it stays in force.
    for (const ScheduleAction& action : schedule->actions())
        EXPECT_TRUE(action.isStart);
    EXPECT_EQ(schedule->windowEnd(), at(next, 0));

    EXPECT_EQ(clock(1, 0, next), TagCalls{"scene 5"});
    EXPECT_TRUE(traced("[schedule] Recalculate from 2024/03/31 00:00:00 to 2024/04/01 00:00:00\n"));
    EXPECT_EQ(clock(1, 59, next), TagCalls{});
    EXPECT_EQ(clock(2, 0, next), TagCalls{"withdraw 5"});
}

TEST_F(ScheduleEngineTest, ASunEventStartPushedPastMidnightPlaysOnTheNextDay)
{
    // Two hours after a sunset at 23:00: each evening's occurrence starts at 01:00 the day after.
    sun.setDailyTime(Scheduling::AstroType::Sunset, QTime(23, 0));
    const QDate next = day.addDays(1);
    addSpace(1);
    addScene(5, 1);
    Scheduling::Extent extent;
    extent.setStartDate(day.addDays(-10));
    extent.setStartAstroTime(Scheduling::AstroTime(Scheduling::AstroType::Sunset, 2 * 3600));
    extent.setDuration(3600);
    addEvent(sceneKind, 5, extent, true);
    schedule->loadProject();
    EXPECT_EQ(clock(12), TagCalls{});
    EXPECT_EQ(clock(0, 30, next), TagCalls{});
    EXPECT_EQ(clock(1, 30, next), TagCalls{"scene 5"});
    EXPECT_EQ(clock(2, 30, next), TagCalls{"withdraw 5"});
}

TEST_F(ScheduleEngineTest, ASunEventEndPastMidnightEndsThereOnLaterDaysToo)
{
    // From 20:00 daily to two hours after sunset, first in winter (sunset at 16:00, over at
    // 18:00) and now with the sunset at 23:00: it runs until 01:00 the day after. Or from
    // sunset to the next sunrise, first on a day of the polar night (no sunset).
    const QDate next = day.addDays(1);
    const QDate first = day.addDays(-100);
    const struct
    {
        bool fromSunset;
        std::int64_t endOffset;
        int endDays;
        QTime endsAt;
    } cases[] = {{false, 2 * 3600, 0, QTime(1, 0)}, {true, 0, 1, QTime(6, 0)}};
    addSpace(1);
    addScene(5, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endsAt.toString().toStdString());
        const bool atSunset = c.fromSunset;
        sun.setDailyTime(Scheduling::AstroType::Sunset, QTime(atSunset ? 18 : 23, 0));
        if (atSunset)
            sun.removeEvent(first, Scheduling::AstroType::Sunset);
        else
            sun.setTime(first, Scheduling::AstroType::Sunset, QTime(16, 0));
        Scheduling::Extent extent;
        extent.setStartDate(first);
        if (atSunset)
            extent.setStartAstroTime(Scheduling::AstroTime(Scheduling::AstroType::Sunset, 0));
        else
            extent.setStartTime(QTime(20, 0));
        extent.setEndAstroTime(Scheduling::AstroTime(atSunset ? Scheduling::AstroType::Sunrise
                                                              : Scheduling::AstroType::Sunset,
                                                     c.endOffset));
        extent.setEndDate(first.addDays(c.endDays));
        const Archive::ObjectId event = addEvent(sceneKind, 5, extent, true);
        schedule->loadProject();
        EXPECT_EQ(clock(21), TagCalls{"scene 5"});
        EXPECT_EQ(clock(0, 30, next), TagCalls{"scene 5"});
        EXPECT_EQ(clock(c.endsAt.hour(), c.endsAt.minute(), next), TagCalls{"withdraw 5"});
        schedule->unloadProject();
        remove<Tovik::SchedulingEvent>(event);
    }
}

TEST_F(ScheduleEngineTest, RemovedSceneIsNotReleasedLater)
{
    addSpace(1);
    addScene(5, 1);
    sceneEvent(5, 9, 10);
    schedule->loadProject();
    EXPECT_EQ(clock(9, 30), TagCalls{"scene 5"});

    removeScene(5);
    EXPECT_EQ(schedule->spaceSlot(1).currentScene, -1);
    EXPECT_EQ(clock(10, 30), TagCalls{});
}

TEST_F(ScheduleEngineTest, RemovedSceneStillRunningIsNeitherRequestedNorReleased)
{
    nestedSceneEvents();
    EXPECT_EQ(clock(9, 30), TagCalls{"scene 5"});

    removeScene(5);
    EXPECT_EQ(clock(9, 40), TagCalls{});
    // A replay after a step back does not bring it back either.
    EXPECT_EQ(clock(9, 35), TagCalls{});
    // The other scene of the space still plays and ends.
    EXPECT_EQ(clock(10, 30), TagCalls{"scene 6"});
    EXPECT_EQ(clock(11, 30), TagCalls{"withdraw 6"});
    EXPECT_EQ(clock(12, 30), TagCalls{});
}

TEST_F(ScheduleEngineTest, RemovedSpaceDropsItsRunningEntries)
{
    addSpace(1);
    addScene(5, 1);
    sceneEvent(5, 9, 10);
    schedule->loadProject();
    EXPECT_EQ(clock(9, 30), TagCalls{"scene 5"});
    Archive::ArrayObjectChange change;
    change.objectId = 1;
    change.oldVersion = Archive::findObject(45, 1, dbId).slot();
    remove<Space>(1);
    schedule->processChanges(45, {change});
    EXPECT_TRUE(schedule->spaceSlot(1).entries.empty());
    EXPECT_EQ(clock(9, 40), TagCalls{});
}

TEST_F(ScheduleEngineTest, ResetForgetsWhatWasInForce)
{
    addTagSet(1, {10, 11});
    addSpace(1);
    addScene(5, 1);
    tagEvent(11, 9, 12);
    sceneEvent(5, 9, 9, 0, 30);
    schedule->loadProject();
    EXPECT_EQ(clock(11), TagCalls{"tag 11"});

    schedule->reset();
    EXPECT_FALSE(schedule->windowStart().isValid());
    EXPECT_EQ(schedule->tagSetSlot(1).currentTag, -1);
    EXPECT_EQ(schedule->tagSetSlot(1).defaultTag, 10);
    EXPECT_EQ(schedule->model().instanceCount(), 0u);
    // Running events are applied again; the ended scene asks for nothing.
    EXPECT_EQ(clock(11), TagCalls{"tag 11"});
}

TEST_F(ScheduleEngineTest, AfterAResetTheSunAndOpeningHoursSetsReturnToTheirDefaultTag)
{
    // Daytime (tag 11) from 09:00 to 12:00 in force, the simulation stopped (the tags stay as
    // they were) and played again at 14:00, or on a day of the polar night without a daytime:
    // a day-or-night or opening-times set follows the calendar, so its default tag comes back;
    // any other set keeps what is in force.
    enum Kind { DayNight, OpeningTimes, Custom };
    const struct
    {
        Kind kind;
        int hour;
        QDate date;
        TagCalls afterReset;
    } cases[] = {{DayNight, 14, day, {"tag 10"}},
                 {DayNight, 12, day.addDays(1), {"tag 10"}},
                 {OpeningTimes, 14, day, {"tag 10"}},
                 {Custom, 14, day, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind) * 100 + c.hour);
        if (c.kind == DayNight)
            addTagSet<DayNightTagSet>(1, {10, 11});
        else if (c.kind == OpeningTimes)
            addTagSet<OpeningTimesTagSet>(1, {10, 11});
        else
            addTagSet(1, {10, 11});
        const Archive::ObjectId event =
            addEvent(tagKind, 11, until(day, QTime(9, 0), day, QTime(12, 0)));
        schedule->loadProject();
        EXPECT_EQ(clock(10), TagCalls{"tag 11"});
        schedule->reset();
        EXPECT_EQ(clock(c.hour, 0, c.date), c.afterReset);
        // Once in force, the default is not activated again.
        EXPECT_EQ(clock(c.hour, 30, c.date), TagCalls{});
        schedule->unloadProject();
        remove<Tovik::SchedulingEvent>(event);
        remove<TagSet>(1);
    }
}

TEST_F(ScheduleEngineTest, TheFirstTimeAfterALoadOrAResetTakesEffectAtOnce)
{
    // Daytime (tag 11) and scene 5 from 09:00 to 17:00. A simulation played at noon or, after a
    // stop, at 23:00 shows that hour at once (fade 0); what the clock brings later, the evening
    // or a step back, fades with the targets' own fades.
    constexpr int own = 0x7fffffff;
    addTagSet<DayNightTagSet>(1, {10, 11});
    addSpace(1);
    addScene(5, 1);
    tagEvent(11, 9, 17);
    sceneEvent(5, 9, 17);
    schedule->loadProject();
    const struct
    {
        bool resetBefore;
        int hour;
        TagCalls calls;
        std::vector<int> fades;
    } steps[] = {{false, 12, {"tag 11", "scene 5"}, {0, 0}},
                 {false, 17, {"tag 10", "withdraw 5"}, {own, own}},
                 {false, 12, {"tag 11", "scene 5"}, {own, own}},
                 {true, 23, {"tag 10"}, {0}},
                 {false, 12, {"tag 11", "scene 5"}, {own, own}},
                 {true, 12, {"tag 11", "scene 5"}, {0, 0}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.hour);
        if (step.resetBefore)
            schedule->reset();
        tagEngine.fades.clear();
        EXPECT_EQ(clock(step.hour), step.calls);
        EXPECT_EQ(tagEngine.fades, step.fades);
    }
}

TEST_F(ScheduleEngineTest, ChangedEventsReloadAndReplayUpToTheLastTime)
{
    addTagSet(1, {10, 11});
    schedule->loadProject();
    EXPECT_EQ(clock(10), TagCalls{});
    tagEvent(11, 9, 11);
    schedule->processScheduleChanges(555);
    EXPECT_EQ(tagEngine.take(), TagCalls{"tag 11"});
    EXPECT_EQ(tagEngine.times.back(), 555);
    EXPECT_TRUE(traced("[schedule] Process schedule archive changes\n"));

    schedule->processProjectPropertiesChanges(556);
    EXPECT_EQ(tagEngine.take(), TagCalls{"tag 11"});
    EXPECT_TRUE(traced("[schedule] Process project properties archive changes\n"));
}

TEST_F(ScheduleEngineTest, DisablingATagSetReloadsTheDayWithoutItsEvents)
{
    addTagSet(1, {10, 11});
    tagEvent(11, 9, 11);
    schedule->loadProject();
    EXPECT_EQ(clock(10), TagCalls{"tag 11"});

    const Archive::ArrayObjectChange change = switchTagSet(false);
    // The tag engine maps only tags of enabled sets.
    tagEngine.tagSets.erase(10);
    tagEngine.tagSets.erase(11);
    schedule->processChanges(46, {change});
    EXPECT_EQ(tagEngine.take(), TagCalls{});
    EXPECT_FALSE(schedule->model().hasInstances(0));
    // The replay waits for the clock: the set goes back to its default.
    EXPECT_EQ(clock(10, 1), TagCalls{"tag 10"});
}

// The tag engine learns its new tag map only after the tick's change reactions; the schedule's
// reload must see the new map all the same.
TEST_F(ScheduleEngineTest, SwitchingATagSetReloadsWithTheTagEnginesNewMap)
{
    struct Case
    {
        bool enabledBefore;
        TagCalls afterSwitch;
    };
    const std::vector<Case> cases = {{true, {"tag 10"}}, {false, {"tag 11"}}};
    for (const Case& c : cases) {
        addTagSet(1, {10, 11}, std::chrono::seconds(0), c.enabledBefore);
        const Archive::ObjectId event =
            addEvent(tagKind, 11, until(day, QTime(9, 0), day, QTime(11, 0)));
        switchTagSet(c.enabledBefore);
        schedule->loadProject();
        EXPECT_EQ(clock(10), c.enabledBefore ? TagCalls{"tag 11"} : TagCalls{});

        schedule->processChanges(46, {switchTagSet(!c.enabledBefore)});
        // The tag engine rebuilds after the change reactions of the tick.
        if (c.enabledBefore)
            tagEngine.tagSets.clear();
        else
            tagEngine.tagSets = {{10, 1}, {11, 1}};
        EXPECT_EQ(tagEngine.take(), TagCalls{}) << c.enabledBefore;
        EXPECT_EQ(clock(10, 1), c.afterSwitch) << c.enabledBefore;

        schedule->unloadProject();
        tagEngine.tagSets.clear();
        remove<Tovik::SchedulingEvent>(event);
        remove<CustomTagSet>(1);
    }
}

TEST_F(ScheduleEngineTest, TargetsOutsideTheEngineTablesAreSkipped)
{
    addTagSet(1, {10});
    addTagSet(45, {13});
    tagEngine.tagSets[900] = 1;
    addSpace(1);
    addSpace(35);
    addScene(600, 1);
    addScene(8, 35);
    sceneEvent(600, 9, 10);
    sceneEvent(8, 9, 10);
    sceneEvent(77, 9, 10);
    tagEvent(900, 9, 10);
    tagEvent(13, 9, 10);
    addEvent(99, 5, until(day, QTime(9, 0), day, QTime(10, 0)));
    schedule->loadProject();
    EXPECT_TRUE(traced("[schedule] Tag sets from id 40 on are not scheduled\n"));
    EXPECT_EQ(clock(9, 30), TagCalls{});
    EXPECT_TRUE(schedule->actions().empty());
    EXPECT_EQ(clock(10, 30), TagCalls{});

    // A clock value that is no date leaves the clock where it was.
    schedule->processTime(QDate(), QTime(11, 0), 1);
    schedule->processTime(day, QTime(), 1);
    EXPECT_EQ(schedule->lastTime(), at(day, 10, 30));
}

TEST_F(ScheduleEngineTest, LoadAndUnloadReachTheIntegrations)
{
    addTagSet(1, {10, 11});
    tagEvent(11, 9, 11);
    schedule->loadProject();
    EXPECT_EQ(hooks().loadedSchedule, schedule.get());
    EXPECT_EQ(clock(10), TagCalls{"tag 11"});
    schedule->setSuppressed(true, 1);

    schedule->unloadProject();
    EXPECT_EQ(hooks().hooks, (std::vector<std::string>{"loaded", "suppressed", "unloaded"}));
    EXPECT_FALSE(schedule->isSuppressed());
    EXPECT_EQ(schedule->tagSetSlot(1).defaultTag, -1);
    EXPECT_EQ(schedule->tagSetSlot(1).currentTag, -1);
    EXPECT_FALSE(schedule->windowStart().isValid());
    EXPECT_TRUE(schedule->actions().empty());

    // Without integrations nothing is reported, and nothing fails.
    integrations.reset();
    schedule->loadProject();
    schedule->setSuppressed(true, 1);
    schedule->unloadProject();
}

TEST_F(ScheduleEngineTest, RefresherDrivesTheClockAndAnswersForTheLoadedDay)
{
    addTagSet(1, {10, 11});
    tagEvent(11, 9, 11);
    schedule->loadProject();
    PlaybackEngine engine;
    const std::shared_ptr<Scheduling::ScheduleRefreshInterface> refresher =
        schedule->makeRefresher(engine);
    ASSERT_TRUE(refresher);
    EXPECT_TRUE(refresher->refreshesTime());
    EXPECT_TRUE(refresher->refreshesSchedule());

    refresher->refreshTime(day, QTime(10, 0));
    EXPECT_EQ(tagEngine.take(), TagCalls{"tag 11"});
    EXPECT_EQ(tagEngine.times.back(), engine.getEngineTime());
    EXPECT_EQ(refresher->loadedRange(), std::make_pair(at(day, 0), at(day, 0)));
    EXPECT_TRUE(refresher->hasInstances(0));
    EXPECT_TRUE(refresher->hasInstanceOn(0, day));
    EXPECT_FALSE(refresher->hasInstanceOn(0, day.addDays(1)));
    EXPECT_FALSE(refresher->hasInstances(1));

    refresher->refreshSchedule();
    EXPECT_EQ(tagEngine.take(), TagCalls{"tag 11"});
}

TEST_F(ScheduleEngineTest, EngineCommandsReachTheInstalledSchedule)
{
    addTagSet(1, {10, 11});
    tagEvent(11, 9, 11);
    PlaybackEngine engine;
    engine.setScheduleEngine(std::make_unique<ScheduleEngine>(tagEngine, sun, integrations));
    engine.scheduleEngine()->loadProject();
    EXPECT_NE(engine.scheduleRefresher(), nullptr);

    PlaybackCommand clockCommand(PlaybackCommand::SetScheduleDateTime);
    clockCommand.setHalves(std::int32_t(day.toJulianDay()), QTime(10, 0).msecsSinceStartOfDay());
    engine.processCommand(clockCommand);
    EXPECT_EQ(tagEngine.take(), TagCalls{"tag 11"});

    PlaybackCommand suppress(PlaybackCommand::SetScheduleSuppressed);
    suppress.index = 1;
    suppress.time = 42;
    engine.processCommand(suppress);
    EXPECT_TRUE(engine.scheduleEngine()->isSuppressed());
    suppress.index = 0;
    engine.processCommand(suppress);
    EXPECT_FALSE(engine.scheduleEngine()->isSuppressed());

    PlaybackCommand reset(PlaybackCommand::ResetEngine);
    engine.processCommand(reset);
    const auto& installed = static_cast<const ScheduleEngine&>(*engine.scheduleEngine());
    EXPECT_FALSE(installed.windowStart().isValid());
    EXPECT_EQ(installed.tagSetSlot(1).currentTag, -1);
}

} // namespace
