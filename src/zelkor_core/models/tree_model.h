// A generic tree model for item views whose nodes are TreeModelItems; the root is never shown. A
// subclass that rebuilds its items resets the model around the rebuild.
#pragma once

#include "zelkor_core/models/tree_model_item.h"

#include <QAbstractItemModel>

class TreeModel : public QAbstractItemModel
{
public:
    explicit TreeModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TreeModelItem* rootItem() { return &m_root; }
    const TreeModelItem* rootItem() const { return &m_root; }
    // The item of an index; the root for an invalid one.
    TreeModelItem* itemForIndex(const QModelIndex& index) const;

private:
    TreeModelItem m_root;
};
