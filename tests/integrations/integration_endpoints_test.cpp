// The runtime endpoints on a project loaded into the playback engine (its thread stopped, so
// their actions run at once): what they read, what they do and what they log, and one
// interaction from a tag to a space's intensity master through the engine's hooks.
#include "integration_test_support.h"

#include "integrations/active_scene_sink.h"
#include "integrations/active_scene_source.h"
#include "integrations/active_tag_sink.h"
#include "integrations/emergency_sink.h"
#include "integrations/emergency_source.h"
#include "integrations/integration_engine.h"
#include "integrations/space_intensity_master_sink.h"
#include "integrations/suppress_schedule_sink.h"
#include "integrations/transforms/scene_advance_transform.h"
#include "integrations/transforms/tag_advance_transform.h"

#include "playback/engine_arrays.h"
#include "playback/tag_test_project.h"

#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/custom_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/scene_equality_transform_definition.h"
#include "model/integrations/tag_equality_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tessaro_integration.h"

#include "support/array_table_database.h"

#include "archive/edit_transaction.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using IntegrationTest::IntegrationLogCapture;
using V = IntegrationValue;

// The engine's arrays with the endpoint library's and the bindings'.
const Archive::ArrayDefinition* endpointArrays()
{
    static const std::vector<Archive::ArrayDefinition> arrays = [] {
        std::vector<Archive::ArrayDefinition> all;
        for (const Archive::ArrayDefinition* at = engineArrayDefinitions(); at->arrayId != -1; ++at)
            all.push_back(*at);
        all.push_back({37, 0xBFFFFFFFu, QStringLiteral("usage_tracker"), 39});
        all.push_back({53, 0xBFFFFFFFu, QStringLiteral("integration_binding"), 1000});
        all.push_back({-1, 0, QString(), 0});
        return all;
    }();
    return arrays.data();
}

// Spaces 0 and 1; scenes 1 and 2 in space 0, scene 3 in space 1; a custom set 0 of tags 10 and
// 11, and an Emergency set 1 of tags 20 (normal) and 21 (emergency), or of three tags.
class IntegrationEndpointsTest : public ArrayTableDatabaseTest
{
protected:
    IntegrationEndpointsTest()
        : ArrayTableDatabaseTest(endpointArrays(), QStringLiteral("endpoints"))
    {
    }

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        engine.setSpaceEngine(nullptr);
        auto owned = std::make_unique<IntegrationEngine>();
        integrations = owned.get();
        engine.setIntegrationEngine(std::move(owned));
    }

    void TearDown() override
    {
        PlaybackAPI::unloadProject();
        engine.setIntegrationEngine(nullptr);
        engine.setSpaceEngine(nullptr);
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
        ArrayTableDatabaseTest::TearDown();
    }

    void load(const std::vector<std::uint32_t>& emergencyTags = {20, 21},
              const std::function<void()>& more = {})
    {
        Archive::EditTransaction transaction(dbId);
        TagProject::addSpace(dbId, 0, Archive::INVALID_OBJECT);
        TagProject::addSpace(dbId, 1, Archive::INVALID_OBJECT);
        TagProject::addTagSet<CustomTagSet>(dbId, 0, {10, 11});
        TagProject::addTagSet<EmergencyTagSet>(dbId, 1, emergencyTags);
        TagProject::addScene(dbId, 1, 0, {});
        TagProject::addScene(dbId, 2, 0, {});
        TagProject::addScene(dbId, 3, 1, {});
        if (more)
            more();
        transaction.commit();
        PlaybackAPI::loadProject(-1, QStringLiteral("/p"), false);
        PlaybackAPI::loadIntegrations();
    }

    // A binding of the id from the source to the sink through the transform.
    void addBinding(Archive::ObjectId id, const IntegrationPropertyKey& source,
                    const IntegrationPropertyKey& sink,
                    const std::shared_ptr<IntegrationTransformDefinition>& transform)
    {
        auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
        binding->setSource(source);
        binding->setSink(sink);
        binding->setTransform(transform);
        Archive::addObject(53, id, binding, dbId);
    }
    // Set 0's active tag to space 0's master: full for tag 10, a quarter for tag 11.
    void addTagLevelsToSpace0(Archive::ObjectId id)
    {
        auto levels = std::make_shared<TagFractionTransformDefinition>();
        levels->setLevel(10, 1.0);
        levels->setLevel(11, 0.25);
        addBinding(id, {TessaroIntegration::ActiveTag, 46, 0, 0},
                   {TessaroIntegration::IntensityMaster, 45, 0, 0}, levels);
    }

    AbstractTagEngine& tags() { return *engine.tagEngine(); }
    std::int32_t masterTarget(std::uint8_t space)
    {
        return engine.groupFaderTable()[GroupFaderKeys::forSpace(space)].target;
    }

    PlaybackEngine& engine = PlaybackEngine::get();
    IntegrationEngine* integrations = nullptr;
    IntegrationLogCapture captured;
};

