#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/tag_engine.h"

#include "model/custom_tag_set.h"
#include "model/day_night_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/hardware_input_tag_set.h"
#include "model/occupancy_tag_set.h"
#include "model/opening_times_tag_set.h"
#include "model/rotary_dial_tag_set.h"
#include "model/season_tag_set.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include "engine_doubles.h"
#include "support/array_table_database.h"
#include "tag_test_project.h"

#include "zelkor_core/logging.h"
#include "zelkor_core/print_capture.h"

#include "archive/edit_transaction.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using EngineDoubles::CallLog;
using TagCandidates = std::vector<TagEngine::Candidate>;
using TagBitSet = TagEngine::Tags;
using namespace std::chrono_literals;

constexpr int tagSetFade = TagEngine::setFade;

std::string sceneCall(const char* what, unsigned int scene, int fade, long long time)
{
    return std::string(what) + " " + std::to_string(scene) + " fade " + std::to_string(fade) +
           " at " + std::to_string(time);
}

// Records the scene starts and releases the tag engine asks for.
class TagTestSpaceEngine : public AbstractSpaceEngine
{
public:
    explicit TagTestSpaceEngine(CallLog& log) : log(log) {}
    void startScene(unsigned int scene, int fade, long long time) override
    {
        log.push_back(sceneCall("start", scene, fade, time));
    }
    void releaseScene(unsigned int scene, int fade, long long time) override
    {
        log.push_back(sceneCall("release", scene, fade, time));
    }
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
    CallLog& log;
};

// Records the tag engine's integration calls.
class TagTestIntegrations : public EngineDoubles::RecordingIntegrationEngine
{
public:
    using RecordingIntegrationEngine::RecordingIntegrationEngine;
    void tagSetLoaded(int tagSetId, bool emergency, AbstractTagEngine&) override
    {
        log.push_back("loaded " + std::to_string(tagSetId) + (emergency ? " emergency" : ""));
    }
    void tagSetUnloaded(int tagSetId) override
    {
        log.push_back("unloaded " + std::to_string(tagSetId));
    }
    void activeTagChanged(int tagSetId, int tagId) override
    {
        log.push_back("source " + std::to_string(tagSetId) + " " + std::to_string(tagId));
    }
};

// Collects the active-tag events posted to the application object.
class TagEventCatcher : public QObject
{
public:
    using Event = PlaybackAPI::ActiveTagsChangeEvent;
    struct Seen
    {
        TagBitSet active;
        TagBitSet activated;
    };

    TagEventCatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~TagEventCatcher() override { QCoreApplication::instance()->removeEventFilter(this); }

    std::vector<Seen> take()
    {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), Event::eventType());
        std::vector<Seen> taken;
        taken.swap(seen);
        return taken;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != QCoreApplication::instance() || event->type() != Event::eventType())
            return false;
        const auto* change = static_cast<const Event*>(event);
        seen.push_back({change->active, change->activated});
        return true;
    }

private:
    std::vector<Seen> seen;
};

// The texts of category 5 "Trigger" at level 2 "Normal".
class TagLogCapture
{
public:
    TagLogCapture() { addLogSink(&TagLogCapture::sink, this); }
    ~TagLogCapture() { removeLogSink(&TagLogCapture::sink, this); }
    std::vector<std::string> lines;

private:
    static void sink(unsigned int category, long, const char* text, void* context)
    {
        if (category == 130 + 8 * 5 + 2)
            static_cast<TagLogCapture*>(context)->lines.emplace_back(text);
    }
};

TagBitSet tagBits(std::initializer_list<std::size_t> ids)
{
    TagBitSet tags(AbstractTagEngine::tagCount);
    for (std::size_t id : ids)
        tags.set(id);
    return tags;
}

// Occupancy set 0: 10 vacant (default), 11 occupied; day/night set 1: 20 day (default),
// 21 night. Space 0 is the top space.
class TagEngineTest : public ArrayTableDatabaseTest
{
protected:
    TagEngineTest()
        : ArrayTableDatabaseTest(TagProject::arrayDefinitions(), QStringLiteral("tag engine"))
    {
    }

    void project(const std::function<void()>& build)
    {
        Archive::EditTransaction transaction(dbId);
        build();
        transaction.commit();
    }

