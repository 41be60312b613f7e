// Scenes of all four types created, copied and deleted with their content objects, numbers,
// preset-table entries, schedule events and usage records; scene timelines copied and deleted
// with their cuelists and frame arrays.
#include "operations/operations_project.h"

#include "commands/operations/scene_operations.h"
#include "commands/operations/scene_timeline_operations.h"
#include "commands/operations/static_scene_operations.h"
#include "commands/operations/tovik_new_project_operations.h"

#include "operations/integration_services.h"

#include "model/programming/cuelist.h"
#include "model/programming/frame_array.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/recording_params.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"

#include "scheduling/scheduling_event.h"

#include <string>
#include <vector>

namespace {

using OperationsTest::elementOn;
using OperationsTest::keyOf;

// Writes known defaults into a new element: preset type 3, a sixth value of 12.
class KnownDefaultsTemplate : public TovikOperations::ElementPresetTemplate
{
public:
    void writeDefaults(TimelineEl& element) const override
    {
        element.setType(3);
        element.skewSteps = 4;
    }
};

class RecordingSceneCleanUp : public PendaxOperations::IntegrationBindingCleanUp
{
public:
    void resetUnavailableIntegrationKinds() override {}
    void removeScenesFromIntegrationBindings(const bitvector& scenes) override
    {
        removed.push_back(scenes);
    }
    std::vector<bitvector> removed;
};

class SceneLifecycleTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit([] {
            Archive::ObjectId stateId = 18;
            Archive::addObject(0, stateId, Archive::ObjectPtr<PresetTemplateState>::create());
        });
        PendaxOperations::IntegrationBindingCleanUp::setInstance(&cleanUp);
    }

    void TearDown() override
    {
        PendaxOperations::IntegrationBindingCleanUp::setInstance(nullptr);
        ProjectTest::TearDown();
    }

    static Archive::ConstObjectPtr<Scene> scene(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<Scene>::find(id);
    }

    static Archive::ConstObjectPtr<Timeline> timeline(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<Timeline>::find(id);
    }

    static PresetTemplateState::TemplateIds presetTable()
    {
        return Archive::ConstObjectPtr<PresetTemplateState>::find(18)->templateIds;
    }

    static std::uint32_t addSceneEvent(std::uint32_t sceneId)
    {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(Tovik::SchedulingEvent::sceneTarget);
        event->setTargetId(sceneId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(52, id, event);
        UsageTracker::addSceneEvent(id, sceneId);
        return id;
    }

    static bitvector sceneBits(std::initializer_list<std::uint32_t> ids)
    {
        bitvector bits(500);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }

    RecordingSceneCleanUp cleanUp;
    KnownDefaultsTemplate presetTemplate;
};

TEST_F(SceneLifecycleTest, StaticSceneTakesNumberContentAndPresetEntry)
{
    std::uint32_t first = 0, second = 0;
    edit([&] {
        first = TovikOperations::createStaticScene(SpaceLocation(2, QPointF(4, 5)), 200);
        second = TovikOperations::createStaticScene(SpaceLocation(2, QPointF()), 200);
    });
    const auto created = scene(first);
    EXPECT_EQ(created->type(), Scene::Static);
    EXPECT_EQ(created->location(), SpaceLocation(2, QPointF(4, 5)));
    EXPECT_EQ(created->userObjectId().number(), 1u);
    EXPECT_EQ(scene(second)->userObjectId().number(), 2u);
    const auto content = Archive::ConstObjectPtr<StaticScene>::find(created->content());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->look().getFadeTime(), 200);
    EXPECT_EQ(presetTable().at(presetUuidFromNumber(first)), 0);
    EXPECT_EQ(presetTable().at(presetUuidFromNumber(second)), 1);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(48, Archive::INVALID_OBJECT), first);
}

TEST_F(SceneLifecycleTest, TimelineSceneLoopsForAMinute)
{
    std::uint32_t id = 0;
    edit([&] { id = TovikOperations::createTimelineScene(SpaceLocation(1, QPointF())); });
    const auto created = scene(id);
    EXPECT_EQ(created->type(), Scene::Timeline);
    const auto played = timeline(created->content());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->getLength(), 60000);
    EXPECT_EQ(played->options().flags & 0x24u, 0x24u);
    EXPECT_EQ(played->getElementCount(), 0u);
    EXPECT_TRUE(Archive::ConstObjectPtr<Cuelist>::find(created->content()));
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(created->content()), id);
    EXPECT_TRUE(presetTable().empty());
}

