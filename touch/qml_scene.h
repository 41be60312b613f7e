// One scene as a theme shows and recalls it. Unbound: "Invalid Scene", number -1, Disabled.
#pragma once

#include "touch/qml_enums.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Touch {

class Scene;

namespace V1 {

class QmlScene : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(Touch::V1::SceneState state READ state NOTIFY stateChanged)

public:
    explicit QmlScene(QObject* parent = nullptr);
    QmlScene(std::shared_ptr<Touch::Scene> scene, QObject* parent);
    ~QmlScene() override;

    QString name() const;
    int number() const;
    Touch::V1::SceneState state() const;
    // Asks the scene to recall; nothing when unbound.
    Q_INVOKABLE void activate();

signals:
    void stateChanged(Touch::V1::SceneState state);

private:
    std::shared_ptr<Touch::Scene> m_scene;
};

} // namespace V1
} // namespace Touch