    void occupancyAndDay(std::chrono::milliseconds occupancyFade = 0ms)
    {
        TagProject::addSpace(dbId, 0, Archive::INVALID_OBJECT);
        TagProject::addTagSet<OccupancyTagSet>(dbId, 0, {10, 11}, occupancyFade);
        TagProject::addTagSet<DayNightTagSet>(dbId, 1, {20, 21});
    }

    // Loads, switches scene control on and forgets the calls so far.
    void loadAndControl()
    {
        tags.load();
        tags.enableSceneControl({});
        calls.clear();
    }

    struct ArrayChange
    {
        Archive::ArrayId arrayId;
        Archive::ArrayObjectChanges changes;
    };
    // Deletes the object in its own edit; answers the change set the engine gets for it.
    template <class T> ArrayChange removal(Archive::ObjectId id)
    {
        const Archive::ArrayId arrayId = getArrayIdForType<T>();
        Archive::ArrayObjectChange change;
        change.objectId = id;
        change.oldVersion = Archive::findObject(arrayId, id, dbId).slot();
        project([&] { Archive::removeObject(arrayId, Archive::findObject<T>(id, dbId), dbId); });
        return {arrayId, {change}};
    }

    CallLog calls;
    TagTestSpaceEngine spaces{calls};
    std::unique_ptr<AbstractIntegrationEngine> integrations =
        std::make_unique<TagTestIntegrations>(calls);
    PlaybackEngine engine;
    TagEngine tags{spaces, integrations, engine};
};

} // namespace

TEST_F(TagEngineTest, ActivatingATagClearsTheRestOfItsSet)
{
    project([&] {
        occupancyAndDay();
        TagProject::addTagSet<CustomTagSet>(dbId, 2, {30, 31, 32});
    });
    tags.load();
    EXPECT_EQ(tags.getActiveTags(), tagBits({10, 20, 30}));

    tags.activateTag(32, tagSetFade, 0);
    tags.activateTag(11, tagSetFade, 0);
    EXPECT_EQ(tags.getActiveTags(), tagBits({11, 20, 32}));
    EXPECT_EQ(tags.getActiveTag(0), 11);
    EXPECT_EQ(tags.getActiveTag(2), 32);
    EXPECT_TRUE(tags.isTagActive(32));
    EXPECT_FALSE(tags.isTagActive(30));

    // Tags of no set, ids beyond the tags and sets without an active tag.
    tags.activateTag(99, tagSetFade, 0);
    tags.activateTag(800, tagSetFade, 0);
    tags.activateTag(0xFFFFFFFFu, tagSetFade, 0);
    EXPECT_EQ(tags.getActiveTags(), tagBits({11, 20, 32}));
    EXPECT_EQ(tags.getTagSet(31), 2);
    EXPECT_EQ(tags.getTagSet(99), -1);
    EXPECT_EQ(tags.getTagSet(800), -1);
    EXPECT_EQ(tags.getActiveTag(39), -1);
    EXPECT_EQ(tags.getActiveTag(40), -1);
    EXPECT_FALSE(tags.isTagActive(800));
}

