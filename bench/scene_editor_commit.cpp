// The Commit of a scene edit whose recording holds a 2,000-element look written into a static
// scene (the fold of the recording into one "Edit Scene" step on the project's stack and the
// leaving of the mode; the opening and the write are untimed), beside a bare edit transaction
// that writes that look. Goal: the commit within 2x
// of the plain write. The engine is activated on a real project database.
#include "support/activated_engine_project.h"
#include "support/scene_editor_bench_project.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "editor/editor_engine_services.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/scene_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_state_machine.h"

#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int lookElements = 2000;
constexpr Archive::ObjectId timelineId = 1;
constexpr Archive::ObjectId sceneId = 1;
constexpr Archive::ObjectId writtenSceneId = 1;

// A look of 2,000 intensity values; the level tells two looks apart.
Look benchLook(std::uint16_t level)
{
    Look look;
    for (int element = 0; element < lookElements; ++element) {
        Lkel lkel;
        lkel.setElementId(std::uint16_t(element));
        lkel.setParamIndex(0);
        lkel.setValue(level);
        look.appendLkel(lkel);
    }
    return look;
}

// A Timeline scene in the root space and a static scene whose look the edits write.
class SceneCommitProject : private SceneEditorBenchServices, public ActivatedEngineProject
{
public:
    SceneCommitProject() : ActivatedEngineProject(&addObjects)
    {
        flushQueuedCalls(&engine().stateMachine());
    }

    void writeLook(const Look& look)
    {
        Archive::EditTransaction transaction(dbId());
        Archive::ObjectPtr<StaticScene>::edit(writtenSceneId, dbId())->setLook(look);
        transaction.commit();
    }

    // Opens the scene and writes the look as a change of the edit.
    void edit(const Look& look)
    {
        engineSceneEditor(engine())->setCurrentScene(int(sceneId));
        writeLook(look);
    }
    void commit()
    {
        engine().stateMachine().sceneEditor()->commitAction()->trigger();
        flushQueuedCalls(&engine().stateMachine());
    }

private:
    static void addObjects(int dbId)
    {
        Archive::ObjectId id = writtenSceneId;
        Archive::addObject(getArrayIdForType<StaticScene>(), id,
                           Archive::ObjectPtr<StaticScene>::create(), dbId);
        addRootTimelineScene(dbId, sceneId, timelineId, Archive::ObjectPtr<Timeline>::create());
    }
};

void BM_SceneEditorCommit(benchmark::State& state)
{
    SceneCommitProject project;
    const Look looks[] = {benchLook(10), benchLook(200)};
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The application's posted events (the build queue's reports) are delivered between
        // rounds, as the event loop would.
        QCoreApplication::processEvents();
        project.stack().clear();
        project.edit(looks[round++ % 2]);
        state.ResumeTiming();
        project.commit();
    }
    state.SetItemsProcessed(state.iterations() * lookElements);
}
BENCHMARK(BM_SceneEditorCommit)->Unit(benchmark::kMicrosecond);

void BM_PlainLookWrite(benchmark::State& state)
{
    SceneCommitProject project;
    const Look looks[] = {benchLook(10), benchLook(200)};
    int round = 0;
    for (auto _ : state) {
        project.writeLook(looks[round++ % 2]);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lookElements);
}
BENCHMARK(BM_PlainLookWrite)->Unit(benchmark::kMicrosecond);

} // namespace
