// A real engine with the scene editor, the programming editor and the undo manager in their
// member slots, over the plan tests' project: space 1 holds a fixture with an intensity channel,
// a Static scene (0) with its static scene, an Off scene (1), a Dynamic scene (2) and a Timeline
// scene (3), each with its timeline. Prompts go to a recording user interface and the editor's
// playback calls to a stand-in.
#pragma once

#include "plan/plan_scene_test.h"

#include "support/recording_user_interface.h"
#include "support/timeline_build_recorder.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "editor/editor.h"
#include "editor/editor_engine_services.h"
#include "editor/editor_playback.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/scene_editor_state.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "operations/pendax_operations.h"

#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

#include "components/lx_engine/playback/parameter_capture.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace SceneEditorTest {

constexpr Archive::ObjectId staticScene = 0;
constexpr Archive::ObjectId offScene = 1;
constexpr Archive::ObjectId dynamicScene = 2;
constexpr Archive::ObjectId timelineScene = 3;
constexpr Archive::ObjectId staticLook = 4;
constexpr Archive::ObjectId dynamicTimeline = 5;
constexpr Archive::ObjectId elementsTimeline = 6;

class QuietPlayback : public EditorPlayback
{
public:
    void startOverrideLook(const Look&, bool) override {}
    void releaseOverrideLook() override {}
    void setPreviewSpace(std::int32_t) override {}
    void waitForEngine() override {}
    void captureParameterState(std::int32_t, std::uint32_t, ParameterCapture&) override {}
    bool getParameterLevel(std::int32_t, std::uint32_t, std::uint16_t&) override { return false; }
};

class SceneEditorProjectTest : public TovikPlanSceneTest::PlanSceneTest
{
protected:
    void registerServices() override
    {
        PlanSceneTest::registerServices();
        registerUndoEngineServices();
        registerEditorEngineServices();
        registerSceneEditorEngineServices();
    }

    void SetUp() override
    {
        PlanSceneTest::SetUp();
        EditorPlayback::install(&playback);
        previousUi = PendaxOperations::userInterface();
        PendaxOperations::setUserInterface(&ui);
        buildProject();
        edit([this] {
            fixture = addFixture(QStringLiteral("Wash"), 1, {0});
            addInstance(fixture, 1, QPointF(300, 20));
            Archive::ObjectId id = staticLook;
            Archive::addObject(getArrayIdForType<StaticScene>(), id,
                               Archive::ObjectPtr<StaticScene>::create());
            for (Archive::ObjectId timeline : {dynamicTimeline, elementsTimeline}) {
                id = timeline;
                Archive::addObject(getArrayIdForType<Timeline>(), id,
                                   Archive::ObjectPtr<Timeline>::create());
            }
            Archive::ObjectPtr<Scene>::edit(staticScene)->setContent(staticLook);
            addScene(dynamicScene, Scene::Dynamic, SpaceLocation(1, QPointF(30, 30)));
            Archive::ObjectPtr<Scene>::edit(dynamicScene)->setContent(dynamicTimeline);
            addScene(timelineScene, Scene::Timeline, SpaceLocation(1, QPointF(40, 40)));
            Archive::ObjectPtr<Scene>::edit(timelineScene)->setContent(elementsTimeline);
            addProjectObjects();
        });
        activateWatched();
        auto timelines = std::make_unique<Archive::ArrayTransponder>(14, 0);
        timelines->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onTimelinesChanged(signal);
        };
        transponders.push_back(std::move(timelines));
        settle();
        builds.install();
    }

    // Further objects of a test, made with the project before it is activated.
    virtual void addProjectObjects() {}

    void TearDown() override
    {
        PendaxOperations::setUserInterface(previousUi);
        EditorPlayback::install(nullptr);
        PlanSceneTest::TearDown();
    }

    void settle()
    {
        flushQueuedCalls(&engine->stateMachine());
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }

    SceneEditor& sceneEditor() { return *engineSceneEditor(*engine); }
    Editor& editor() { return *Editor::instance(); }
    TovikUndoManager& undo() { return *engineUndoManager(*engine); }
    QUndoStack& projectStack() { return undo().projectStack(); }
    SceneEditorState& sceneState() { return *engine->stateMachine().sceneEditor(); }
    TovikSelectionManager& selection() { return *engineSelectionManager(*engine); }

    void open(Archive::ObjectId scene)
    {
        sceneEditor().setCurrentScene(int(scene));
        settle();
    }
    // One edit through the Editor: the fixture's intensity at the position.
    void setIntensity(std::int32_t position)
    {
        FunctionValue value;
        value.position = position;
        editor().setFunctionValue(0, value);
        settle();
    }
    void removeStaticLook()
    {
        edit([] {
            Archive::removeObject(getArrayIdForType<StaticScene>(),
                                  Archive::ConstObjectPtr<StaticScene>::find(staticLook));
        });
    }
    // Elements on space 1's row of the timeline scene's timeline, made 10 s long.
    void addElements(const std::vector<std::pair<std::int32_t, std::int32_t>>& spans)
    {
        edit([&spans] {
            auto timeline = Archive::ObjectPtr<Timeline>::edit(elementsTimeline);
            timeline->setLength(10000);
            Timeline::Operations ops;
            for (const auto& [start, end] : spans) {
                TimelineEl el;
                el.linkedRows.insert(FixOrGroupKey::fromValue(
                    TimelineRowModel::rowKey(TimelineRowModel::spaceRowKind, 1)));
                timeline->addElement(el, start, end, 0, 0, Timeline::noElement,
                                     Archive::INVALID_OBJECT, ops);
            }
        });
    }
    static Look staticSceneLook()
    {
        return Archive::ConstObjectPtr<StaticScene>::find(staticLook)->look();
    }
    static Look timelineLook(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Timeline>::find(id)->look();
    }
    bool sceneSelected(Archive::ObjectId scene)
    {
        const bitvector& scenes = selection().selection(48);
        return scenes.size() > scene && scenes.test(scene);
    }
    QStringList projectTexts()
    {
        QStringList texts;
        for (int i = 0; i < projectStack().count(); ++i)
            texts << projectStack().text(i);
        return texts;
    }

    QuietPlayback playback;
    RecordingUserInterface ui;
    AppUserInterface* previousUi = nullptr;
    TimelineBuildRecorder builds;
    Archive::ObjectId fixture = Archive::INVALID_OBJECT;
};

} // namespace SceneEditorTest
