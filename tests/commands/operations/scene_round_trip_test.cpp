// Round trips as the undo commands make them: the operation runs in a recorded transaction, the
// recording is applied in a second one, and the objects, numbers, preset table and usage records
// must equal the snapshot taken before.
#include "operations/operations_project.h"

#include "commands/operations/scene_operations.h"
#include "commands/operations/static_scene_operations.h"

#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"

#include "archive/binary_out_stream.h"
#include "archive/edit_recordings.h"

#include "scheduling/scheduling_event.h"

#include <QBuffer>

namespace {

using OperationsTest::elementOn;
using OperationsTest::keyOf;

// Every object of the arrays the scene operations touch, streamed, by array and id; and the
// usage fields they keep in step.
struct SceneProjectSnapshot
{
    std::map<std::pair<int, std::uint32_t>, QByteArray> objects;
    FreeUserNumbers sceneNumbers{0};
    FreeUserNumbers staticSceneNumbers{0};
    FreeUserNumbers timelineNumbers{0};
    BitvectorMap eventsForScene;
    std::map<std::uint64_t, TimelineElementSets> targetElements;
    TimelineElementMap staticSceneElements;
    std::map<std::uint32_t, std::uint32_t> sceneOfTimeline;
    std::map<std::uint32_t, BitvectorMap> spaceMembers;

    bool operator!=(const SceneProjectSnapshot& other) const { return !(*this == other); }
    bool operator==(const SceneProjectSnapshot& other) const
    {
        return objects == other.objects && sceneNumbers == other.sceneNumbers &&
               staticSceneNumbers == other.staticSceneNumbers &&
               timelineNumbers == other.timelineNumbers && eventsForScene == other.eventsForScene &&
               targetElements == other.targetElements &&
               staticSceneElements == other.staticSceneElements &&
               sceneOfTimeline == other.sceneOfTimeline && spaceMembers == other.spaceMembers;
    }
};

void PrintTo(const SceneProjectSnapshot& snapshot, std::ostream* out)
{
    *out << "{" << snapshot.objects.size() << " objects, " << snapshot.eventsForScene.size()
         << " scene entries, " << snapshot.targetElements.size() << " targets}";
}

SceneProjectSnapshot takeSnapshot()
{
    SceneProjectSnapshot snapshot;
    for (const int arrayId : {6, 8, 9, 14, 15, 45, 48, 49, 52}) {
        const std::uint32_t slotCount = Archive::arraySlotCount(arrayId);
        for (std::uint32_t id = 0; id < slotCount; ++id) {
            const auto object = Archive::findObject(arrayId, id);
            if (!object)
                continue;
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            BinaryOutStream stream(738, &buffer);
            object->streamOut(stream);
            snapshot.objects[{arrayId, id}] = buffer.data();
        }
    }
    const auto presets = Archive::ConstObjectPtr<PresetTemplateState>::find(18);
    QBuffer presetBuffer;
    presetBuffer.open(QIODevice::WriteOnly);
    BinaryOutStream presetStream(738, &presetBuffer);
    presets->streamOut(presetStream);
    snapshot.objects[{0, 18}] = presetBuffer.data();

    const auto scenes = committedUsageRecord<SceneUsage>(SceneUsage::recordId);
    snapshot.sceneNumbers = scenes->userNumbers;
    snapshot.eventsForScene = scenes->eventsForScene;
    const auto staticScenes = currentUsageRecord<StaticSceneUsage>(StaticSceneUsage::recordId);
    snapshot.staticSceneNumbers = staticScenes->userNumbers;
    const auto timelines = currentUsageRecord<TimelineUsage>(TimelineUsage::recordId);
    snapshot.timelineNumbers = timelines->userNumbers;
    snapshot.targetElements = timelines->targetElements;
    snapshot.staticSceneElements = timelines->staticSceneElements;
    snapshot.sceneOfTimeline = timelines->sceneOfTimeline;
    snapshot.spaceMembers = committedUsageRecord<SpaceUsage>(SpaceUsage::recordId)->members;
    return snapshot;
}

class KnownPresetTemplate : public TovikOperations::ElementPresetTemplate
{
public:
    void writeDefaults(TimelineEl& element) const override { element.setType(1); }
};

class SceneRoundTripTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit([] {
            Archive::ObjectId stateId = 18;
            Archive::addObject(0, stateId, Archive::ObjectPtr<PresetTemplateState>::create());
        });
    }

    // Runs the work recorded, checks what it committed, then undoes it from the recording.
    void runAndUndo(const std::function<void()>& work, const std::function<void()>& checkDone)
    {
        Archive::startRecordingEdits(dbId);
        edit(work);
        const Archive::EditUndoData recording = Archive::stopRecordingEdits(dbId);
        ASSERT_FALSE(recording.isEmpty());
        checkDone();
        edit([&] { Archive::applyEditUndoData(recording, dbId); });
    }
};

