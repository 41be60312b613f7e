// A project played through the flat interface as the application plays it: loaded, started,
// restarted, driven by the schedule and by a tag from another thread, watched through the
// events posted to the application object, and closed again.
#include "engine_members_support.h"
#include "engine_test_project.h"
#include "space_engine_test_support.h"
#include "tag_test_project.h"

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/tag_engine.h"

#include "model/custom_tag_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Space 0 with a Dependent child 1; scenes 1, 2 and 3 of space 0 tagged 10 (the set's
// default), 11 and 12, and an untagged scene 4 of space 1; tag 11 is scheduled from 10:00 for
// an hour. User numbers are the ids plus one.
class FlatApiProjectTest : public EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineProjectTest::SetUp();
        // The engine's own members afresh: an earlier test may have installed doubles.
        engine.setSpaceEngine(nullptr);
        Archive::EditTransaction transaction(dbId);
        TagProject::addSpace(dbId, 0, Archive::INVALID_OBJECT);
        TagProject::addSpace(dbId, 1, 0);
        TagProject::addTagSet<CustomTagSet>(dbId, 0, {10, 11, 12});
        TagProject::addScene(dbId, 1, 0, {10});
        TagProject::addScene(dbId, 2, 0, {11});
        TagProject::addScene(dbId, 3, 0, {12});
        TagProject::addScene(dbId, 4, 1, {});
        Archive::ObjectId eventId = Archive::INVALID_OBJECT;
        Archive::addObject(52, eventId,
                           EngineMembers::scheduledEvent(Tovik::SchedulingEvent::tagTarget, 11, day,
                                                         QTime(10, 0), 3600),
                           dbId);
        transaction.commit();
    }

    void TearDown() override
    {
        if (engine.isRunning())
            PlaybackAPI::stopEngine();
        PlaybackAPI::unloadProject();
        PlaybackAPI::resumeTicks();
        engine.setFrozen(false);
        engine.setSpaceEngine(nullptr);
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
        EngineProjectTest::TearDown();
    }

    static bitvector tagSet(const std::vector<std::uint32_t>& ids)
    {
        bitvector bits(AbstractTagEngine::tagCount);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }

    // Whether any states event recorded the change.
    static bool sawChange(const SpaceTest::SpaceEventCatcher::Seen& seen,
                          const SceneStateChange& change)
    {
        return std::any_of(seen.states.begin(), seen.states.end(), [&](const auto& states) {
            return std::find(states.scenes.begin(), states.scenes.end(), change) !=
                   states.scenes.end();
        });
    }

    PlaybackEngine& engine = PlaybackEngine::get();
    const QDate day{2024, 5, 6};
};

TEST_F(FlatApiProjectTest, APlayedProjectLeavesNothingBehind)
{
    using State = PlaybackAPI::SceneState;
    EngineMembers::TagAndScheduleEvents tagEvents;
    SpaceTest::SpaceEventCatcher spaceEvents;
    SpaceTest::TriggerLogCapture logged;

    PlaybackAPI::loadProject(-1, QStringLiteral("/p"), false);
    PlaybackAPI::loadIntegrations();
    PlaybackAPI::startEngine();
    ASSERT_TRUE(engine.isRunning());
    PlaybackAPI::resumeTicks();
    EXPECT_EQ(PlaybackAPI::getSpaceScenes(1), std::vector<std::uint32_t>{4});
    EXPECT_EQ(PlaybackAPI::getTagSetIdByNumber(1), 0);

    // The restart lets the default tag choose scene 1; the Dependent child is held by it.
    PlaybackAPI::startProjectSimulation();
    EXPECT_EQ(PlaybackAPI::getSpaceState(0).sceneId, 1);
    EXPECT_EQ(PlaybackAPI::getSpaceState(1).heldByAncestor, 1);

    // The schedule puts tag 11 in force, then a tag from this thread chooses scene 3.
    PlaybackAPI::setSimulatedDateTime(QDateTime(day, QTime(10, 30), Qt::UTC));
    PlaybackAPI::activateTag(12, PlaybackAPI::getCurrentTime());
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(PlaybackAPI::getSpaceState(0).sceneId, 3);
    EXPECT_EQ(PlaybackAPI::getSpaceState(1).heldByAncestor, 1);
    EXPECT_EQ(PlaybackAPI::getActiveTags(), tagSet({12}));
    EXPECT_TRUE(PlaybackAPI::isTagActive(12));

    const SpaceTest::SpaceEventCatcher::Seen seen = spaceEvents.take();
    EXPECT_TRUE(sawChange(seen, {0, 1, State::Active}));
    EXPECT_TRUE(sawChange(seen, {0, 3, State::Active}));
    const auto tagsSeen = tagEvents.takeTags();
    ASSERT_FALSE(tagsSeen.empty());
    EXPECT_EQ(tagsSeen.back().active, tagSet({12}));
    EXPECT_TRUE(tagsSeen.back().activated.test(12));

    PlaybackAPI::setScheduleSuppressed(true);
    PlaybackAPI::waitForEngine();
    EXPECT_TRUE(PlaybackAPI::isScheduleSuppressed());
    EXPECT_EQ(tagEvents.takeSuppressions(), std::vector<bool>{true});

    PlaybackAPI::stopEngine();
    PlaybackAPI::unloadProject();
    EXPECT_EQ(SpaceTest::countTextsWith(logged.lines, "Scheduled event started"), 1u);
    EXPECT_EQ(SpaceTest::countTextsWith(logged.lines, "13 activated in 1"), 1u);
    EXPECT_EQ(SpaceTest::countTextsWith(logged.lines, "Started 4 in 1"), 1u);

    // Nothing of the project is left, and the tags choose no scene until the next restart.
    EXPECT_EQ(PlaybackAPI::getSpaceState(0), (SpaceState{0, -1, 0, 0}));
    EXPECT_EQ(PlaybackAPI::getSpaceState(1), (SpaceState{0, -1, 0, 0}));
    EXPECT_TRUE(PlaybackAPI::getSpaceScenes(1).empty());
    EXPECT_EQ(PlaybackAPI::getSpaceIdByNumber(1), -1);
    EXPECT_EQ(PlaybackAPI::getTagSetIdByNumber(1), -1);
    EXPECT_TRUE(PlaybackAPI::getActiveTags().none());
    EXPECT_FALSE(PlaybackAPI::isScheduleSuppressed());
    EXPECT_FALSE(dynamic_cast<TagEngine&>(*engine.tagEngine()).isSceneControlOn());
}

} // namespace
