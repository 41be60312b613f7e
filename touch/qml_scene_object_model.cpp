#include "touch/qml_scene_object_model.h"

#include "touch/qml_role_names.h"

#include "touch/models/scene_object_model.h"

#include <QQmlEngine>

namespace Touch {
namespace V1 {

QmlSceneObjectModel::QmlSceneObjectModel(Touch::SceneObjectModel* source, QObject* parent)
    : QmlIdentityProxyModel(parent), m_source(source)
{
    setIdentitySource(source);
    if (source) {
        // Every structural change reaches views as a reset only: the proxy's own row and layout
        // announcements after a reset would make proxies stacked on this one count the changed
        // rows twice.
        disconnect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, nullptr);
        disconnect(source, &QAbstractItemModel::rowsInserted, this, nullptr);
        disconnect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, nullptr);
        disconnect(source, &QAbstractItemModel::rowsRemoved, this, nullptr);
        disconnect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, nullptr);
        disconnect(source, &QAbstractItemModel::layoutChanged, this, nullptr);
        disconnect(source, &QAbstractItemModel::modelAboutToBeReset, this, nullptr);
        disconnect(source, &QAbstractItemModel::modelReset, this, nullptr);
        for (auto about : {&QAbstractItemModel::rowsAboutToBeInserted,
                           &QAbstractItemModel::rowsAboutToBeRemoved})
            connect(source, about, this, [this] { beginResetModel(); });
        for (auto done : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(source, done, this, [this] { endSourceChange(); });
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::layoutChanged, this, [this] { endSourceChange(); });
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] { endSourceChange(); });
    }
    rebuild();
}

QmlSceneObjectModel::~QmlSceneObjectModel() = default;

void QmlSceneObjectModel::endSourceChange()
{
    rebuild();
    endResetModel();
}

void QmlSceneObjectModel::rebuild()
{
    m_scenes.clear();
    m_rowCount = m_source ? m_source->rowCount() : 0;
}

QmlScene* QmlSceneObjectModel::sceneAt(int row) const
{
    std::unique_ptr<QmlScene>& slot = m_scenes[row];
    if (!slot && m_source) {
        slot = std::make_unique<QmlScene>(m_source->sceneAt(row), nullptr);
        QQmlEngine::setObjectOwnership(slot.get(), QQmlEngine::CppOwnership);
    }
    return slot.get();
}

QHash<int, QByteArray> QmlSceneObjectModel::roleNames() const
{
    return withRoleNames(QAbstractItemModel::roleNames(),
                         {{257, "scene"}, {258, "name"}, {259, "number"}});
}

QVariant QmlSceneObjectModel::data(const QModelIndex& index, int role) const
{
    if (role == SceneObjectModel::SceneRole && checkIndex(index, CheckIndexOption::IndexIsValid) &&
        index.row() < m_rowCount)
        return QVariant::fromValue(sceneAt(index.row()));
    return QIdentityProxyModel::data(index, role);
}

void QmlSceneObjectModel::setSourceModel(QAbstractItemModel*) {}

} // namespace V1
} // namespace Touch