// Each kind's default tag is active after loading and its source reports it; the kinds without
// a default, disabled sets and sets without tags activate nothing.
TEST_F(TagEngineTest, DefaultTagsOfTheKinds)
{
    struct Case
    {
        std::function<void(Archive::ObjectId, const std::vector<std::uint32_t>&)> add;
        std::vector<std::uint32_t> tagIds;
        int defaultTag;
        std::string loaded;
    };
    const auto kind = [this](auto make, bool enabled = true) {
        return [this, enabled](Archive::ObjectId id, const std::vector<std::uint32_t>& ids) {
            TagProject::addTagSet<typename decltype(make)::type>(dbId, id, ids, 0ms, enabled);
        };
    };
    const std::vector<Case> cases = {
        {kind(std::common_type<OccupancyTagSet>()), {100, 101}, 100, "loaded 0"},
        {kind(std::common_type<DayNightTagSet>()), {110, 111}, 110, "loaded 1"},
        {kind(std::common_type<TwentyFourHourRhythmTagSet>()), {120, 121}, -1, "loaded 2"},
        {kind(std::common_type<TypeOfDayTagSet>()), {130, 131}, -1, "loaded 3"},
        {kind(std::common_type<OpeningTimesTagSet>()), {140, 141}, 140, "loaded 4"},
        {kind(std::common_type<EmergencyTagSet>()), {150, 151}, 150, "loaded 5 emergency"},
        {kind(std::common_type<SeasonTagSet>()), {160, 161}, -1, "loaded 6"},
        {kind(std::common_type<RotaryDialTagSet>()), {170, 171}, 170, "loaded 7"},
        {kind(std::common_type<HardwareInputTagSet>()), {180, 181}, 180, "loaded 8"},
        {kind(std::common_type<CustomTagSet>()), {190, 191}, 190, "loaded 9"},
        {kind(std::common_type<CustomTagSet>(), false), {200, 201}, -1, ""},
        {kind(std::common_type<EmergencyTagSet>()), {}, -1, "loaded 11 emergency"},
    };
    project([&] {
        for (std::size_t i = 0; i < cases.size(); ++i)
            cases[i].add(Archive::ObjectId(i), cases[i].tagIds);
    });
    tags.load();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(tags.getActiveTag(unsigned(i)), c.defaultTag) << i;
        if (!c.loaded.empty())
            EXPECT_NE(std::find(calls.begin(), calls.end(), c.loaded), calls.end()) << i;
        const std::string source =
            "source " + std::to_string(i) + " " + std::to_string(c.defaultTag);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), source), c.defaultTag >= 0 ? 1 : 0) << i;
        for (std::uint32_t tag : c.tagIds)
            EXPECT_EQ(tags.getTagSet(tag), c.loaded.empty() ? -1 : int(i)) << i;
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "loaded 10"), 0);

    calls.clear();
    tags.clear();
    EXPECT_EQ(calls, (CallLog{"unloaded 0", "unloaded 1", "unloaded 2", "unloaded 3", "unloaded 4",
                              "unloaded 5", "unloaded 6", "unloaded 7", "unloaded 8", "unloaded 9",
                              "unloaded 11"}));
    EXPECT_TRUE(tags.getActiveTags().none());
}

// A deleted active tag leaves its set without an active tag; the rebuild brings the default
// back and reports it, and the next post names it as newly active.
TEST_F(TagEngineTest, DefaultsComeBackWhenNothingIsActive)
{
    project([&] { occupancyAndDay(); });
    tags.load();
    TagEventCatcher events;
    tags.postChanges();
    events.take();
    tags.activateTag(11, tagSetFade, 0);
    tags.postChanges();
    events.take();
    calls.clear();

    const auto change = removal<Tag>(11);
    tags.processChanges(change.arrayId, change.changes);
    EXPECT_EQ(tags.getActiveTag(0), -1);
    tags.rebuildIfNeeded(500);
    EXPECT_EQ(tags.getActiveTag(0), 10);
    EXPECT_EQ(calls, (CallLog{"unloaded 0", "unloaded 1", "loaded 0", "loaded 1", "source 0 10"}));
    tags.postChanges();
    const auto seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].active, tagBits({10, 20}));
    EXPECT_EQ(seen[0].activated, tagBits({10}));

    // Without a change nothing is rebuilt.
    calls.clear();
    tags.processChanges(getArrayIdForType<Tag>(), {});
    tags.rebuildIfNeeded(600);
    EXPECT_TRUE(calls.empty());
}

// Scene 1 {occupied}, 2 {occupied, night}, 3 {day, night}, 4 {occupied}: the candidates of the
// space, best first: more active tags used up wins, equal scores go to the lower scene id.
TEST_F(TagEngineTest, CandidatesAreScoredByTheActiveTagsTheyUse)
{
    project([&] {
        occupancyAndDay();
        TagProject::addScene(dbId, 1, 0, {11});
        TagProject::addScene(dbId, 2, 0, {11, 21});
        TagProject::addScene(dbId, 3, 0, {20, 21});
        TagProject::addScene(dbId, 4, 0, {11});
    });
    struct Case
    {
        std::vector<unsigned int> activate;
        TagCandidates expected;
    };
    const Case cases[] = {
        {{10, 20}, {{3, 1}}},
        {{11, 20}, {{1, 1}, {3, 1}, {4, 1}}},
        {{11, 21}, {{2, 2}, {1, 1}, {3, 1}, {4, 1}}},
        {{10, 21}, {{3, 1}}},
    };
    tags.load();
    for (const Case& c : cases) {
        for (unsigned int tag : c.activate)
            tags.activateTag(tag, tagSetFade, 0);
        tags.evaluateAll(0);
        EXPECT_EQ(tags.lastCandidates(0), c.expected) << c.activate[0] << " " << c.activate[1];
    }
    EXPECT_TRUE(tags.lastCandidates(30).empty());
}

