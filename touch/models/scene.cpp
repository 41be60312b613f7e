#include "touch/models/scene.h"

#include <QDebug>

namespace Touch {

Scene::Scene(SceneId sceneId, const SceneEntry& entry, int spaceId, QObject* parent)
    : QObject(parent), m_sceneId(sceneId), m_number(entry.userNumber), m_name(entry.name),
      m_spaceId(spaceId)
{
}

void Scene::activate()
{
    emit activated();
    qDebug("Scene \"%d: %s\" activated", int(m_sceneId), m_name.toUtf8().constData());
}

void Scene::setState(SceneState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

} // namespace Touch
