#include "appengine/engine_simulation_host.h"

#include "appengine/editor_look_access.h"
#include "appengine/engine_service.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/scene_editor_access.h"
#include "appengine/tovik_app_engine.h"

namespace {

constexpr int editorMember = 74;

} // namespace

TovikStateMachine& EngineSimulationHost::stateMachine()
{
    return m_engine.stateMachine();
}

bool EngineSimulationHost::copyEditorLook(Look& look)
{
    auto* editor = m_engine.serviceAs<EditorLookAccess>(editorMember);
    return editor && editor->copyCurrentLook(look);
}

void EngineSimulationHost::followCurrentScene(QObject* context, std::function<void(int)> receiver)
{
    if (SceneEditorAccess* editor = SceneEditorAccess::of(m_engine))
        editor->followCurrentScene(context, std::move(receiver));
}

QAction* EngineSimulationHost::helperAction(int index)
{
    return engineHelperLaunchAction(m_engine, index);
}
