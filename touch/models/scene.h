// A scene a touch station can recall, with the state the controller reports for it.
#pragma once

#include "touch/base/project_data.h"

#include <QObject>
#include <QPointer>

namespace Touch {

class SceneObjectModel;

class Scene : public QObject
{
    Q_OBJECT

public:
    Scene(SceneId sceneId, const SceneEntry& entry, int spaceId, QObject* parent = nullptr);

    SceneId sceneId() const { return m_sceneId; }
    // 0 is the space's off scene.
    int number() const { return m_number; }
    const QString& name() const { return m_name; }
    SceneState state() const { return m_state; }
    int spaceId() const { return m_spaceId; }

    // Announces the recall (to the owning model too) and logs it.
    void activate();
    // The model that announces this scene's recalls: called directly, since a connection per
    // scene costs more than the scene itself at a station's capacity.
    void setModel(SceneObjectModel* model);
    void setState(SceneState state);

signals:
    void activated();
    void stateChanged(Touch::SceneState state);

private:
    SceneId m_sceneId;
    int m_number;
    QString m_name;
    SceneState m_state = SceneState::Inactive;
    int m_spaceId;
    QPointer<SceneObjectModel> m_model;
};

} // namespace Touch
