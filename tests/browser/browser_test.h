// The project browser on a real engine and project: the item models, selection, canvas and undo
// members, with recorders in the fixture painter's and the scene editor's slots, and the mode
// machine driven by its own state-change events.
#pragma once

#include <QColor>

#include "models/item_model_engine_test.h"

#include "widgets/fixture_painter_access.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/scene_editor_access.h"
#include "appengine/scene_editor_state.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_core/zelkor_state.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace BrowserTest {

class RecordingFixturePainter : public FixturePainterAccess, public EngineService
{
public:
    FixtureModelKey currentModelKey() const override { return {}; }
    void paintModel(const FixtureModelKey&, bool) override {}
    void dragModel(const FixtureModelKey&, QObject*) override {}
    void cloneInstance(Archive::ObjectId) override {}
    void stopPainting() override {}
    void startDragFromPatch(Archive::ObjectId fixtureId, QObject*) override
    {
        calls.push_back("drag fixture " + std::to_string(fixtureId));
    }
    void startDragFromBrowser(QObject*) override { calls.push_back("drag selection"); }
    QObject* object() override { return this; }

    std::vector<std::string> calls;
};

class SceneEditorNotifier : public QObject
{
    Q_OBJECT
signals:
    void currentSceneChanged(int sceneId);
};

class RecordingSceneEditor : public EngineService, public SceneEditorAccess
{
public:
    QObject* object() override { return &notifier; }
    std::optional<int> editedSceneType() const override { return type; }
    const bitvector& editableFixtures() const override { return fixtures; }
    const bitvector& editableFixtureElements() const override { return elements; }
    bool hasUncommittedChanges() const override { return false; }
    bool closeCurrentScene() override { return false; }
    LookValueTable* lookValueTable() override { return nullptr; }
    int currentSceneId() const override { return sceneId; }
    void setCurrentScene(int id) override
    {
        calls.push_back("scene " + std::to_string(id));
        sceneId = id;
        emit notifier.currentSceneChanged(id);
    }
    void applyMediaClip(int id) override { calls.push_back("clip " + std::to_string(id)); }

    SceneEditorNotifier notifier;
    std::optional<int> type;
    bitvector fixtures = bitvector(2000);
    bitvector elements = bitvector(4000);
    int sceneId = -1;
    std::vector<std::string> calls;
};

class BrowserEngineTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        if (qgetenv("TESSARO_NETWORK_SCOPE").isEmpty())
            qputenv("TESSARO_NETWORK_SCOPE", "loopback");
        ItemModelTest::ItemModelEngineTest::SetUp();
    }

    void registerServices() override
    {
        ItemModelTest::ItemModelEngineTest::registerServices();
        EngineServiceFactories::set(FixturePainterAccess::member, [this](TovikAppEngine&) {
            auto made = std::make_unique<RecordingFixturePainter>();
            painter = made.get();
            return std::unique_ptr<EngineService>(std::move(made));
        });
        EngineServiceFactories::set(SceneEditorAccess::member, [this](TovikAppEngine&) {
            auto made = std::make_unique<RecordingSceneEditor>();
            sceneEditor = made.get();
            return std::unique_ptr<EngineService>(std::move(made));
        });
    }

    TovikStateMachine& machine() const { return engine->stateMachine(); }

    template <class Event> void post()
    {
        machine().postEvent(new Event);
        flushQueuedCalls(&machine());
    }

    // The machine leaves ProjectClosed for Arrange and Select.
    void openInMachine()
    {
        machine().openProject();
        flushQueuedCalls(&machine());
    }

    RecordingFixturePainter* painter = nullptr;
    RecordingSceneEditor* sceneEditor = nullptr;
};

} // namespace BrowserTest