TEST_F(IntegrationEndpointsTest, AnActiveSceneOfAnotherSpaceDoesNothing)
{
    load();
    ActiveSceneSink sink(1);
    const std::int32_t before = PlaybackAPI::getSpaceState(1).sceneId;
    QStringList log;
    sink.apply(V::objectId(1), log);
    sink.apply(V::objectId(999), log);
    EXPECT_EQ(PlaybackAPI::getSpaceState(1).sceneId, before);
    EXPECT_TRUE(log.isEmpty());
    sink.apply(V::onOff(true), log);
    sink.apply(V::objectId(3), log);
    EXPECT_EQ(PlaybackAPI::getSpaceState(1).sceneId, 3);
    EXPECT_EQ(captured.take(), (std::vector<std::string>{"Unexpected value type for Active Scene.",
                                                         "Activating Scene 3 in Space 1."}));
}

TEST_F(IntegrationEndpointsTest, TheSameSceneTwiceIsReportedOnce)
{
    load();
    ActiveSceneSource source(0);
    EXPECT_FALSE(source.hasChanged());
    source.setValue(2);
    QStringList log;
    EXPECT_TRUE(source.hasChanged());
    EXPECT_EQ(source.takeValue(log), V::objectId(2));
    EXPECT_EQ(log, QStringList{QStringLiteral("Scene 2 activated in Space 0.")});
    source.setValue(2);
    EXPECT_FALSE(source.hasChanged());
    source.setValue(0xFFFFFFFFu);
    EXPECT_TRUE(source.takeValue(log).isNone());
}

TEST_F(IntegrationEndpointsTest, IntensityMasterLevelsAreClampedAndSentAsFixedPoint)
{
    load();
    SpaceIntensityMasterSink sink(0);
    struct Case
    {
        double level;
        std::int32_t sent; // math.floor(0.5 + 65536 * clamped level)
        const char* line;
    };
    const Case cases[] = {{1.5, 65536, "Setting Space 0 intensity master to 100.00%."},
                          {0.5, 32768, "Setting Space 0 intensity master to 50.00%."},
                          {0.3333, 21843, "Setting Space 0 intensity master to 33.33%."},
                          {-0.2, 0, "Setting Space 0 intensity master to 0.00%."}};
    for (const Case& c : cases) {
        QStringList log;
        sink.apply(V::level(c.level), log);
        EXPECT_EQ(masterTarget(0), c.sent) << c.level;
        EXPECT_EQ(captured.take(), std::vector<std::string>{c.line});
    }
    // Not finite: refused before the conversion, nothing sent.
    for (const double wrong : {std::nan(""), HUGE_VAL}) {
        QStringList log;
        sink.apply(V::level(wrong), log);
        EXPECT_EQ(masterTarget(0), 0);
        EXPECT_EQ(captured.take(),
                  std::vector<std::string>{"Unexpected value type for Intensity Master."});
    }
    // The master reaches its target on the engine's next tick.
    engine.tick(std::int64_t(PlaybackAPI::getCurrentTime()) + 6);
    QStringList log;
    EXPECT_EQ(sink.currentValue(log), V::level(0.0));
    EXPECT_EQ(log, QStringList{QStringLiteral("Space 0 intensity master is 0%.")});
}

TEST_F(IntegrationEndpointsTest, EmergencyOnActivatesTheSecondTagAndOffTheFirst)
{
    load();
    EmergencySink sink(1, tags());
    QStringList log;
    sink.apply(V::onOff(true), log);
    EXPECT_TRUE(PlaybackAPI::isTagActive(21));
    sink.apply(V::onOff(false), log);
    EXPECT_TRUE(PlaybackAPI::isTagActive(20));
    EXPECT_FALSE(PlaybackAPI::isTagActive(21));
    EXPECT_EQ(captured.take(),
              (std::vector<std::string>{"Entering emergency state.", "Exiting emergency state."}));
    EmergencySource source(1);
    source.setValue(21);
    EXPECT_EQ(source.takeValue(log), V::onOff(true));
    EXPECT_EQ(log, QStringList{QStringLiteral("Entered emergency state.")});
}

