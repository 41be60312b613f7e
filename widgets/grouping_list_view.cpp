#include "widgets/grouping_list_view.h"

#include "zelkor_core/painting_helpers.h"
#include "zelkor_widgets/cursor_position_source.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

GroupingListView::GroupingListView(QWidget* parent) : QAbstractItemView(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scrolling moves rows under a resting pointer; a dragged slider follows on its release.
    auto scrolled = [this] {
        if (!horizontalScrollBar()->isSliderDown() && !verticalScrollBar()->isSliderDown())
            hoverUnderCursor();
    };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
}

void GroupingListView::setGroupingRole(int role)
{
    if (role == m_groupingRole)
        return;
    m_groupingRole = role;
    reset();
}

void GroupingListView::setModel(QAbstractItemModel* newModel)
{
    for (const QMetaObject::Connection& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    QAbstractItemView::setModel(newModel);
    if (!newModel)
        return;
    // Sorting or moving rows reorders them without a reset: the runs are counted anew.
    const auto regroup = [this] { rowsRemovedOrMoved(); };
    m_modelConnections = {connect(newModel, &QAbstractItemModel::rowsRemoved, this, regroup),
                          connect(newModel, &QAbstractItemModel::rowsMoved, this, regroup),
                          connect(newModel, &QAbstractItemModel::layoutChanged, this, regroup)};
}

void GroupingListView::rowsRemovedOrMoved()
{
    dropGroups();
    updateGeometries();
    hoverUnderCursor();
    viewport()->update();
}

void GroupingListView::dropGroups()
{
    m_groups.reset();
}

bool GroupingListView::grouped() const
{
    return groups().size() >= 2;
}

int GroupingListView::headerSpace() const
{
    return grouped() ? m_headerHeight : 0;
}

int GroupingListView::gapSpace() const
{
    return grouped() ? int(std::ceil(scaledPixels(6.0))) : 0;
}

const std::vector<GroupingListView::Group>& GroupingListView::groups() const
{
    if (m_groups)
        return *m_groups;
    m_groups.emplace();
    m_contentSize = QSize(0, 0);
    m_rowHeight = 0;
    QAbstractItemModel* source = model();
    const int rows = source ? source->rowCount(QModelIndex()) : 0;
    if (rows == 0)
        return *m_groups;
    const QSize row = itemDelegate()->sizeHint(viewOptions(), QModelIndex());
    m_rowHeight = row.height();
    std::vector<Group>& runs = *m_groups;
    QVariant current = source->index(0, 0).data(m_groupingRole);
    runs.push_back({QPersistentModelIndex(source->index(0, 0)), 1});
    for (int i = 1; i < rows; ++i) {
        const QModelIndex index = source->index(i, 0);
        QVariant value = index.data(m_groupingRole);
        if (value == current) {
            ++runs.back().count;
        } else {
            runs.push_back({QPersistentModelIndex(index), 1});
            current = std::move(value);
        }
    }
    int height = m_rowHeight * rows;
    const int count = int(runs.size());
    if (count >= 2)
        height += count * m_headerHeight + (count - 1) * int(std::ceil(scaledPixels(6.0)));
    m_contentSize = QSize(row.width(), height);
    return *m_groups;
}

QRect GroupingListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent().isValid())
        return QRect();
    const int row = index.row();
    const int header = headerSpace();
    const int gap = gapSpace();
    int y0 = 0;
    for (const Group& group : groups()) {
        const int first = group.first.row();
        if (row < first + group.count) {
            if (row < first)
                return QRect();
            // Rows share one height, so the rectangle agrees with indexAt and the painted rows.
            const int y = y0 + header + (row - first) * m_rowHeight;
            return QRect(0, y, viewport()->width(), m_rowHeight)
                .translated(-horizontalOffset(), -verticalOffset());
        }
        y0 += header + m_rowHeight * group.count + gap;
    }
    return QRect();
}

