#include "zelkor_core/models/tree_model.h"

TreeModel::TreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TreeModelItem* TreeModel::itemForIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return const_cast<TreeModelItem*>(&m_root);
    return static_cast<TreeModelItem*>(index.internalPointer());
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, itemForIndex(parent)->child(row));
}

QModelIndex TreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    TreeModelItem* parentItem = itemForIndex(index)->parent();
    if (!parentItem || parentItem == &m_root)
        return {};
    return createIndex(parentItem->row(), 0, parentItem);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    return itemForIndex(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex& parent) const
{
    return rowCount(parent) > 0 ? 1 : 0;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    return itemForIndex(index)->data(index.column(), role);
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return itemForIndex(index)->flags(index);
}
