#include "touch/qml_scene.h"

#include "touch/qml_enum_conversions.h"

#include "touch/models/scene.h"

namespace Touch {
namespace V1 {

QmlScene::QmlScene(QObject* parent) : QObject(parent) {}

QmlScene::QmlScene(std::shared_ptr<Touch::Scene> scene, QObject* parent)
    : QObject(parent), m_scene(std::move(scene))
{
    if (m_scene)
        connect(m_scene.get(), &Touch::Scene::stateChanged, this,
                [this](Touch::SceneState state) { emit stateChanged(toQml(state)); });
}

QmlScene::~QmlScene() = default;

QString QmlScene::name() const
{
    return m_scene ? m_scene->name() : QStringLiteral("Invalid Scene");
}

int QmlScene::number() const
{
    return m_scene ? m_scene->number() : -1;
}

SceneState QmlScene::state() const
{
    return m_scene ? toQml(m_scene->state()) : SceneState::Disabled;
}

void QmlScene::activate()
{
    if (m_scene)
        m_scene->activate();
}

} // namespace V1
} // namespace Touch
