// "Delete Tags" of one tag set of 20 tags that 500 scenes carry and 1,000 scheduled events
// switch: the push, the undo and the redo of DeleteTagSetCommand, beside one plain edit
// transaction that clears the same tag bits and removes the same events, tags and set. Goal:
// the command within 2x of the plain transaction.
#include "support/engine_bench_project.h"

#include "commands/delete_tag_set_command.h"

#include "appengine/usage_tracker.h"

#include "model/custom_tag_set.h"
#include "model/programming/scene.h"
#include "model/tag.h"

#include "scheduling/scheduling_event.h"

#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchTagCount = 20;
constexpr int benchSceneCount = 500;
constexpr int benchEventCount = 1000;
constexpr Archive::ArrayId benchSceneArray = 48;
constexpr Archive::ArrayId benchEventArray = 52;

class TagSetProject : public EngineBenchProject
{
public:
    TagSetProject()
    {
        Archive::EditTransaction transaction(dbId());
        Archive::ObjectId setId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<TagSet>(), setId,
                           Archive::ObjectPtr<CustomTagSet>::create());
        m_tagSetId = setId;
        auto tagSet = Archive::ObjectPtr<TagSet>::edit(setId);
        UsageTracker::addTagSet(*tagSet);
        bitvector tags(800);
        for (int i = 0; i < benchTagCount; ++i) {
            Archive::ObjectId tagId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Tag>(), tagId, Archive::ObjectPtr<Tag>::create());
            auto tag = Archive::ObjectPtr<Tag>::edit(tagId);
            tag->setUserObjectId(UserObjectId(std::uint32_t(i + 1), QString()));
            tagSet->insertTag(tagId, -1);
            UsageTracker::addTag(*tag, setId);
            tags.set(tagId);
            m_tags.push_back(tagId);
        }
        for (int i = 0; i < benchSceneCount; ++i) {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setTags(tags);
            Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
            Archive::addObject(benchSceneArray, sceneId, scene);
            UsageTracker::addTaggedObject(tags, benchSceneArray, sceneId);
            m_scenes.push_back(sceneId);
        }
        for (int i = 0; i < benchEventCount; ++i) {
            const std::uint32_t tagId = m_tags[std::size_t(i % benchTagCount)];
            auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
            event->setTargetType(Tovik::SchedulingEvent::tagTarget);
            event->setTargetId(tagId);
            Archive::ObjectId eventId = Archive::INVALID_OBJECT;
            Archive::addObject(benchEventArray, eventId, event);
            UsageTracker::addEventTagUsage(Zelkor::makeBitvector(800, tagId), eventId);
            m_events.push_back(eventId);
        }
        transaction.commit();
    }

    bool push()
    {
        std::unique_ptr<DeleteTagSetCommand> command =
            std::make_unique<DeleteTagSetCommand>(engine(), m_tagSetId);
        return undoManager().push(command);
    }

    // The same deletion as a plain loop: tag bits, events, tags, the set.
    Archive::EditUndoData deletePlainly() const
    {
        for (const std::uint32_t sceneId : m_scenes) {
            auto scene = Archive::ObjectPtr<Scene>::edit(sceneId);
            for (const std::uint32_t tagId : m_tags)
                scene->setTag(tagId, false);
        }
        for (const std::uint32_t eventId : m_events)
            Archive::removeObject(benchEventArray, Archive::findObject(benchEventArray, eventId));
        for (const std::uint32_t tagId : m_tags)
            Archive::removeObject(getArrayIdForType<Tag>(),
                                  Archive::findObject(getArrayIdForType<Tag>(), tagId));
        Archive::removeObject(getArrayIdForType<TagSet>(),
                              Archive::findObject(getArrayIdForType<TagSet>(), m_tagSetId));
        return Archive::capturePendingEdits();
    }

private:
    std::uint32_t m_tagSetId = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> m_tags;
    std::vector<std::uint32_t> m_scenes;
    std::vector<std::uint32_t> m_events;
};

void BM_PlainTransactionDeletesTagSet(benchmark::State& state)
{
    TagSetProject project;
    EngineBench::timeEditTransaction(state, project.dbId(),
                                     [&project] { return project.deletePlainly(); });
}
BENCHMARK(BM_PlainTransactionDeletesTagSet)->Unit(benchmark::kMillisecond);

void BM_DeleteTagSetPush(benchmark::State& state)
{
    TagSetProject project;
    EngineBench::timePush(state, project);
}
BENCHMARK(BM_DeleteTagSetPush)->Unit(benchmark::kMillisecond);

void BM_DeleteTagSetUndo(benchmark::State& state)
{
    TagSetProject project;
    EngineBench::timeUndo(state, project);
}
BENCHMARK(BM_DeleteTagSetUndo)->Unit(benchmark::kMillisecond);

void BM_DeleteTagSetRedo(benchmark::State& state)
{
    TagSetProject project;
    for (auto _ : state) {
        state.PauseTiming();
        if (!project.push())
            state.SkipWithError("the command was refused");
        project.stack().undo();
        state.ResumeTiming();
        project.stack().redo();
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTagSetRedo)->Unit(benchmark::kMillisecond);

} // namespace
