// The scenes of a touch station as a theme lists them ("sceneModel"): the scene list model's
// rows under QML role names, with role "scene" the row's QmlScene. Every structural change of
// the source reaches QML as a model reset, around which the scene objects are rebuilt.
#pragma once

#include "touch/qml_identity_proxy_model.h"
#include "touch/qml_scene.h"

#include <QPointer>

#include <map>
#include <memory>

namespace Touch {

class SceneObjectModel;

namespace V1 {

class QmlSceneObjectModel : public QmlIdentityProxyModel
{
    Q_OBJECT

public:
    explicit QmlSceneObjectModel(Touch::SceneObjectModel* source, QObject* parent = nullptr);
    ~QmlSceneObjectModel() override;

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Ignored: the source is fixed at construction.
    void setSourceModel(QAbstractItemModel* sourceModel) override;

private:
    void rebuild();
    void endSourceChange();
    QmlScene* sceneAt(int row) const;

    QPointer<Touch::SceneObjectModel> m_source;
    // The source's rows at the last rebuild, and the scene objects made for them so far: each
    // is made on first use.
    int m_rowCount = 0;
    mutable std::map<int, std::unique_ptr<QmlScene>> m_scenes;
};

} // namespace V1
} // namespace Touch
