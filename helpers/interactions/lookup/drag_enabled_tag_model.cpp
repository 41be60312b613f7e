#include "helpers/interactions/lookup/drag_enabled_tag_model.h"

#include "helpers/interactions/lookup/object_id_mime_data.h"

#include "models/tags/tag_model.h"

DragEnabledTagModel::DragEnabledTagModel(TagModel* tagModel, QObject* parent)
    : TagSortFilterModel(parent)
{
    setTagModel(tagModel);
}

Qt::ItemFlags DragEnabledTagModel::flags(const QModelIndex& index) const
{
    return TagSortFilterModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList DragEnabledTagModel::mimeTypes() const
{
    return {tagIdsMimeType};
}

QMimeData* DragEnabledTagModel::mimeData(const QModelIndexList& indexes) const
{
    return objectIdsMimeData(indexes, TagModel::ObjectIdRole, tagIdsMimeType);
}

Qt::DropActions DragEnabledTagModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