void GroupingListView::scrollTo(const QModelIndex&, ScrollHint) {}

QModelIndex GroupingListView::indexAt(const QPoint& point) const
{
    const int y = point.y() + verticalOffset();
    const int header = headerSpace();
    const int gap = gapSpace();
    int y0 = 0;
    for (const Group& group : groups()) {
        const int end = y0 + header + m_rowHeight * group.count;
        if (y >= end) {
            y0 = end + gap;
            continue;
        }
        const int offset = y - y0 - header;
        if (offset < 0 || m_rowHeight <= 0)
            return QModelIndex();
        return model()->index(group.first.row() + offset / m_rowHeight, 0);
    }
    return QModelIndex();
}

void GroupingListView::reset()
{
    dropGroups();
    updateGeometries();
    hoverUnderCursor();
    QAbstractItemView::reset();
    viewport()->update();
}

void GroupingListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                   const QVector<int>& roles)
{
    dropGroups();
    updateGeometries();
    hoverUnderCursor();
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    viewport()->update();
}

void GroupingListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    dropGroups();
    updateGeometries();
    hoverUnderCursor();
    QAbstractItemView::rowsInserted(parent, start, end);
    viewport()->update();
}

void GroupingListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // The rows still exist but the runs are about to be wrong: keep them computed and empty, so
    // nothing paints or hit-tests stale runs until the removal has finished.
    if (m_groups)
        m_groups->clear();
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void GroupingListView::updateGeometries()
{
    groups();
    QAbstractItemView::updateGeometries();
    QAbstractItemModel* source = model();
    const QRect area = viewport()->rect();
    if (!area.isValid() || !source || source->rowCount(rootIndex()) == 0 ||
        source->columnCount(rootIndex()) == 0) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    horizontalScrollBar()->setSingleStep(m_rowHeight);
    verticalScrollBar()->setSingleStep(m_rowHeight);
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());

    const QSize available = maximumViewportSize();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool taller = m_contentSize.height() > available.height();
    const bool wider = m_contentSize.width() > available.width();
    const int availableWidth = available.width() - (taller ? extent : 0);
    const int availableHeight = available.height() - (wider ? extent : 0);
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded ||
        m_contentSize.width() > availableWidth)
        horizontalScrollBar()->setRange(0, m_contentSize.width() - area.width());
    else
        horizontalScrollBar()->setRange(0, 0);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded ||
        m_contentSize.height() > availableHeight)
        verticalScrollBar()->setRange(0, m_contentSize.height() - area.height());
    else
        verticalScrollBar()->setRange(0, 0);
}

QModelIndex GroupingListView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return QModelIndex();
}

int GroupingListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int GroupingListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool GroupingListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void GroupingListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    QItemSelection selection;
    if (rect.topLeft() == rect.bottomRight()) {
        const QModelIndex index = indexAt(rect.topLeft());
        if (index.isValid() && (model()->flags(index) & Qt::ItemIsEnabled))
            selection.select(index, index);
    }
    if (selectionModel())
        selectionModel()->select(selection, command);
}

QRegion GroupingListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect area = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.top() > range.bottom() ||
            range.left() > range.right())
            continue;
        const QRect top = visualRect(model()->index(range.top(), 0, rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), 0, rootIndex()));
        const QRect rect(top.topLeft(), bottom.bottomRight());
        if (rect.intersects(area))
            region += rect;
    }
    return region;
}

bool GroupingListView::event(QEvent* event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
        m_headerHeight = int(std::ceil(QFontMetricsF(font()).height()));
        dropGroups();
        updateGeometries();
    }
    return QAbstractItemView::event(event);
}

void GroupingListView::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseMoveEvent(event);
    hoverAt(event->pos());
}

bool GroupingListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        const QPointF position = static_cast<QHoverEvent*>(event)->posF();
        hoverAt(QPoint(int(std::lround(position.x())), int(std::lround(position.y()))));
        break;
    }
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHoveredIndex(QModelIndex());
        break;
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void GroupingListView::hoverAt(const QPoint& viewportPoint)
{
    setHoveredIndex(indexAt(viewportPoint));
}

