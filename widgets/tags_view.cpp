#include "widgets/tags_view.h"

#include "widgets/tagging_item_delegate.h"
#include "widgets/theme_fonts.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int tagSetSpacing = 10;

QRect roundedRect(const QRectF& rect)
{
    const int left = int(std::lround(rect.x()));
    const int top = int(std::lround(rect.y()));
    const int right = int(std::lround(rect.x() + rect.width())) - 1;
    const int bottom = int(std::lround(rect.y() + rect.height())) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

TagsView::TagsView(QWidget* parent) : QAbstractItemView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

void TagsView::setModel(QAbstractItemModel* model)
{
    QAbstractItemView::setModel(model);
    markLayoutDirty();
    // Resets and reorders of the chain change which rows exist where.
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            markLayoutDirty();
            viewport()->update();
        });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
            markLayoutDirty();
            viewport()->update();
        });
    }
}

void TagsView::setTagDelegate(TaggingItemDelegate* delegate)
{
    delegate->headerMode = int(m_tagSetLayout);
    m_delegate = delegate;
    markLayoutDirty();
    setItemDelegate(delegate);
}

void TagsView::setTagSetLayout(TagSetLayout layout)
{
    if (layout == m_tagSetLayout)
        return;
    m_tagSetLayout = layout;
    if (m_delegate)
        m_delegate->headerMode = int(layout);
    markLayoutDirty();
}

void TagsView::markLayoutDirty()
{
    m_layoutDirty = true;
}

void TagsView::ensureLayout()
{
    if (!m_layoutDirty)
        return;
    m_groups.clear();
    if (model()) {
        // Where the headers' column and the widest tag do not fit side by side (a narrow
        // panel), the headers go above their tags, so that every tag and name shows whole.
        const bool beside = m_tagSetLayout == Beside && besideFits();
        if (m_delegate)
            m_delegate->headerMode = int(beside ? Beside : Above);
        if (beside)
            layoutBeside();
        else
            layoutAbove();
    }
    m_layoutDirty = false;
    viewport()->update();
}

QSize TagsView::itemSize(const QModelIndex& index) const
{
    return itemDelegate()->sizeHint(viewOptions(), index);
}

bool TagsView::besideFits() const
{
    int widestHeader = 0;
    int widestTag = 0;
    const int sets = model()->rowCount(rootIndex());
    for (int row = 0; row < sets; ++row) {
        const QModelIndex set = model()->index(row, 0, rootIndex());
        widestHeader = std::max(widestHeader, itemSize(set).width());
        for (int tag = 0; tag < model()->rowCount(set); ++tag)
            widestTag = std::max(widestTag, itemSize(model()->index(tag, 0, set)).width());
    }
    return widestHeader + tagSetSpacing + widestTag <= viewport()->width();
}

void TagsView::placeTags(int row, double left, double top, double availableWidth,
                         GroupLayout& group, LinePlacement& line, int& widestTag)
{
    const QModelIndex parent = model()->index(row, 0, rootIndex());
    const int tags = model()->rowCount(parent);
    for (int tag = 0; tag < tags; ++tag) {
        const QSize size = itemSize(model()->index(tag, 0, parent));
        line.lineHeight = std::max(line.lineHeight, double(size.height()));
        m_smallestLineHeight = std::min(m_smallestLineHeight, int(line.lineHeight));
        widestTag = std::max(widestTag, size.width());
        if (line.x != 0 && line.x + size.width() >= availableWidth) {
            ++group.lineCount;
            line.lineOffset += line.lineHeight;
            line.lineHeight = size.height();
            line.x = 0;
        }
        group.itemRects.emplace_back(left + line.x, top + line.lineOffset, size.width(),
                                     size.height());
        line.x += size.width();
    }
}

void TagsView::layoutBeside()
{
    m_smallestLineHeight = viewport()->height();
    const int sets = model()->rowCount(rootIndex());
    int widestHeader = 0;
    for (int row = 0; row < sets; ++row) {
        const QSize size = itemSize(model()->index(row, 0, rootIndex()));
        GroupLayout group;
        group.headerRect = QRectF(0, 0, size.width(), size.height());
        m_groups.push_back(group);
        widestHeader = std::max(widestHeader, size.width());
    }
    const int headerColumn = widestHeader + tagSetSpacing;
    const double available = viewport()->width() - headerColumn;
    double y = 0;
    int widestTag = 0;
    for (int row = 0; row < sets; ++row) {
        GroupLayout& group = m_groups[std::size_t(row)];
        group.headerRect.moveTop(y);
        LinePlacement line;
        placeTags(row, headerColumn, y, available, group, line, widestTag);
        y += line.lineOffset + line.lineHeight;
    }
    storeContentSize(headerColumn + widestTag, int(y));
}

