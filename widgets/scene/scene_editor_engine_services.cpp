#include "widgets/scene/scene_editor_engine_services.h"

#include "widgets/scene/scene_editor.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "build/queue_event.h"

#include <QEvent>

namespace {

constexpr int sceneEditorActivationStep = 28;
constexpr int sceneEditorDeactivationStep = 10;
constexpr int timelinesWatchRow = 30;

// The engine looks its members up by interface with a cast of the service, so the member
// answers for the shared scene editor.
class SceneEditorService : public EngineService, public SceneEditorAccess, public SaveColourSource
{
public:
    explicit SceneEditorService(TovikAppEngine& engine)
        : m_editor(std::make_shared<SceneEditor>(engine))
    {
    }
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == sceneEditorActivationStep) {
            m_editor->setProjectClosed(false);
            m_editor->loadPalette();
        }
    }
    void detach(int step) override
    {
        if (step == sceneEditorDeactivationStep) {
            m_editor->setProjectClosed(true);
            m_editor->clearPalette();
        }
    }
    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == timelinesWatchRow)
            m_editor->refreshTimeline();
    }
    void onPostedEvent(QEvent& event) override
    {
        if (event.type() == TimelineBuilder::QueueEvent::type())
            m_editor->handleBuildStateEvent(
                static_cast<TimelineBuilder::QueueEvent&>(event).busy());
    }
    void retranslate() override { m_editor->retranslate(); }
    void refreshThemeIcons() override { m_editor->updateIcons(); }
    QObject* object() override { return m_editor.get(); }

    std::optional<int> editedSceneType() const override { return m_editor->editedSceneType(); }
    const bitvector& editableFixtures() const override { return m_editor->editableFixtures(); }
    const bitvector& editableFixtureElements() const override
    {
        return m_editor->editableFixtureElements();
    }
    bool hasUncommittedChanges() const override { return m_editor->hasUncommittedChanges(); }
    bool closeCurrentScene() override { return m_editor->closeCurrentScene(); }
    LookValueTable* lookValueTable() override { return m_editor->lookValueTable(); }
    int currentSceneId() const override { return m_editor->currentSceneId(); }
    void setCurrentScene(int sceneId) override { m_editor->setCurrentScene(sceneId); }
    void applyMediaClip(int mediaClipId) override { m_editor->applyMediaClip(mediaClipId); }
    void followCurrentScene(QObject* context, std::function<void(int)> receiver) override
    {
        QObject::connect(m_editor.get(), &SceneEditor::currentSceneChanged, context,
                         std::move(receiver));
    }
    QVector<QColor> savedColours() const override { return m_editor->savedColours(); }

    SceneEditor* editor() const { return m_editor.get(); }

private:
    std::shared_ptr<SceneEditor> m_editor;
};

} // namespace

void registerSceneEditorEngineServices()
{
    EngineServiceFactories::set(SceneEditorAccess::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<SceneEditorService>(engine));
    });
}

SceneEditor* engineSceneEditor(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<SceneEditorService>(SceneEditorAccess::member);
    return service ? service->editor() : nullptr;
}
