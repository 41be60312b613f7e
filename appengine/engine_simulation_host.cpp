#include "appengine/engine_simulation_host.h"

#include "appengine/editor_look_access.h"
#include "appengine/engine_service.h"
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