void TagsView::layoutAbove()
{
    m_smallestLineHeight = viewport()->height();
    const int sets = model()->rowCount(rootIndex());
    const double available = viewport()->width();
    double y = 0;
    int widestTag = 0;
    for (int row = 0; row < sets; ++row) {
        const QSize header = itemSize(model()->index(row, 0, rootIndex()));
        GroupLayout group;
        group.headerRect =
            QRectF(0, y, std::max(viewport()->width(), header.width()), header.height());
        LinePlacement line;
        placeTags(row, 0, y + header.height(), available, group, line, widestTag);
        m_groups.push_back(std::move(group));
        y += header.height() + line.lineOffset + line.lineHeight + tagSetSpacing;
    }
    storeContentSize(widestTag, sets > 0 ? int(y) - tagSetSpacing : 0);
}

void TagsView::storeContentSize(int width, int height)
{
    if (width == m_contentWidth && height == m_contentHeight)
        return;
    m_contentWidth = width;
    m_contentHeight = height;
    m_geometryDirty = true;
}

void TagsView::updateGeometries()
{
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('n')));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
    verticalScrollBar()->setSingleStep(m_smallestLineHeight);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - viewport()->height()));
    m_geometryDirty = false;
}

QStyleOptionViewItem TagsView::viewOptions() const
{
    QStyleOptionViewItem option = QAbstractItemView::viewOptions();
    option.font = headingFont();
    return option;
}

QRectF TagsView::layoutRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return QRectF();
    const QModelIndex parent = index.parent();
    if (parent == rootIndex()) {
        if (std::size_t(index.row()) < m_groups.size())
            return m_groups[std::size_t(index.row())].headerRect;
        return QRectF();
    }
    if (parent.parent() == rootIndex() && std::size_t(parent.row()) < m_groups.size()) {
        const auto& rects = m_groups[std::size_t(parent.row())].itemRects;
        if (std::size_t(index.row()) < rects.size())
            return rects[std::size_t(index.row())];
    }
    return QRectF();
}

QRect TagsView::visualRect(const QModelIndex& index) const
{
    const_cast<TagsView*>(this)->ensureLayout();
    const QRectF rect = layoutRect(index);
    if (rect.isEmpty())
        return QRect();
    return roundedRect(rect.translated(-horizontalOffset(), -verticalOffset()));
}

QModelIndex TagsView::indexAt(const QPoint& point) const
{
    const_cast<TagsView*>(this)->ensureLayout();
    return tagAt(QPointF(point) + QPointF(horizontalOffset(), verticalOffset()));
}

QModelIndex TagsView::tagAt(const QPointF& point) const
{
    if (!model())
        return QModelIndex();
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        if (m_groups[group].headerRect.contains(point))
            return model()->index(int(group), 0, rootIndex());
        const auto& rects = m_groups[group].itemRects;
        for (std::size_t row = 0; row < rects.size(); ++row)
            if (rects[row].contains(point))
                return tagIndex(int(group), int(row));
    }
    return QModelIndex();
}

QModelIndex TagsView::tagIndex(int group, int row) const
{
    if (!model() || group < 0 || row < 0)
        return QModelIndex();
    return model()->index(row, 0, model()->index(group, 0, rootIndex()));
}

QModelIndex TagsView::lastTagOf(int group) const
{
    if (group < 0 || std::size_t(group) >= m_groups.size())
        return QModelIndex();
    return tagIndex(group, int(m_groups[std::size_t(group)].itemRects.size()) - 1);
}

void TagsView::scrollTo(const QModelIndex& index, ScrollHint)
{
    if (m_geometryDirty)
        updateGeometries();
    const QRect rect = visualRect(index);
    if (rect.isEmpty())
        return;
    const QRect area = viewport()->rect();
    if (rect.left() < 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + rect.left());
    else if (rect.right() > area.width() - 1)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                        std::min(rect.right() - (area.width() - 1), rect.left()));
    if (rect.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top());
    else if (rect.bottom() > area.height() - 1)
        verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                      std::min(rect.bottom() - (area.height() - 1), rect.top()));
    viewport()->update();
}

QModelIndex TagsView::moveVertically(const QModelIndex& current, bool down) const
{
    const int g = current.parent().row();
    const auto& rects = m_groups[std::size_t(g)].itemRects;
    const QRectF r = rects[std::size_t(current.row())];
    const bool onEdgeLine = down ? r.y() + r.height() == rects.back().y() + rects.back().height()
                                 : r.y() == rects.front().y();
    if (!onEdgeLine) {
        const double y = down ? r.y() + 1.5 * r.height() : r.y() - r.height() / 2;
        const QModelIndex hit = tagAt(QPointF(std::lround(r.center().x()), std::lround(y)));
        return hit.isValid() && hit.parent().isValid() ? hit : lastTagOf(g);
    }
    const int next = down ? g + 1 : g - 1;
    if (next < 0 || std::size_t(next) >= m_groups.size())
        return QModelIndex();
    const auto& nextRects = m_groups[std::size_t(next)].itemRects;
    // A neighbouring set without tags offers nothing to move to: the cursor stays.
    if (nextRects.empty())
        return current;
    const QRectF target = down ? nextRects.front() : nextRects.back();
    const QModelIndex hit = tagAt(QPointF(int(r.center().x()), int(target.center().y())));
    return hit.isValid() && hit.parent().isValid() ? hit : lastTagOf(next);
}