TEST_F(SceneRoundTripTest, DeletingScenesOfEveryTypeUndoesToTheSnapshot)
{
    KnownPresetTemplate presetTemplate;
    std::uint32_t staticScene = 0, dynamic = 0, timelineScene = 0, off = 0;
    TimelineBuilder::OperationsMap changes;
    edit([&] {
        staticScene = TovikOperations::createStaticScene(SpaceLocation(2, QPointF(1, 1)), 100);
        dynamic = TovikOperations::createDynamicScene(SpaceLocation(2, QPointF()), presetTemplate,
                                                      changes, 200);
        timelineScene = TovikOperations::createTimelineScene(SpaceLocation(2, QPointF()));
        off = TovikOperations::createOffScene(2, 0);
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(48);
        event->setTargetId(staticScene);
        Archive::ObjectId eventId = Archive::INVALID_OBJECT;
        Archive::addObject(52, eventId, event);
        UsageTracker::addSceneEvent(eventId, staticScene);
    });
    const std::uint32_t played = Archive::ConstObjectPtr<Scene>::find(timelineScene)->content();
    addElement(played, elementOn(1, {keyOf(22, 2)}), 0, 1000);
    const SceneProjectSnapshot before = takeSnapshot();

    bitvector all(500);
    for (const std::uint32_t id : {staticScene, dynamic, timelineScene, off})
        all.set(id);
    runAndUndo([&] { TovikOperations::deleteScenes(all, changes); },
               [&] {
                   EXPECT_EQ(Archive::objectCount(48), 0u);
                   EXPECT_EQ(Archive::objectCount(6), 0u);
                   EXPECT_EQ(Archive::objectCount(14), 0u);
                   EXPECT_EQ(Archive::objectCount(52), 0u);
                   EXPECT_NE(takeSnapshot(), before);
               });
    EXPECT_EQ(takeSnapshot(), before);
    EXPECT_EQ(Archive::objectCount(48), 4u);
}

TEST_F(SceneRoundTripTest, CopyingScenesUndoesToTheSnapshot)
{
    std::uint32_t staticScene = 0, timelineScene = 0;
    edit([&] {
        staticScene = TovikOperations::createStaticScene(SpaceLocation(2, QPointF()), 100);
        timelineScene = TovikOperations::createTimelineScene(SpaceLocation(2, QPointF()));
    });
    const std::uint32_t played = Archive::ConstObjectPtr<Scene>::find(timelineScene)->content();
    addElement(played, elementOn(1, {keyOf(22, 2)}), 0, 1000);
    const SceneProjectSnapshot before = takeSnapshot();
    TimelineBuilder::OperationsMap changes;
    runAndUndo(
        [&] {
            TovikOperations::copyScene(staticScene, SpaceLocation(2, QPointF(3, 3)), changes);
            TovikOperations::copyScene(timelineScene, SpaceLocation(2, QPointF(3, 3)), changes);
        },
        [&] {
            EXPECT_EQ(Archive::objectCount(48), 4u);
            EXPECT_EQ(Archive::objectCount(14), 2u);
        });
    EXPECT_EQ(takeSnapshot(), before);
}

} // namespace
