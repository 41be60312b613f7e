// A scene painter's or property panel's drag of 500 scenes: 500 "Set Scene Position" steps of
// all 500 scenes pushed on one undo stack, where each merges into the first, beside 500 plain
// edit transactions that set the same points. Goal: within 2x.
#include "commands/set_scene_position_command.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/programming/scene.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int benchScenes = 500;
constexpr int benchSteps = 500;

// Scenes outside every space, so that every step moves them all.
class SceneProject
{
public:
    SceneProject()
    {
        m_dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data());
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        for (int i = 0; i < benchScenes; ++i) {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation(Archive::INVALID_OBJECT, QPointF(i * 10, 0)));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(48, id, scene);
            m_scenes.push_back(id);
        }
        transaction.commit();
    }

    ~SceneProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    int dbId() const { return m_dbId; }
    const std::vector<Archive::ObjectId>& scenes() const { return m_scenes; }

    // Every scene's point after the step.
    SetScenePositionCommand::Targets step(int step) const
    {
        SetScenePositionCommand::Targets targets;
        for (const Archive::ObjectId id : m_scenes)
            targets[id] = QPointF(id * 10 + step, step);
        return targets;
    }

private:
    int m_dbId = -1;
    std::vector<Archive::ObjectId> m_scenes;
};

void BM_PlainTransactionsSetThePoints(benchmark::State& state)
{
    SceneProject project;
    for (auto _ : state) {
        for (int step = 1; step <= benchSteps; ++step) {
            Archive::EditTransaction transaction(project.dbId());
            for (const auto& [id, point] : project.step(step)) {
                auto scene = Archive::editObject<Scene>(id);
                SpaceLocation location = scene->location();
                location.position = point;
                scene->setLocation(location);
            }
            transaction.commit();
        }
    }
    state.counters["steps"] = benchSteps;
}
BENCHMARK(BM_PlainTransactionsSetThePoints)->Unit(benchmark::kMillisecond);

void BM_MergingScenePositionSteps(benchmark::State& state)
{
    SceneProject project;
    for (auto _ : state) {
        QUndoStack stack;
        for (int step = 1; step <= benchSteps; ++step) {
            auto command = std::make_unique<SetScenePositionCommand>(project.step(step));
            if (command->prepare())
                stack.push(command.release());
        }
        benchmark::DoNotOptimize(stack.count());
        state.PauseTiming();
        stack.clear();
        state.ResumeTiming();
    }
    state.counters["steps"] = benchSteps;
}
BENCHMARK(BM_MergingScenePositionSteps)->Unit(benchmark::kMillisecond);

} // namespace