TEST_F(SceneLifecycleTest, DynamicScenePlaysItsPresetOverTheSpace)
{
    std::uint32_t id = 0;
    TimelineBuilder::OperationsMap changes;
    edit([&] {
        id = TovikOperations::createDynamicScene(SpaceLocation(5, QPointF()), presetTemplate,
                                                 changes, 300);
    });
    const auto created = scene(id);
    EXPECT_EQ(created->type(), Scene::Dynamic);
    const auto played = timeline(created->content());
    EXPECT_EQ(played->getLength(), 5000);
    EXPECT_EQ(played->options().flags & 0x2u, 0x2u);
    EXPECT_EQ(played->getFadeTime(), 3000);
    ASSERT_EQ(played->getElementCount(), 1u);
    const std::uint32_t index = std::uint32_t(played->getElementIdMask().find_first());
    const TimelineEl& element = played->getElement(index);
    EXPECT_EQ(element.type(), 3);
    EXPECT_EQ(element.skewSteps, 4);
    ASSERT_EQ(element.linkedRows.size(), 1u);
    const FixOrGroupKey key = *element.linkedRows.begin();
    EXPECT_EQ(key.byte(0), 0x16);
    EXPECT_EQ(key.byte(1), 0x00);
    EXPECT_EQ(key.byte(2), 0x05);
    EXPECT_EQ(played->getElementSpan(index), Timeline::Span(0, 5000));
    EXPECT_EQ(played->getElementFadeIn(index), 3000);
    EXPECT_EQ(changes.count(created->content()), 1u);
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(key, created->content()).size(), 1u);
}

TEST_F(SceneLifecycleTest, OffSceneHasNoNumberAndNoPreset)
{
    std::uint32_t id = 0;
    edit([&] { id = TovikOperations::createOffScene(4, 150); });
    const auto created = scene(id);
    EXPECT_EQ(created->type(), Scene::Off);
    EXPECT_EQ(created->userObjectId().number(), 0u);
    EXPECT_EQ(created->location(), SpaceLocation(4, QPointF(0, 0)));
    const auto content = Archive::ConstObjectPtr<StaticScene>::find(created->content());
    EXPECT_EQ(content->look().getFadeTime(), 150);
    EXPECT_EQ(content->userObjectId().number(), 0u);
    EXPECT_TRUE(presetTable().empty());
}

TEST_F(SceneLifecycleTest, NewProjectOperationsMakeTheOffSceneAndItsFade)
{
    TovikNewProjectOperations operations;
    std::uint32_t staticScene = 0;
    edit([&] {
        staticScene = operations.createOffScene(0, dbId);
        operations.setStaticSceneFadeTime(staticScene, 200, dbId);
    });
    EXPECT_EQ(Archive::ConstObjectPtr<StaticScene>::find(staticScene)->look().getFadeTime(), 200);
    EXPECT_EQ(Archive::objectCount(48), 1u);
}

TEST_F(SceneLifecycleTest, AnOffSceneForANewProjectLeavesTheOpenProjectsRecordsAlone)
{
    // A new project is built in a database of its own while this one stays the default.
    const int newProject = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                     projectKindTable().data());
    TovikNewProjectOperations operations;
    std::uint32_t staticScene = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(newProject);
        EXPECT_NO_THROW(staticScene = operations.createOffScene(0, newProject));
        transaction.commit();
    }
    EXPECT_TRUE(Archive::ConstObjectPtr<StaticScene>::find(staticScene, newProject));
    EXPECT_EQ(Archive::objectCount(48, newProject), 1u);
    EXPECT_EQ(Archive::objectCount(48), 0u);
    EXPECT_TRUE(committedUsageRecord<SceneUsage>(SceneUsage::recordId)->eventsForScene.empty());
    Archive::Database::destroy(newProject);
}

TEST_F(SceneLifecycleTest, CopyOfStaticSceneGetsNewContentNumberAndPreset)
{
    std::uint32_t source = 0, copy = 0;
    TimelineBuilder::OperationsMap changes;
    edit([&] { source = TovikOperations::createStaticScene(SpaceLocation(1, QPointF()), 100); });
    edit([&] {
        copy = TovikOperations::copyScene(source, SpaceLocation(1, QPointF(9, 9)), changes);
    });
    const auto copied = scene(copy);
    EXPECT_NE(copied->content(), scene(source)->content());
    EXPECT_NE(copied->userObjectId().number(), scene(source)->userObjectId().number());
    EXPECT_EQ(copied->location().position, QPointF(9, 9));
    EXPECT_EQ(presetTable().count(presetUuidFromNumber(copy)), 1u);
    EXPECT_TRUE(changes.empty());
    std::uint32_t missing = 0;
    edit([&] { missing = TovikOperations::copyScene(77, SpaceLocation(), changes); });
    EXPECT_EQ(missing, Archive::INVALID_OBJECT);
}

