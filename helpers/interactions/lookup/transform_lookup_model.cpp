#include "helpers/interactions/lookup/transform_lookup_model.h"

#include "helpers/interactions/lookup/object_id_mime_data.h"

#include <QMimeData>

#include <algorithm>

TransformLookupModel::TransformLookupModel(QString mimeType, QObject* parent)
    : QAbstractListModel(parent), m_mimeType(std::move(mimeType))
{
}

void TransformLookupModel::setObjectIds(std::vector<Archive::ObjectId> objectIds)
{
    beginResetModel();
    m_objectIds = std::move(objectIds);
    endResetModel();
}

int TransformLookupModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_objectIds.size());
}

Qt::ItemFlags TransformLookupModel::flags(const QModelIndex& index) const
{
    // Beside every slot nothing is dropped.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
}

bool TransformLookupModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    bool isNumber = false;
    value.toInt(&isNumber);
    if (role != Qt::EditRole || !index.isValid() || index.model() != this ||
        index.row() >= rowCount() || !isNumber)
        return false;
    m_objectIds[index.row()] = value.toUInt();
    emit dataChanged(index, index);
    emit objectIdsChanged(m_objectIds);
    return true;
}

QStringList TransformLookupModel::mimeTypes() const
{
    return {m_mimeType};
}

Qt::DropActions TransformLookupModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool TransformLookupModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                        const QModelIndex& parent)
{
    // Only a copy onto a slot of this table; a drop beside every slot writes nothing.
    if (!data || action != Qt::CopyAction || row != -1 || !data->hasFormat(m_mimeType) ||
        !parent.isValid() || parent.model() != this || parent.row() >= rowCount())
        return false;
    std::vector<Archive::ObjectId> ids = decodeObjectIds(data->data(m_mimeType));
    if (ids.empty())
        return true;
    const int slotCount = rowCount();
    // More ids than slots fill the whole table with the first ones.
    const int count = std::min<int>(int(ids.size()), slotCount);
    const int first = std::max(0, std::min(parent.row(), slotCount - count));
    std::copy_n(ids.begin(), count, m_objectIds.begin() + first);
    emit dataChanged(index(first), index(first + count - 1));
    emit objectIdsChanged(m_objectIds);
    return true;
}
