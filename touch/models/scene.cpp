#include "touch/models/scene.h"

#include "touch/models/scene_object_model.h"

#include <QDebug>

namespace Touch {

Scene::Scene(SceneId sceneId, const SceneEntry& entry, int spaceId, QObject* parent)
    : QObject(parent), m_sceneId(sceneId), m_number(entry.userNumber), m_name(entry.name),
      m_spaceId(spaceId)
{
}

void Scene::setModel(SceneObjectModel* model)
{
    m_model = model;
}

void Scene::activate()
{
    emit activated();
    if (m_model)
        emit m_model->sceneActivated(m_sceneId);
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
