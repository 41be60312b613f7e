#include "widgets/engine_context_menu_host.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "components/lx_engine/playback/playback_api.h"

#include <QAbstractState>
#include <QStateMachine>

EngineContextMenuHost::EngineContextMenuHost(TovikAppEngine& engine) : m_engine(engine) {}

bool EngineContextMenuHost::isStateActive(const QString& name) const
{
    return isStateActive(m_engine.stateMachine(), name);
}

bool EngineContextMenuHost::isStateActive(const QStateMachine& machine, const QString& name)
{
    const auto* state = machine.findChild<QAbstractState*>(name);
    return state && state->active();
}

AbstractPropertyModel* EngineContextMenuHost::propertyModel(ModelKind) const
{
    return nullptr;
}

QAbstractItemModel* EngineContextMenuHost::fixtureSpaceModel() const
{
    return nullptr;
}

void EngineContextMenuHost::startScene(int sceneIndex)
{
    // 0x7FFFFFFF: the scene's own fade.
    PlaybackAPI::startScene(sceneIndex, 0x7FFFFFFF, PlaybackAPI::getCurrentTime());
}

void EngineContextMenuHost::editScene(Archive::ObjectId) {}