TEST_F(SceneLifecycleTest, CopyOfTimelineCopiesLengthFlagsElementsAndFrameArrays)
{
    std::uint32_t source = 0;
    edit([&] { source = TovikOperations::createTimelineScene(SpaceLocation(1, QPointF())); });
    const std::uint32_t sourceTimeline = scene(source)->content();
    edit([&] {
        auto named = Archive::ObjectPtr<Timeline>::edit(sourceTimeline);
        named->setUserObjectId(UserObjectId(named->userObjectId().number(), "Sunrise"));
        named->setLength(42000);
    });
    const Archive::ObjectId matrixFrames = addFrameArray();
    TimelineEl pixelMatrixElement = elementOn(200, {FixOrGroupKey::pixelMatrix(3)});
    addElement(sourceTimeline, pixelMatrixElement, 0, 1000, matrixFrames);
    addElement(sourceTimeline, elementOn(1, {keyOf(22, 1)}), 2000, 3000);
    TimelineEl recordingElement = elementOn(15, {keyOf(22, 1)});
    recordingElement.value.recordAs<RecordingParams>()->recording = 6;
    const Archive::ObjectId recordingFrames = addFrameArray();
    const std::uint32_t recordingIndex =
        addElement(sourceTimeline, recordingElement, 4000, 5000, recordingFrames);

    TimelineBuilder::OperationsMap changes;
    std::uint32_t copy = 0;
    const std::uint32_t framesBefore = Archive::objectCount(9);
    edit([&] { copy = TovikOperations::copyScene(source, SpaceLocation(1, QPointF()), changes); });
    const std::uint32_t copiedTimeline = scene(copy)->content();
    ASSERT_NE(copiedTimeline, sourceTimeline);
    const auto copied = timeline(copiedTimeline);
    EXPECT_EQ(copied->getLength(), 42000);
    EXPECT_EQ(copied->options().flags, timeline(sourceTimeline)->options().flags);
    EXPECT_TRUE(copied->userObjectId().name().isEmpty());
    EXPECT_NE(copied->userObjectId().number(), timeline(sourceTimeline)->userObjectId().number());
    EXPECT_EQ(copied->getElementCount(), 3u);
    EXPECT_EQ(changes.count(copiedTimeline), 1u);
    EXPECT_TRUE(Archive::ConstObjectPtr<Cuelist>::find(copiedTimeline));
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(copiedTimeline), copy);
    ASSERT_NE(pixelMatrixElement.getUsedObject(), ~std::uint64_t(0));
    EXPECT_EQ(Archive::objectCount(9), framesBefore + 2);
    const std::uint32_t index = std::uint32_t(copied->getElementIdMask().find_first());
    const std::uint32_t frames = copied->getElementFrameArray(index);
    EXPECT_NE(frames, matrixFrames);
    const auto copiedFrames = Archive::ConstObjectPtr<FrameArray>::find(frames);
    ASSERT_TRUE(copiedFrames);
    EXPECT_NE(copiedFrames->identifier(),
              Archive::ConstObjectPtr<FrameArray>::find(matrixFrames)->identifier());
    EXPECT_EQ(copiedFrames->usedObjectKey(), pixelMatrixElement.getUsedObject());
    // The source keeps its own frame array.
    EXPECT_EQ(timeline(sourceTimeline)->getElementFrameArray(index), matrixFrames);
    // The recording element gets a frame array of its own made from the recording (kind 55).
    const std::uint32_t copiedRecordingFrames = copied->getElementFrameArray(recordingIndex);
    EXPECT_NE(copiedRecordingFrames, recordingFrames);
    EXPECT_EQ(Archive::ConstObjectPtr<FrameArray>::find(copiedRecordingFrames)->usedObjectKey(),
              (std::uint64_t(6) << 32) | 55u);
    // The plain element plays no frame array.
    EXPECT_EQ(
        copied->getElementFrameArray(std::uint32_t(copied->getElementIdMask().find_next(index))),
        TimelineFragment::noFrameArray);
}

TEST_F(SceneLifecycleTest, EmptyTimelineCopyStillEntersTheChangeMap)
{
    std::uint32_t source = 0, copy = 0;
    TimelineBuilder::OperationsMap changes;
    edit([&] { source = TovikOperations::createTimelineScene(SpaceLocation(1, QPointF())); });
    edit([&] { copy = TovikOperations::copyScene(source, SpaceLocation(1, QPointF()), changes); });
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes.begin()->second.empty());
    EXPECT_EQ(changes.begin()->first, scene(copy)->content());
}

