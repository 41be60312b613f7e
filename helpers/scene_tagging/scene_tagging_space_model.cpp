#include "helpers/scene_tagging/scene_tagging_space_model.h"

#include "archive/object_base.h"

#include <QCoreApplication>

SceneTaggingSpaceModel::SceneTaggingSpaceModel(QAbstractItemModel* source, QObject* parent)
    : AppendProxyModel<unsigned int>(parent)
{
    setSourceModel(source);
    appendEntry(Archive::INVALID_OBJECT);
}

QVariant SceneTaggingSpaceModel::data(const QModelIndex& index, int role) const
{
    if (const unsigned int* entry = entryAt(index)) {
        if (role == Qt::UserRole + 1)
            return *entry;
        if (role == Qt::DisplayRole && *entry == Archive::INVALID_OBJECT)
            return QCoreApplication::translate("QAbstractProxyModel", "All");
    }
    return AppendProxyModel<unsigned int>::data(index, role);
}

Qt::ItemFlags SceneTaggingSpaceModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return AppendProxyModel<unsigned int>::flags(index);
}