// Scenes of one occupancy tag and of a day/night tag fit only together; scenes whose tags
// belong to no enabled set fit any active tags.
TEST_F(TagEngineTest, RequirementsOfSeveralSetsAndOfDisabledSets)
{
    project([&] {
        occupancyAndDay();
        TagProject::addTagSet<CustomTagSet>(dbId, 2, {40, 41}, 0ms, false);
        TagProject::addScene(dbId, 1, 0, {11, 21});
        TagProject::addScene(dbId, 2, 0, {40});
        TagProject::addScene(dbId, 3, 0, {});
    });
    tags.load();
    tags.evaluateAll(0);
    EXPECT_EQ(tags.lastCandidates(0), (TagCandidates{{2, 0}}));
    tags.activateTag(11, tagSetFade, 0);
    tags.evaluateAll(0);
    EXPECT_EQ(tags.lastCandidates(0), (TagCandidates{{2, 0}}));
    tags.activateTag(21, tagSetFade, 0);
    tags.evaluateAll(0);
    EXPECT_EQ(tags.lastCandidates(0), (TagCandidates{{1, 2}, {2, 0}}));
}

// A rotary-dial set 2 (30 default, 31, 32): with a non-default tag active a scene that does not
// mention the set does not fit; with the default tag active it may.
TEST_F(TagEngineTest, RotaryDialTagsExcludeScenesThatDoNotMentionTheSet)
{
    project([&] {
        occupancyAndDay();
        TagProject::addTagSet<RotaryDialTagSet>(dbId, 2, {30, 31, 32});
        TagProject::addScene(dbId, 1, 0, {11});
        TagProject::addScene(dbId, 2, 0, {11, 31});
        TagProject::addScene(dbId, 3, 0, {31, 32});
        TagProject::addScene(dbId, 4, 0, {30});
    });
    struct Case
    {
        unsigned int rotaryTag;
        TagCandidates expected;
    };
    const Case cases[] = {
        {30, {{1, 1}, {4, 1}}},
        {31, {{2, 2}, {3, 1}}},
        {32, {{3, 1}}},
    };
    tags.load();
    tags.activateTag(11, tagSetFade, 0);
    for (const Case& c : cases) {
        tags.activateTag(c.rotaryTag, tagSetFade, 0);
        tags.evaluateAll(0);
        EXPECT_EQ(tags.lastCandidates(0), c.expected) << c.rotaryTag;
    }
}

// Activation with scene control on: the set's fade for 0x7fffffff, the only candidate started,
// a second set's tag that adds a better candidate starts it, kept candidates change nothing.
TEST_F(TagEngineTest, ActivationsChooseTheScenesOfTheSetsSpaces)
{
    project([&] {
        occupancyAndDay(3000ms);
        TagProject::addScene(dbId, 1, 0, {10});
        TagProject::addScene(dbId, 2, 0, {11});
        TagProject::addScene(dbId, 3, 0, {11, 21});
    });
    tags.load();
    tags.enableSceneControl({});
    EXPECT_EQ(calls.back(), sceneCall("start", 1, 0, 0));
    calls.clear();

    tags.activateTag(11, tagSetFade, 50);
    tags.activateTag(21, 25, 60);
    tags.activateTag(11, tagSetFade, 70);
    tags.activateTag(20, tagSetFade, 80);
    tags.activateTag(10, tagSetFade, 90);
    tags.activateTag(21, tagSetFade, 95);
    EXPECT_EQ(calls,
              (CallLog{"source 0 11", sceneCall("start", 2, 300, 50), "source 1 21",
                       sceneCall("start", 3, 25, 60), "source 1 20", sceneCall("start", 2, 0, 80),
                       "source 0 10", sceneCall("start", 1, 300, 90), "source 1 21"}));
}

