#include "touch/models/paginating_model.h"

#include <algorithm>

PaginatingModel::PaginatingModel(QObject* parent) : QAbstractProxyModel(parent) {}

void PaginatingModel::setPageSize(int size)
{
    size = std::max(size, 1);
    if (size == m_pageSize)
        return;
    beginResetModel();
    m_pageSize = size;
    endResetModel();
    emit pageSizeChanged(size);
}

void PaginatingModel::setPageIndex(int index)
{
    index = clampedPageIndex(index);
    if (index == m_pageIndex)
        return;
    beginResetModel();
    m_pageIndex = index;
    endResetModel();
    emit pageIndexChanged(index);
}

int PaginatingModel::sourceRows() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

int PaginatingModel::lastPageIndex() const
{
    const int pages = (sourceRows() - 1 + m_pageSize) / m_pageSize;
    return pages < 2 ? 0 : pages - 1;
}

int PaginatingModel::clampedPageIndex(int index) const
{
    return index < 0 ? 0 : std::min(index, lastPageIndex());
}

QModelIndex PaginatingModel::index(int row, int column, const QModelIndex&) const
{
    return sourceModel() ? createIndex(row, column) : QModelIndex();
}

QModelIndex PaginatingModel::parent(const QModelIndex&) const
{
    return {};
}

int PaginatingModel::rowCount(const QModelIndex& parent) const
{
    // A flat page: its rows have no children.
    if (parent.isValid())
        return 0;
    const long long rest = (long long)sourceRows() - (long long)m_pageSize * m_pageIndex;
    return int(std::max(0LL, std::min<long long>(m_pageSize, rest)));
}

int PaginatingModel::columnCount(const QModelIndex& parent) const
{
    return sourceModel() && !parent.isValid() ? sourceModel()->columnCount() : 0;
}

void PaginatingModel::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    if (sourceModel())
        sourceModel()->disconnect(this);
    QAbstractProxyModel::setSourceModel(source);
    // Back to the first page inside this reset rather than in a second one nested in it.
    const bool pageMoved = m_pageIndex != 0;
    m_pageIndex = 0;
    if (source) {
        for (auto begin : {&QAbstractItemModel::rowsAboutToBeInserted,
                           &QAbstractItemModel::rowsAboutToBeRemoved})
            connect(source, begin, this, &PaginatingModel::beginSourceChange);
        for (auto end : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(source, end, this, &PaginatingModel::endSourceChange);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                &PaginatingModel::beginSourceChange);
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                &PaginatingModel::beginSourceChange);
        connect(source, &QAbstractItemModel::layoutChanged, this,
                &PaginatingModel::endSourceChange);
        connect(source, &QAbstractItemModel::modelReset, this, &PaginatingModel::endSourceChange);
        connect(source, &QAbstractItemModel::dataChanged, this,
                &PaginatingModel::sourceDataChanged);
        connect(source, &QObject::destroyed, this, [this] { setPageIndex(0); });
    }
    endResetModel();
    if (pageMoved)
        emit pageIndexChanged(0);
}

QModelIndex PaginatingModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!sourceModel() || proxyIndex.row() < 0 || proxyIndex.column() < 0 || !proxyIndex.model() ||
        !checkIndex(proxyIndex))
        return {};
    return sourceModel()->index(m_pageSize * m_pageIndex + proxyIndex.row(), proxyIndex.column());
}

QModelIndex PaginatingModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceModel() || sourceIndex.row() < 0 || sourceIndex.column() < 0 ||
        !sourceIndex.model() || !sourceModel()->checkIndex(sourceIndex))
        return {};
    const int row = sourceIndex.row() - m_pageSize * m_pageIndex;
    if (row < 0 || row >= m_pageSize)
        return {};
    return index(row, sourceIndex.column());
}

void PaginatingModel::beginSourceChange()
{
    beginResetModel();
}

void PaginatingModel::endSourceChange()
{
    const int old = m_pageIndex;
    m_pageIndex = clampedPageIndex(old);
    endResetModel();
    if (m_pageIndex != old)
        emit pageIndexChanged(m_pageIndex);
}

void PaginatingModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QVector<int>& roles)
{
    const auto valid = QAbstractItemModel::CheckIndexOption::IndexIsValid;
    if (!sourceModel()->checkIndex(topLeft, valid) ||
        !sourceModel()->checkIndex(bottomRight, valid))
        return;
    const int offset = m_pageSize * m_pageIndex;
    const int first = topLeft.row() - offset;
    const int last = bottomRight.row() - offset;
    if (first >= m_pageSize || last < 0)
        return;
    emit dataChanged(index(std::max(first, 0), topLeft.column()),
                     index(std::min(last, m_pageSize - 1), bottomRight.column()), roles);
}
