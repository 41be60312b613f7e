#include "widgets/engine_context_menu_host.h"

#include "widgets/engine_model_action.h"
#include "widgets/fixture_space_list_access.h"

#include "appengine/scene_editor_access.h"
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

AbstractPropertyModel* EngineContextMenuHost::propertyModel(ModelKind kind) const
{
    // The engine members of the kinds' property models.
    switch (kind) {
    case ModelKind::Controller:
        return engineModel(m_engine, 37);
    case ModelKind::Fixture:
        return engineModel(m_engine, fixturePropertyModelMember);
    case ModelKind::Group:
        return engineModel(m_engine, 40);
    case ModelKind::MediaClip:
        return engineModel(m_engine, 41);
    case ModelKind::RemoteDevice:
        return engineModel(m_engine, 46);
    case ModelKind::Scene:
        return engineModel(m_engine, 80);
    case ModelKind::Space:
        return engineModel(m_engine, 47);
    case ModelKind::Station:
        return engineModel(m_engine, 48);
    }
    return nullptr;
}

QAbstractItemModel* EngineContextMenuHost::fixtureSpaceModel() const
{
    const auto* spaces = m_engine.serviceAs<FixtureSpaceListAccess>(fixturePropertyModelMember);
    return spaces ? spaces->fixtureSpaceList() : nullptr;
}

void EngineContextMenuHost::startScene(int sceneIndex)
{
    // 0x7FFFFFFF: the scene's own fade.
    PlaybackAPI::startScene(sceneIndex, 0x7FFFFFFF, PlaybackAPI::getCurrentTime());
}

void EngineContextMenuHost::editScene(Archive::ObjectId sceneId)
{
    if (SceneEditorAccess* editor = SceneEditorAccess::of(m_engine))
        editor->setCurrentScene(int(sceneId));
}