TEST_F(TagEngineTest, NoCandidateReleasesOnlyWithoutARequest)
{
    project([&] {
        occupancyAndDay();
        TagProject::addScene(dbId, 1, 0, {11});
        TagProject::addScene(dbId, 5, 0, {});
    });
    loadAndControl();
    tags.activateTag(11, tagSetFade, 10);
    tags.activateTag(10, tagSetFade, 20);
    tags.activateTag(11, tagSetFade, 30);
    tags.requestScene(5, 40, false, 40);
    tags.activateTag(10, tagSetFade, 50);
    tags.withdrawScene(5, 60, 60);
    EXPECT_EQ(calls, (CallLog{"source 0 11", sceneCall("start", 1, 0, 10), "source 0 10",
                              sceneCall("release", 1, 0, 20), "source 0 11",
                              sceneCall("start", 1, 0, 30), sceneCall("start", 5, 40, 40),
                              "source 0 10", sceneCall("release", 5, 60, 60)}));
}

// Several candidates: one that has just become a candidate replaces a requested scene and
// clears the request; kept candidates leave the active scene, and a standing request, alone.
TEST_F(TagEngineTest, NewCandidatesSupersedeRequestsKeptOnesDoNot)
{
    project([&] {
        occupancyAndDay();
        TagProject::addScene(dbId, 1, 0, {11});
        TagProject::addScene(dbId, 2, 0, {21});
        TagProject::addScene(dbId, 4, 0, {11});
        TagProject::addScene(dbId, 5, 0, {});
    });
    loadAndControl();
    tags.activateTag(11, tagSetFade, 10);
    tags.requestScene(5, 7, false, 20);
    tags.activateTag(21, tagSetFade, 30);
    // The request was cleared: withdrawing it does nothing.
    tags.withdrawScene(5, 7, 40);
    EXPECT_EQ(calls,
              (CallLog{"source 0 11", sceneCall("start", 1, 0, 10), sceneCall("start", 5, 7, 20),
                       "source 1 21", sceneCall("start", 2, 0, 30)}));

    calls.clear();
    tags.requestScene(4, 8, false, 50);
    tags.activateTag(21, tagSetFade, 60);
    tags.withdrawScene(4, 9, 70);
    tags.requestScene(5, 8, false, 80);
    tags.withdrawScene(5, 9, 90);
    EXPECT_EQ(calls, (CallLog{sceneCall("start", 4, 8, 50), sceneCall("start", 5, 8, 80),
                              sceneCall("start", 1, 9, 90)}));
}

TEST_F(TagEngineTest, RequestsStartOnlyUnderSceneControlAndForceRestarts)
{
    project([&] {
        occupancyAndDay();
        TagProject::addScene(dbId, 1, 0, {11});
        TagProject::addScene(dbId, 5, 0, {});
        TagProject::addScene(dbId, 6, Archive::INVALID_OBJECT, {});
    });
    tags.load();
    calls.clear();
    tags.requestScene(5, 7, false, 10);
    tags.activateTag(11, tagSetFade, 20);
    tags.withdrawScene(5, 7, 30);
    EXPECT_EQ(calls, (CallLog{"source 0 11"}));
    EXPECT_FALSE(tags.isSceneControlOn());

    tags.enableSceneControl({});
    calls.clear();
    tags.requestScene(5, 7, false, 40);
    tags.requestScene(5, 7, false, 50);
    tags.requestScene(5, 8, true, 60);
    tags.requestScene(6, 8, true, 70);
    tags.requestScene(500, 8, true, 80);
    tags.withdrawScene(500, 8, 90);
    EXPECT_EQ(calls, (CallLog{sceneCall("start", 5, 7, 40), sceneCall("start", 5, 8, 60)}));

    tags.disableSceneControl();
    calls.clear();
    tags.activateTag(10, tagSetFade, 100);
    EXPECT_EQ(calls, (CallLog{"source 0 10"}));
}

// Switching scene control on runs the callback first, forgets the active scenes and lets every
// space choose with fade 0 at time 0.
TEST_F(TagEngineTest, EnablingSceneControlChoosesInEverySpace)
{
    project([&] {
        occupancyAndDay();
        TagProject::addSpace(dbId, 1, 0);
        TagProject::addSpace(dbId, 2, 0);
        TagProject::addScene(dbId, 1, 0, {10});
        TagProject::addScene(dbId, 2, 2, {20});
    });
    tags.load();
    calls.clear();
    tags.enableSceneControl([this] { calls.push_back("callback"); });
    tags.enableSceneControl({});
    EXPECT_EQ(calls, (CallLog{"callback", sceneCall("start", 1, 0, 0), sceneCall("start", 2, 0, 0),
                              sceneCall("start", 1, 0, 0), sceneCall("start", 2, 0, 0)}));
}