TEST_F(SceneLifecycleTest, DeletingAStaticSceneRemovesEventsPresetAndContent)
{
    std::uint32_t id = 0, kept = 0, firstEvent = 0, secondEvent = 0, otherEvent = 0;
    edit([&] {
        id = TovikOperations::createStaticScene(SpaceLocation(1, QPointF()), 100);
        kept = TovikOperations::createStaticScene(SpaceLocation(1, QPointF()), 100);
        firstEvent = addSceneEvent(id);
        secondEvent = addSceneEvent(id);
        otherEvent = addSceneEvent(kept);
    });
    const std::uint32_t content = scene(id)->content();
    const std::uint32_t number = scene(id)->userObjectId().number();
    TimelineBuilder::OperationsMap changes;
    edit([&] { TovikOperations::deleteScenes(sceneBits({id}), changes); });
    EXPECT_FALSE(scene(id));
    EXPECT_FALSE(Archive::ConstObjectPtr<StaticScene>::find(content));
    EXPECT_FALSE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(firstEvent));
    EXPECT_FALSE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(secondEvent));
    EXPECT_TRUE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(otherEvent));
    EXPECT_EQ(presetTable().count(presetUuidFromNumber(id)), 0u);
    EXPECT_EQ(presetTable().count(presetUuidFromNumber(kept)), 1u);
    EXPECT_TRUE(UsageTracker::isIdFree(48, number));
    ASSERT_EQ(cleanUp.removed.size(), 1u);
    EXPECT_TRUE(cleanUp.removed[0].test(id));
}

TEST_F(SceneLifecycleTest, DeletingAnOffSceneRemovesOnlyItsStaticScene)
{
    std::uint32_t off = 0, other = 0;
    edit([&] {
        other = TovikOperations::createStaticScene(SpaceLocation(1, QPointF()), 100);
        off = TovikOperations::createOffScene(1, 0);
    });
    const std::uint32_t content = scene(off)->content();
    const auto presetsBefore = presetTable();
    TimelineBuilder::OperationsMap changes;
    edit([&] { TovikOperations::deleteScene(off, changes); });
    EXPECT_FALSE(Archive::ConstObjectPtr<StaticScene>::find(content));
    EXPECT_EQ(presetTable(), presetsBefore);
    EXPECT_TRUE(scene(other));
    EXPECT_FALSE(UsageTracker::isIdFree(48, scene(other)->userObjectId().number()));
}

TEST_F(SceneLifecycleTest, DeletingATimelineSceneFreesNumberCuelistAndFrameArrays)
{
    std::uint32_t id = 0;
    edit([&] { id = TovikOperations::createTimelineScene(SpaceLocation(1, QPointF())); });
    const std::uint32_t played = scene(id)->content();
    const std::uint32_t number = timeline(played)->userObjectId().number();
    const Archive::ObjectId frames = addFrameArray();
    addElement(played, elementOn(200, {FixOrGroupKey::pixelMatrix(3)}), 0, 1000, frames);
    TimelineBuilder::OperationsMap changes;
    edit([&] { TovikOperations::deleteScene(id, changes); });
    EXPECT_FALSE(timeline(played));
    EXPECT_FALSE(Archive::ConstObjectPtr<Cuelist>::find(played));
    EXPECT_FALSE(Archive::ConstObjectPtr<FrameArray>::find(frames));
    EXPECT_TRUE(UsageTracker::isIdFree(14, number));
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(played), Archive::INVALID_OBJECT);
    EXPECT_TRUE(UsageTracker::getTargetElements(FixOrGroupKey::pixelMatrix(3)).empty());
}

TEST_F(SceneLifecycleTest, DeletingAStaticSceneThatThreeTimelinesPlayCleansAllThree)
{
    std::uint32_t staticScene = 0;
    edit([&] { staticScene = TovikOperations::addStaticScene(0); });
    std::vector<Archive::ObjectId> timelines;
    for (int i = 0; i < 3; ++i) {
        const Archive::ObjectId id = addTimeline();
        timelines.push_back(id);
        TimelineEl element = elementOn(100, {keyOf(22, 1)});
        element.value.setStaticSceneId(staticScene);
        const std::uint32_t index = addElement(id, element, 0, 1000);
        edit([&] { UsageTracker::updateLookUsage(id, index, nullptr, &element); });
    }
    TimelineBuilder::OperationsMap changes;
    edit([&] { TovikOperations::deleteStaticScene(staticScene, changes); });
    EXPECT_EQ(changes.size(), 3u);
    for (const Archive::ObjectId id : timelines) {
        EXPECT_EQ(changes.count(id), 1u);
        EXPECT_EQ(timeline(id)->getElementCount(), 0u);
    }
    EXPECT_FALSE(Archive::ConstObjectPtr<StaticScene>::find(staticScene));
}

} // namespace
