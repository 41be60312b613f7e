// A scene editor for the plan tests (member 77): a current scene that the test sets, announced
// by currentSceneChanged as the real editor does, and the edit's fixture scope.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/scene_editor_access.h"

#include <QObject>

#include <memory>

class FakeSceneEditorObject : public QObject
{
    Q_OBJECT
signals:
    void currentSceneChanged(int sceneId);
};

class FakeSceneEditor : public EngineService, public SceneEditorAccess
{
public:
    static constexpr int member = 77;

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
        sceneId = id;
        emit notifier.currentSceneChanged(id);
    }

    FakeSceneEditorObject notifier;
    std::optional<int> type;
    bitvector fixtures = bitvector(2000);
    bitvector elements = bitvector(4000);
    int sceneId = -1;
};

// Fills the scene editor's slot of the next engine with a fake that `editor` then points at.
inline void registerFakeSceneEditor(FakeSceneEditor*& editor)
{
    EngineServiceFactories::set(FakeSceneEditor::member, [&editor](TovikAppEngine&) {
        auto made = std::make_unique<FakeSceneEditor>();
        editor = made.get();
        return std::unique_ptr<EngineService>(std::move(made));
    });
}