// The set's spaces are evaluated in order of first use, a child directly after its listed
// parent: space 1, its child 2, then space 3.
TEST_F(TagEngineTest, SpacesOfASetFollowTheirParents)
{
    project([&] {
        occupancyAndDay();
        TagProject::addSpace(dbId, 1, 0);
        TagProject::addSpace(dbId, 2, 1);
        TagProject::addSpace(dbId, 3, 0);
        TagProject::addScene(dbId, 1, 1, {11});
        TagProject::addScene(dbId, 2, 3, {11});
        TagProject::addScene(dbId, 3, 2, {11});
    });
    loadAndControl();
    tags.activateTag(11, tagSetFade, 5);
    EXPECT_EQ(calls, (CallLog{"source 0 11", sceneCall("start", 1, 0, 5),
                              sceneCall("start", 3, 0, 5), sceneCall("start", 2, 0, 5)}));
}

// Re-activating the active tag posts an event with nothing newly active and lets the set's
// spaces choose again (here over a request); the events come once per post.
TEST_F(TagEngineTest, ReactivationPostsAnEventWithAnEmptyNewSet)
{
    project([&] {
        occupancyAndDay();
        TagProject::addScene(dbId, 1, 0, {11});
        TagProject::addScene(dbId, 5, 0, {});
    });
    TagEventCatcher events;
    tags.load();
    tags.postChanges();
    auto seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].active, tagBits({10, 20}));
    EXPECT_EQ(seen[0].activated, tagBits({10, 20}));
    tags.postChanges();
    EXPECT_TRUE(events.take().empty());

    tags.enableSceneControl({});
    tags.activateTag(11, tagSetFade, 10);
    tags.activateTag(10, tagSetFade, 20);
    tags.activateTag(11, tagSetFade, 30);
    tags.postChanges();
    seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].active, tagBits({11, 20}));
    EXPECT_EQ(seen[0].activated, tagBits({11}));

    tags.requestScene(5, 0, false, 40);
    calls.clear();
    tags.activateTag(11, tagSetFade, 50);
    tags.postChanges();
    seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].active, tagBits({11, 20}));
    EXPECT_TRUE(seen[0].activated.none());
    EXPECT_EQ(seen[0].activated.size(), AbstractTagEngine::tagCount);
    // The source already reports the tag.
    EXPECT_EQ(calls, (CallLog{sceneCall("start", 1, 0, 50)}));
}

TEST_F(TagEngineTest, ActivationLogLineNamesTagAndSet)
{
    project([&] { occupancyAndDay(); });
    tags.load();
    TagLogCapture log;
    tags.activateTag(11, tagSetFade, 0);
    tags.activateTag(99, tagSetFade, 0);
    engine.setDisplayNameHook([](Archive::ArrayId arrayId, std::uint32_t id) {
        if (arrayId == getArrayIdForType<Tag>())
            return id == 21 ? QStringLiteral("Night") : QString();
        return arrayId == getArrayIdForType<TagSet>() ? QStringLiteral("Day and night") : QString();
    });
    tags.activateTag(21, tagSetFade, 0);
    tags.activateTag(10, tagSetFade, 0);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"12 activated in 1\n", "Night activated in Day and night\n",
                                        "11 activated in Day and night\n"}));
}

