#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QStyle>

#include <algorithm>

ShrinkWrappedListView::ShrinkWrappedListView(QWidget* parent) : QListView(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ShrinkWrappedListView::setExpandingOrientations(int flags)
{
    if (flags == m_shrinkOrientations)
        return;
    m_shrinkOrientations = flags;
    setSizePolicy((flags & ShrinkWidth) ? QSizePolicy::Preferred : QSizePolicy::Fixed,
                  (flags & ShrinkHeight) ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    invalidateSizeHint();
}

void ShrinkWrappedListView::invalidateSizeHint()
{
    m_cachedSizeHint = QSize(-1, -1);
    updateGeometry();
}

void ShrinkWrappedListView::setModel(QAbstractItemModel* newModel)
{
    for (const QMetaObject::Connection& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    QAbstractItemView::setModel(newModel);
    if (newModel) {
        const auto drop = [this] { invalidateSizeHint(); };
        m_modelConnections = {connect(newModel, &QAbstractItemModel::modelReset, this, drop),
                              connect(newModel, &QAbstractItemModel::dataChanged, this, drop),
                              connect(newModel, &QAbstractItemModel::rowsInserted, this, drop),
                              connect(newModel, &QAbstractItemModel::rowsRemoved, this, drop),
                              connect(newModel, &QAbstractItemModel::layoutChanged, this, drop)};
    }
    invalidateSizeHint();
}

void ShrinkWrappedListView::setRootIndex(const QModelIndex& index)
{
    QListView::setRootIndex(index);
    invalidateSizeHint();
}

QSize ShrinkWrappedListView::sizeHint() const
{
    if (m_cachedSizeHint.width() >= 1 && m_cachedSizeHint.height() >= 1)
        return m_cachedSizeHint;
    m_cachedSizeHint = computeSizeHint();
    return m_cachedSizeHint;
}

QSize ShrinkWrappedListView::computeSizeHint() const
{
    const QSize plain = QAbstractScrollArea::sizeHint();
    if (m_shrinkOrientations == 0)
        return plain;
    const int scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int space = spacing();
    int width = 0;
    int height = 0;
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        if (!index.isValid())
            continue;
        width = std::max(width, sizeHintForIndex(index).width());
        height += visualRect(index).height() + 2 * space;
    }
    if (viewMode() == QListView::IconMode && rows > 0) {
        const QSize grid = gridSize();
        int itemHeight = 0;
        if (grid.width() < 1 || grid.height() < 1) {
            itemHeight = height / rows;
        } else {
            width = grid.width();
            itemHeight = grid.height();
        }
        const int columns =
            std::max(1, (this->width() - scrollBarExtent) / std::max(1, width + 2 * space));
        height = itemHeight * ((rows + columns - 1) / columns);
    }
    // The scroll bar's extent is always included, so a vertical bar never forces a horizontal one.
    QSize hint(width + scrollBarExtent + 2 * frameWidth() + 2 * space, height + 2 * frameWidth());
    if (!(m_shrinkOrientations & ShrinkWidth))
        hint.setWidth(plain.width());
    if (!(m_shrinkOrientations & ShrinkHeight))
        hint.setHeight(plain.height());
    return hint;
}
