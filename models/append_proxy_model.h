// A flat list that shows every row of its source model and, after them, rows of its own made
// from appended entries of type T. Source rows keep their row numbers, so the source's row
// insertions, removals and resets pass straight through; appended rows have no source and are
// selectable and enabled, never editable.
#pragma once

#include <QAbstractProxyModel>

#include <vector>

template <class T> class AppendProxyModel : public QAbstractProxyModel
{
public:
    using QAbstractProxyModel::QAbstractProxyModel;

    void setSourceModel(QAbstractItemModel* source) override
    {
        if (source == sourceModel())
            return;
        beginResetModel();
        if (QAbstractItemModel* old = sourceModel())
            QObject::disconnect(old, nullptr, this, nullptr);
        QAbstractProxyModel::setSourceModel(source);
        if (source)
            connectSource(source);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : sourceRows() + int(entries.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override
    {
        return !parent.isValid() && rowCount() > 0;
    }
    QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }
    QModelIndex sibling(int row, int column, const QModelIndex&) const override
    {
        return index(row, column);
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid() || column < 0 || column >= columnCount() || row < 0)
            return QModelIndex();
        const int sources = sourceRows();
        if (row < sources)
            return mapFromSource(sourceModel()->index(row, column));
        if (row < rowCount())
            return createIndex(row, column, const_cast<T*>(&entries[std::size_t(row - sources)]));
        return QModelIndex();
    }

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override
    {
        if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() >= sourceRows())
            return QModelIndex();
        return sourceModel()->index(proxyIndex.row(), proxyIndex.column());
    }

    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override
    {
        if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() ||
            sourceIndex.parent().isValid())
            return QModelIndex();
        return createIndex(sourceIndex.row(), sourceIndex.column());
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid() || index.row() >= sourceRows())
            return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        return QAbstractProxyModel::flags(index);
    }

    void appendEntry(const T& entry)
    {
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        entries.push_back(entry);
        endInsertRows();
    }

protected:
    // The entry of an appended row; null for a source row or a foreign index.
    const T* entryAt(const QModelIndex& index) const
    {
        if (!index.isValid() || index.model() != this)
            return nullptr;
        const int at = index.row() - sourceRows();
        return at >= 0 && at < int(entries.size()) ? &entries[std::size_t(at)] : nullptr;
    }

    int sourceRows() const { return sourceModel() ? sourceModel()->rowCount() : 0; }

    std::vector<T> entries;

private:
    // Only the source's top-level rows are shown; changes below them concern no row here.
    void connectSource(QAbstractItemModel* source)
    {
        QObject::connect(source, &QAbstractItemModel::dataChanged, this,
                         [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QVector<int>& roles) {
                             const QModelIndex first = mapFromSource(topLeft);
                             const QModelIndex last = mapFromSource(bottomRight);
                             if (first.isValid() && last.isValid())
                                 emit dataChanged(first, last, roles);
                         });
        QObject::connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                         [this] { beginResetModel(); });
        QObject::connect(source, &QAbstractItemModel::modelReset, this,
                         [this] { endResetModel(); });
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                         [this](const QModelIndex& parent, int first, int last) {
                             if (!parent.isValid())
                                 beginInsertRows(QModelIndex(), first, last);
                         });
        QObject::connect(source, &QAbstractItemModel::rowsInserted, this,
                         [this](const QModelIndex& parent) {
                             if (!parent.isValid())
                                 endInsertRows();
                         });
        QObject::connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                         [this](const QModelIndex& parent, int first, int last) {
                             if (!parent.isValid())
                                 beginRemoveRows(QModelIndex(), first, last);
                         });
        QObject::connect(source, &QAbstractItemModel::rowsRemoved, this,
                         [this](const QModelIndex& parent) {
                             if (!parent.isValid())
                                 endRemoveRows();
                         });
    }
};