// Ids beyond the engine's tables are skipped, each kind reported once; the rest still loads.
TEST_F(TagEngineTest, IdsBeyondTheTablesAreSkippedAndReportedOnce)
{
    PrintCapture capture;
    project([&] {
        occupancyAndDay();
        TagProject::addSpace(dbId, 30, 0);
        TagProject::addSpace(dbId, 31, 0);
        TagProject::addTagSet<CustomTagSet>(dbId, 40, {50, 51});
        TagProject::addTagSet<CustomTagSet>(dbId, 41, {52});
        TagProject::addTagSet<CustomTagSet>(dbId, 3, {60, 800, 801});
        TagProject::addScene(dbId, 1, 0, {60});
        TagProject::addScene(dbId, 2, 30, {60});
        TagProject::addScene(dbId, 3, 31, {60});
        TagProject::addScene(dbId, 500, 0, {60});
        TagProject::addScene(dbId, 501, 0, {60});
        TagProject::addScene(dbId, 4, 0, {11, 900, 901});
    });
    tags.load();
    EXPECT_EQ(tags.getTagSet(50), -1);
    EXPECT_EQ(tags.getTagSet(60), 3);
    EXPECT_EQ(tags.getActiveTag(3), 60);
    tags.enableSceneControl({});
    EXPECT_EQ(tags.lastCandidates(0), (TagCandidates{{1, 1}}));
    calls.clear();
    tags.requestScene(2, 0, false, 0);
    tags.requestScene(500, 0, false, 0);
    tags.activateTag(11, tagSetFade, 0);
    EXPECT_EQ(tags.lastCandidates(0), (TagCandidates{{1, 1}, {4, 1}}));

    const auto texts = PrintCapture::texts();
    for (const char* what : {"space beyond the spaces", "tag set beyond the tag sets",
                             "tag beyond the tags", "scene beyond the scenes",
                             "scene in a space beyond the spaces", "scene tag beyond the tags"}) {
        const auto count = std::count_if(texts.begin(), texts.end(), [what](const std::string& t) {
            return t.find(std::string("Skipping ") + what + ":") != std::string::npos;
        });
        EXPECT_EQ(count, 1) << what;
    }
}

// Deleting the active scene or its space makes the engine forget it: the rebuild releases
// nothing (the space engine drops the scene itself). A tag-set edit only rebuilds.
TEST_F(TagEngineTest, DeletedScenesAndSpacesAreForgotten)
{
    project([&] {
        occupancyAndDay();
        TagProject::addSpace(dbId, 1, 0);
        TagProject::addScene(dbId, 1, 0, {11});
        TagProject::addScene(dbId, 2, 1, {11});
    });
    loadAndControl();
    tags.activateTag(11, tagSetFade, 10);
    calls.clear();
    for (const auto& change : {removal<Scene>(1), removal<Space>(1)})
        tags.processChanges(change.arrayId, change.changes);
    EXPECT_TRUE(tags.lastCandidates(0).empty());
    EXPECT_TRUE(tags.lastCandidates(1).empty());
    tags.rebuildIfNeeded(20);
    EXPECT_EQ(calls, (CallLog{"unloaded 0", "unloaded 1", "loaded 0", "loaded 1"}));

    // A scene edit in place: the rebuild evaluates at the engine time.
    project([&] { TagProject::addScene(dbId, 3, 0, {11}); });
    calls.clear();
    Archive::ArrayObjectChange added;
    added.objectId = 3;
    added.newVersion = Archive::findObject(getArrayIdForType<Scene>(), 3, dbId).slot();
    tags.processChanges(getArrayIdForType<Scene>(), {added});
    tags.rebuildIfNeeded(30);
    EXPECT_EQ(calls, (CallLog{"unloaded 0", "unloaded 1", "loaded 0", "loaded 1",
                              sceneCall("start", 3, 0, 30)}));
}

// The engine's commands reach the installed tag engine: 32 activates with the set's fade, 101
// switches scene control on (after the reset), 104 off; the loop posts the change event.
TEST_F(TagEngineTest, EngineCommandsAndTheLoopReachTheTagEngine)
{
    project([&] {
        occupancyAndDay(2000ms);
        TagProject::addScene(dbId, 1, 0, {11});
    });
    auto installed = std::make_unique<TagEngine>(spaces, integrations, engine);
    TagEngine& tagEngine = *installed;
    engine.setTagEngine(std::move(installed));
    tagEngine.load();
    calls.clear();

    PlaybackCommand restart(PlaybackCommand::RestartEngine);
    engine.processCommand(restart);
    EXPECT_TRUE(tagEngine.isSceneControlOn());
    PlaybackCommand activate(PlaybackCommand::ActivateTag);
    activate.index = 11;
    activate.time = 77;
    engine.processCommand(activate);
    EXPECT_EQ(calls, (CallLog{"source 0 11", sceneCall("start", 1, 200, 77)}));
    PlaybackCommand reset(PlaybackCommand::ResetEngine);
    engine.processCommand(reset);
    EXPECT_FALSE(tagEngine.isSceneControlOn());

    TagEventCatcher events;
    tagEngine.postChanges();
    events.take();
    engine.start();
    PlaybackCommand again(PlaybackCommand::ActivateTag);
    again.index = 10;
    engine.postCommand(again, true);
    engine.stop();
    const auto seen = events.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].activated, tagBits({10}));
}