TEST_F(IntegrationEndpointsTest, AnEmergencySetOfThreeTagsGivesEmptyValues)
{
    load({20, 21, 22});
    EmergencySource source(1);
    source.setValue(21);
    QStringList log;
    EXPECT_TRUE(source.takeValue(log).isNone());
    EXPECT_TRUE(log.isEmpty());
    EmergencySink sink(1, tags());
    sink.apply(V::onOff(true), log);
    EXPECT_FALSE(PlaybackAPI::isTagActive(21));
}

TEST_F(IntegrationEndpointsTest, SuppressScheduleTurnsTheScheduleOff)
{
    load();
    SuppressScheduleSink sink(*engine.scheduleEngine());
    QStringList log;
    sink.apply(V::onOff(true), log);
    EXPECT_TRUE(PlaybackAPI::isScheduleSuppressed());
    EXPECT_EQ(captured.take(), std::vector<std::string>{"Turning schedule off."});
    EXPECT_EQ(sink.currentValue(log), V::onOff(true));
    EXPECT_EQ(log, QStringList{QStringLiteral("Schedule is off.")});
}

// The advance transforms take their candidates from the engine when built: the space's scenes
// by number (its Off scene left out on request), the set's tags in its order.
TEST_F(IntegrationEndpointsTest, AdvanceCandidatesComeFromTheLoadedProject)
{
    load({20, 21}, [this] {
        auto off = Archive::ObjectPtr<Scene>::create();
        off->setUserObjectId(UserObjectId(0, QString()));
        off->setType(Scene::Off);
        off->setLocation(SpaceLocation(0, QPointF()));
        Archive::ObjectId offId = 4;
        Archive::addObject(48, offId, off, dbId);
        // Scene 2 numbered before scene 1.
        Archive::editObject<Scene>(2, dbId)->setUserObjectId(UserObjectId(1, QString()));
    });
    using Content = SceneAdvanceTransformDefinition::Content;
    const auto sceneSink = std::make_shared<ActiveSceneSink>(0);
    SceneAdvanceTransformDefinition scenes;
    scenes.setContent(Content::AllScenesExceptOff);
    EXPECT_EQ(SceneAdvanceTransform(scenes, sceneSink).candidates(),
              (std::vector<std::uint32_t>{2, 1}));
    scenes.setContent(Content::AllScenes);
    const std::vector<std::uint32_t> all = SceneAdvanceTransform(scenes, sceneSink).candidates();
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(all.front(), 4u);

    TagAdvanceTransformDefinition tagsOfSet;
    EXPECT_EQ(
        TagAdvanceTransform(tagsOfSet, std::make_shared<ActiveTagSink>(0, tags())).candidates(),
        (std::vector<std::uint32_t>{10, 11}));
    EXPECT_TRUE(TagAdvanceTransform(tagsOfSet, std::make_shared<ActiveTagSink>(7, tags()))
                    .candidates()
                    .empty());
}

// A tag that becomes active sets the space's master through a level per tag, in one tick and
// one line; the hooks of the loaded engine parts made and registered the endpoints.
TEST_F(IntegrationEndpointsTest, AnActiveTagSetsAnIntensityMasterThroughTheEngine)
{
    load({20, 21}, [this] { addTagLevelsToSpace0(0); });
    ASSERT_EQ(integrations->connections().size(), 1u);
    std::int64_t now = std::int64_t(PlaybackAPI::getCurrentTime());
    engine.tick(now += 6);
    captured.take();

    // One engine tick: the interactions first, then the master steps to its target.
    PlaybackAPI::activateTag(11, PlaybackAPI::getCurrentTime());
    engine.tick(now += 6);
    EXPECT_EQ(PlaybackAPI::getIntensityMasterLevel(GroupFaderKeys::forSpace(0)), 25);
    const std::vector<std::string> lines = captured.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(),
              "Tag 11 activated in Set 0. Setting Space 0 intensity master to 25.00%.");
    engine.tick(now += 6);
    EXPECT_TRUE(captured.take().empty());

    // Unloading the project unregisters every endpoint: nothing stays connected.
    PlaybackAPI::unloadProject();
    EXPECT_TRUE(integrations->connections().empty());
}