QModelIndex TagsView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    ensureLayout();
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !current.parent().isValid() ||
        std::size_t(current.parent().row()) >= m_groups.size())
        return QModelIndex();
    const int g = current.parent().row();
    const int r = current.row();
    const int groups = int(m_groups.size());
    const int tagCount = int(m_groups[std::size_t(g)].itemRects.size());
    if (r >= tagCount)
        return QModelIndex();
    switch (cursorAction) {
    case MoveUp:
        return moveVertically(current, false);
    case MoveDown:
        return moveVertically(current, true);
    case MoveLeft:
    case MovePrevious:
        return r == 0 ? lastTagOf(g - 1) : tagIndex(g, r - 1);
    case MoveRight:
    case MoveNext:
        if (r == tagCount - 1)
            return g + 1 < groups ? tagIndex(g + 1, 0) : QModelIndex();
        return tagIndex(g, r + 1);
    case MoveHome:
        return tagIndex(0, 0);
    case MoveEnd:
        return lastTagOf(groups - 1);
    case MovePageUp:
    case MovePageDown: {
        const int next = cursorAction == MovePageUp ? g - 1 : g + 1;
        if (next < 0 || next >= groups)
            return QModelIndex();
        const int count = int(m_groups[std::size_t(next)].itemRects.size());
        return tagIndex(next, std::min(r, count - 1));
    }
    }
    return QModelIndex();
}

int TagsView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int TagsView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QRegion TagsView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection)
        for (const QModelIndex& index : range.indexes())
            region += visualRect(index);
    return region;
}

void TagsView::scrollContentsBy(int dx, int dy)
{
    scrollDirtyRegion(dx, dy);
    viewport()->scroll(dx, dy);
}

void TagsView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QVector<int>& roles)
{
    markLayoutDirty();
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void TagsView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    markLayoutDirty();
    QAbstractItemView::rowsInserted(parent, start, end);
    scheduleDelayedItemsLayout();
}

void TagsView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    markLayoutDirty();
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    scheduleDelayedItemsLayout();
}

void TagsView::focusInEvent(QFocusEvent* event)
{
    // A click that brings the focus makes the tag under the pointer current itself; moving to
    // the first tag first would scroll another tag under the pointer before the press lands.
    if (!currentIndex().isValid() && model() && event->reason() != Qt::MouseFocusReason) {
        const QModelIndex first = tagIndex(0, 0);
        if (first.isValid()) {
            setCurrentIndex(first);
            scrollTo(first);
        }
    }
    QAbstractItemView::focusInEvent(event);
}

void TagsView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (currentIndex().isValid() && currentIndex().parent().isValid()) {
            // A delegate that acts on the key itself takes it; otherwise the tag is activated.
            if (!edit(currentIndex(), AnyKeyPressed, event))
                emit activated(currentIndex());
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        break;
    }
    QAbstractItemView::keyPressEvent(event);
}

void TagsView::leaveEvent(QEvent* event)
{
    if (m_hoverIndex.isValid()) {
        const QModelIndex old = m_hoverIndex;
        m_hoverIndex = QPersistentModelIndex();
        emit exited(old);
    }
    QAbstractItemView::leaveEvent(event);
}

void TagsView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex under = indexAt(event->pos());
    if (under != m_hoverIndex) {
        const QModelIndex old = m_hoverIndex;
        m_hoverIndex = under;
        if (old.isValid())
            emit exited(old);
        viewport()->update();
    }
    QAbstractItemView::mouseMoveEvent(event);
}

void TagsView::mousePressEvent(QMouseEvent* event)
{
    QAbstractItemView::mousePressEvent(event);
    selectionModel()->setCurrentIndex(indexAt(event->pos()), QItemSelectionModel::NoUpdate);
}

void TagsView::paintEvent(QPaintEvent*)
{
    ensureLayout();
    if (m_geometryDirty)
        updateGeometries();
    if (!model())
        return;
    QPainter painter(viewport());
    const int height = viewport()->height();
    const bool focused = hasFocus() || viewport()->hasFocus();
    auto paintItem = [&](const QModelIndex& index) {
        const QRect rect = visualRect(index);
        if (rect.isEmpty() || rect.bottom() < 0 || rect.top() > height)
            return;
        QStyleOptionViewItem option = viewOptions();
        option.rect = rect;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == currentIndex())
            option.state |= QStyle::State_HasFocus;
        if (index == m_hoverIndex)
            option.state |= QStyle::State_MouseOver;
        itemDelegate()->paint(&painter, option, index);
    };
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        paintItem(model()->index(int(group), 0, rootIndex()));
        for (std::size_t row = 0; row < m_groups[group].itemRects.size(); ++row)
            paintItem(tagIndex(int(group), int(row)));
    }
}

void TagsView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    markLayoutDirty();
    ensureLayout();
    updateGeometries();
}

void TagsView::showEvent(QShowEvent* event)
{
    QAbstractItemView::showEvent(event);
    markLayoutDirty();
    ensureLayout();
    updateGeometries();
}