// Closing the project switches scene control off before the programming is cleared: the next
// project's tags choose no scene until it is restarted.
TEST_F(TagEngineTest, UnloadingTheProjectSwitchesSceneControlOff)
{
    project([&] {
        occupancyAndDay();
        TagProject::addScene(dbId, 1, 0, {11});
    });
    PlaybackEngine& shared = PlaybackEngine::get();
    auto installed = std::make_unique<TagEngine>(spaces, integrations, shared);
    TagEngine& tagEngine = *installed;
    shared.setTagEngine(std::move(installed));
    tagEngine.load();
    tagEngine.enableSceneControl({});
    PlaybackAPI::unloadProject();
    const bool controlAfterUnload = tagEngine.isSceneControlOn();
    tagEngine.load();
    calls.clear();
    tagEngine.activateTag(11, tagSetFade, 10);
    const CallLog activation = calls;
    shared.setTagEngine(nullptr);
    EXPECT_FALSE(controlAfterUnload);
    EXPECT_EQ(activation, (CallLog{"source 0 11"}));
}

// A set's stored fade beyond the engine's range becomes the longest fade below the own-fade
// mark, never a negative fade or the mark itself.
TEST_F(TagEngineTest, StoredTagSetFadesBeyondTheRangeAreCut)
{
    struct Case
    {
        std::chrono::milliseconds stored;
        int fade;
    };
    const Case cases[] = {
        {3000ms, 300},
        {std::chrono::milliseconds(21474836460LL), 0x7ffffffe},
        {std::chrono::milliseconds(21474836470LL), 0x7ffffffe},
        {std::chrono::milliseconds(42949672950LL), 0x7ffffffe},
    };
    // Set i holds tags 10i + 10 and 10i + 11; scene i + 1 in space i + 1 carries the second.
    project([&] {
        TagProject::addSpace(dbId, 0, Archive::INVALID_OBJECT);
        for (std::uint32_t i = 0; i < std::size(cases); ++i) {
            TagProject::addSpace(dbId, i + 1, 0);
            TagProject::addTagSet<CustomTagSet>(dbId, i, {10 * i + 10, 10 * i + 11},
                                                cases[i].stored);
            TagProject::addScene(dbId, i + 1, i + 1, {10 * i + 11});
        }
    });
    loadAndControl();
    for (std::uint32_t i = 0; i < std::size(cases); ++i) {
        calls.clear();
        tags.activateTag(10 * i + 11, tagSetFade, 5);
        EXPECT_EQ(calls, (CallLog{"source " + std::to_string(i) + " " + std::to_string(10 * i + 11),
                                  sceneCall("start", i + 1, cases[i].fade, 5)}))
            << cases[i].stored.count();
    }
}

// A change entry whose new version is of another class than the array's counts as a deletion.
TEST_F(TagEngineTest, NewVersionsOfAnotherClassCountAsDeleted)
{
    project([&] {
        occupancyAndDay();
        TagProject::addScene(dbId, 1, 0, {11});
    });
    loadAndControl();
    tags.activateTag(11, tagSetFade, 10);
    ASSERT_EQ(tags.lastCandidates(0), (TagCandidates{{1, 1}}));

    Archive::ArrayObjectChange change;
    change.objectId = 1;
    change.oldVersion = Archive::findObject(getArrayIdForType<Scene>(), 1, dbId).slot();
    change.newVersion = ObjectSlot{std::make_shared<Tag>(), 2, 0};
    tags.processChanges(getArrayIdForType<Scene>(), {change});
    EXPECT_TRUE(tags.lastCandidates(0).empty());

    // The active tag whose entry holds another class is cleared like a deleted one.
    Archive::ArrayObjectChange tagChange;
    tagChange.objectId = 11;
    tagChange.newVersion = ObjectSlot{std::make_shared<Scene>(), 2, 0};
    tags.processChanges(getArrayIdForType<Tag>(), {tagChange});
    EXPECT_FALSE(tags.isTagActive(11));
}
