// One page of a flat list model: the source rows from page index × page size up to the next page
// boundary. Every structural change of the source shows as a reset of the page, after which the
// page index is clamped to the pages that remain.
#pragma once

#include <QAbstractProxyModel>

class PaginatingModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit PaginatingModel(QObject* parent = nullptr);

    int pageSize() const { return m_pageSize; }
    int pageIndex() const { return m_pageIndex; }
    // A size below 1 becomes 1; the page index stays.
    void setPageSize(int size);
    // Clamped to 0 … lastPageIndex.
    void setPageIndex(int index);
    int lastPageIndex() const;
    int clampedPageIndex(int index) const;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    // Never negative: a page beyond the source (after the size grew) has no rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

signals:
    void pageSizeChanged(int size);
    void pageIndexChanged(int index);

private:
    int sourceRows() const;
    void beginSourceChange();
    void endSourceChange();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QVector<int>& roles);

    int m_pageSize = 1;
    int m_pageIndex = 0;
};