void GroupingListView::hoverUnderCursor()
{
    const QPoint point = viewport()->mapFromGlobal(CursorPositionSource::position());
    if (viewport()->rect().contains(point))
        hoverAt(point);
}

void GroupingListView::setHoveredIndex(const QModelIndex& index)
{
    if (QModelIndex(m_hoveredIndex) == index)
        return;
    const QRect before = visualRect(m_hoveredIndex);
    m_hoveredIndex = index;
    viewport()->update(before);
    viewport()->update(visualRect(index));
}

void GroupingListView::paintEvent(QPaintEvent*)
{
    const std::vector<Group>& runs = groups();
    if (runs.empty())
        return;
    QPainter painter(viewport());
    const QStyleOptionViewItem options = viewOptions();
    const QModelIndex current = currentIndex();
    const bool drawFocus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const bool editing = state() == QAbstractItemView::EditingState;
    const bool isGrouped = runs.size() >= 2;
    const int viewportHeight = viewport()->height();
    QAbstractItemModel* source = model();
    QItemSelectionModel* selection = selectionModel();

    // Rows outside the viewport are skipped arithmetically: only rows that meet it are drawn.
    // The groups' tops are accumulated as the layout places them.
    const int header = isGrouped ? m_headerHeight : 0;
    const int gap = gapSpace();
    const int width = viewport()->width();
    const int dx = -horizontalOffset();
    int y0 = -verticalOffset();
    std::vector<int> rowTops;
    rowTops.reserve(runs.size());
    for (const Group& group : runs) {
        const int first = group.first.row();
        const QRect top(dx, y0 + header, width, m_rowHeight);
        rowTops.push_back(top.top());
        y0 += header + m_rowHeight * group.count + gap;
        if (top.top() >= viewportHeight)
            break;
        const int visibleFrom = top.bottom() < 0 && m_rowHeight > 0
                                    ? std::min(group.count, -top.top() / m_rowHeight)
                                    : 0;
        for (int k = visibleFrom; k < group.count; ++k) {
            const QRect rect = top.translated(0, k * m_rowHeight);
            if (rect.top() >= viewportHeight)
                break;
            if (rect.bottom() < 0)
                continue;
            const QModelIndex index = source->index(first + k, 0);
            QStyleOptionViewItem option = options;
            option.rect = rect;
            if (selection && selection->isSelected(index))
                option.state |= QStyle::State_Selected;
            // A disabled view keeps the disabled colours its options carry.
            if (options.state & QStyle::State_Enabled) {
                if (!(source->flags(index) & Qt::ItemIsEnabled)) {
                    option.state &= ~QStyle::State_Enabled;
                    option.palette.setCurrentColorGroup(QPalette::Disabled);
                } else {
                    option.palette.setCurrentColorGroup(QPalette::Normal);
                }
            }
            if (drawFocus && index == current) {
                option.state |= QStyle::State_HasFocus;
                if (editing)
                    option.state |= QStyle::State_Editing;
            }
            if (index == QModelIndex(m_hoveredIndex))
                option.state |= QStyle::State_MouseOver;
            else
                option.state &= ~QStyle::State_MouseOver;
            if (isGrouped)
                option.state |= QStyle::State_Sibling;
            else
                option.state &= ~QStyle::State_Sibling;
            itemDelegate(index)->paint(&painter, option, index);
        }
    }

    if (!isGrouped)
        return;
    for (size_t i = 0; i < rowTops.size(); ++i) {
        const QRect band(0, rowTops[i] - m_headerHeight, width, m_headerHeight);
        if (band.bottom() < 0)
            continue;
        if (band.top() >= viewportHeight)
            break;
        const QString text = runs[i].first.data(m_groupingRole).toString();
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(text, Qt::ElideMiddle, band.width()));
    }
}
