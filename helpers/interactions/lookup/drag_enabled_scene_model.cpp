#include "helpers/interactions/lookup/drag_enabled_scene_model.h"

#include "helpers/interactions/lookup/object_id_mime_data.h"

DragEnabledSceneModel::DragEnabledSceneModel(QAbstractItemModel* sourceModel, QObject* parent)
    : QIdentityProxyModel(parent)
{
    setSourceModel(sourceModel);
}

Qt::ItemFlags DragEnabledSceneModel::flags(const QModelIndex& index) const
{
    return QIdentityProxyModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList DragEnabledSceneModel::mimeTypes() const
{
    return {sceneIdsMimeType};
}

QMimeData* DragEnabledSceneModel::mimeData(const QModelIndexList& indexes) const
{
    // The scene list models give the object id under the role after Qt::UserRole.
    return objectIdsMimeData(indexes, Qt::UserRole + 1, sceneIdsMimeType);
}

Qt::DropActions DragEnabledSceneModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
