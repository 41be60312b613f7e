#include "zelkor_core/models/unique_proxy_model.h"

#include <QVector>

UniqueProxyModel::UniqueProxyModel(QObject* parent) : QAbstractProxyModel(parent) {}

void UniqueProxyModel::setSourceModel(QAbstractItemModel* source)
{
    if (QAbstractItemModel* previous = sourceModel())
        disconnect(previous, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        auto follow = [this] {
            if (m_followsSource)
                rebuild();
        };
        connect(source, &QAbstractItemModel::modelReset, this, follow);
        connect(source, &QAbstractItemModel::layoutChanged, this, follow);
        connect(source, &QAbstractItemModel::rowsInserted, this, follow);
        connect(source, &QAbstractItemModel::rowsRemoved, this, follow);
        connect(source, &QAbstractItemModel::columnsInserted, this, follow);
        connect(source, &QAbstractItemModel::columnsRemoved, this, follow);
        connect(source, &QAbstractItemModel::dataChanged, this, follow);
        connect(source, &QObject::destroyed, this, [this] { sourceDestroyed(); });
    }
    rebuild();
}

void UniqueProxyModel::sourceDestroyed()
{
    QAbstractProxyModel::setSourceModel(nullptr);
    rebuild();
}

void UniqueProxyModel::setColumn(int column)
{
    if (column == m_column)
        return;
    m_column = column;
    rebuild();
}

void UniqueProxyModel::setRole(int role)
{
    if (role == m_role)
        return;
    m_role = role;
    rebuild();
}

void UniqueProxyModel::setFollowsSource(bool follows)
{
    if (follows == m_followsSource)
        return;
    m_followsSource = follows;
    if (follows)
        rebuild();
}

void UniqueProxyModel::rebuild()
{
    beginResetModel();
    m_sourceToProxy.clear();
    m_proxyToSource.clear();
    if (QAbstractItemModel* source = sourceModel()) {
        QVector<QVariant> values;
        const int rows = source->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex sourceIndex = source->index(row, m_column);
            const QVariant value = sourceIndex.isValid() ? sourceIndex.data(m_role) : QVariant();
            int proxyRow = values.indexOf(value);
            if (proxyRow < 0) {
                proxyRow = values.size();
                values.append(value);
            }
            m_sourceToProxy[row] = proxyRow;
            m_proxyToSource[proxyRow].insert(row);
        }
    }
    endResetModel();
}

int UniqueProxyModel::rowCount(const QModelIndex& parent) const
{
    // The proxy is flat: rows below a row would make views descend without end.
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_proxyToSource.size());
}

int UniqueProxyModel::columnCount(const QModelIndex& parent) const
{
    QAbstractItemModel* source = sourceModel();
    if (!source || parent.isValid())
        return 0;
    return source->columnCount();
}

bool UniqueProxyModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0 && columnCount(parent) > 0;
}

QModelIndex UniqueProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex UniqueProxyModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QModelIndex UniqueProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    QAbstractItemModel* source = sourceModel();
    if (!source || !proxyIndex.isValid())
        return QModelIndex();
    auto found = m_proxyToSource.find(proxyIndex.row());
    if (found == m_proxyToSource.end() || found->second.empty())
        return QModelIndex();
    return source->index(*found->second.begin(), proxyIndex.column());
}

QModelIndex UniqueProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    auto found = m_sourceToProxy.find(sourceIndex.row());
    if (found == m_sourceToProxy.end())
        return QModelIndex();
    return index(found->second, sourceIndex.column());
}