// Starting the simulation resets every space's master to full while no source changes: an
// interaction that sets a master from the active tag sets it again from the tag still active,
// logged as a delivery; one that lowers a master by its level does not lower it again.
TEST_F(IntegrationEndpointsTest, ARestartSetsTheMastersAgainThatFollowASourcesValue)
{
    load({20, 21}, [this] {
        addTagLevelsToSpace0(0);
        auto lower = std::make_shared<FractionRaiseLowerTransformDefinition>();
        lower->setStep(-0.25);
        addBinding(1, {TessaroIntegration::Emergency, 19, 0, 0},
                   {TessaroIntegration::IntensityMaster, 45, 1, 0}, lower);
        // The same tag source also switches the schedule: that is no master, it does not act
        // again.
        auto isTag11 = std::make_shared<TagEqualityTransformDefinition>();
        isTag11->setTag(11);
        addBinding(2, {TessaroIntegration::ActiveTag, 46, 0, 0},
                   {TessaroIntegration::SuppressSchedule, 19, 0, 0}, isTag11);
    });
    ASSERT_EQ(integrations->connections().size(), 2u);
    ASSERT_EQ(integrations->connections().front().targets.size(), 2u);
    std::int64_t now = std::int64_t(PlaybackAPI::getCurrentTime());
    PlaybackAPI::activateTag(11, PlaybackAPI::getCurrentTime());
    PlaybackAPI::activateTag(21, PlaybackAPI::getCurrentTime());
    engine.tick(now += 6);
    ASSERT_EQ(PlaybackAPI::getIntensityMasterLevel(GroupFaderKeys::forSpace(0)), 25);
    ASSERT_EQ(PlaybackAPI::getIntensityMasterLevel(GroupFaderKeys::forSpace(1)), 75);
    captured.take();

    PlaybackCommand restart(PlaybackCommand::RestartEngine);
    engine.processCommand(restart);
    engine.tick(now += 6);
    engine.tick(now += 6);
    EXPECT_EQ(PlaybackAPI::getIntensityMasterLevel(GroupFaderKeys::forSpace(0)), 25);
    EXPECT_EQ(PlaybackAPI::getIntensityMasterLevel(GroupFaderKeys::forSpace(1)), 100);
    EXPECT_EQ(captured.take(), (std::vector<std::string>{
                                   "Tag 11 activated in Set 0. Setting Space 0 intensity master "
                                   "to 25.00%."}));

    // Ending the simulation leaves the masters at full, also right after a restart.
    PlaybackCommand reset(PlaybackCommand::ResetEngine);
    engine.processCommand(restart);
    engine.processCommand(reset);
    engine.tick(now += 6);
    EXPECT_EQ(PlaybackAPI::getIntensityMasterLevel(GroupFaderKeys::forSpace(0)), 100);
}

// The restart returns every space to its Off scene: a space's active scene reports it, so that
// the same scene started again later acts through the interactions as it did the first time.
TEST_F(IntegrationEndpointsTest, AfterARestartTheSameSceneActsAgain)
{
    load({20, 21}, [this] {
        auto isScene1 = std::make_shared<SceneEqualityTransformDefinition>();
        isScene1->setScene(1);
        addBinding(0, {TessaroIntegration::ActiveScene, 45, 0, 0},
                   {TessaroIntegration::Emergency, 19, 0, 0}, isScene1);
    });
    std::int64_t now = std::int64_t(PlaybackAPI::getCurrentTime());
    PlaybackAPI::startScene(1, 0, PlaybackAPI::getCurrentTime());
    engine.tick(now += 6);
    engine.tick(now += 6);
    ASSERT_TRUE(PlaybackAPI::isTagActive(21));

    PlaybackCommand restart(PlaybackCommand::RestartEngine);
    engine.processCommand(restart);
    engine.tick(now += 6);
    engine.tick(now += 6);
    EXPECT_NE(PlaybackAPI::getSpaceState(0).sceneId, 1);
    captured.take();

    PlaybackAPI::startScene(1, 0, PlaybackAPI::getCurrentTime());
    engine.tick(now += 6);
    engine.tick(now += 6);
    EXPECT_EQ(PlaybackAPI::getSpaceState(0).sceneId, 1);
    EXPECT_TRUE(PlaybackAPI::isTagActive(21));
    EXPECT_EQ(captured.take(),
              (std::vector<std::string>{
                  "Scene 1 activated in Space 0. The scene matches. Entering emergency state."}));
}

} // namespace
