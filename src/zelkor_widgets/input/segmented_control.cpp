#include "zelkor_widgets/input/segmented_control.h"

#include "zelkor_widgets/input/default_segmented_control_delegate.h"

#include "zelkor_core/assertions.h"

#include <QAction>
#include <QActionEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

SegmentedControl::Delegate::~Delegate() = default;

QPixmap SegmentedControl::Delegate::segmentPixmap(const SegmentedControl* control,
                                                  const Segment& segment, const QSize& size)
{
    if (segment.icon.isNull())
        return QPixmap();
    QIcon::Mode mode = QIcon::Normal;
    if (!control->isEnabled() || !segment.enabled)
        mode = QIcon::Disabled;
    else if (segment.hovered)
        mode = QIcon::Active;
    const QIcon::State state = segment.checked ? QIcon::On : QIcon::Off;
    QPixmap pixmap = segment.icon.pixmap(size, mode, state);
    if (!pixmap.isNull() && pixmap.width() < size.width())
        pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

const std::shared_ptr<SegmentedControl::Delegate>& SegmentedControl::defaultDelegate()
{
    static const std::shared_ptr<Delegate> shared =
        std::make_shared<DefaultSegmentedControlDelegate>();
    return shared;
}

SegmentedControl::SegmentedControl(std::shared_ptr<Delegate> delegate, QWidget* parent)
    : QWidget(parent)
{
    ZELKOR_ASSERT(delegate);
    this->delegate = std::move(delegate);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking);
    const int fontHeight = static_cast<int>(QFontMetricsF(font()).height());
    m_iconSize = QSize(fontHeight, fontHeight);
}

SegmentedControl::SegmentedControl(QWidget* parent) : SegmentedControl(defaultDelegate(), parent) {}

SegmentedControl::~SegmentedControl() = default;

int SegmentedControl::insertSegment(int index, Segment segment)
{
    const int position = isValidIndex(index) ? index : count();
    segments.insert(segments.begin() + position, std::move(segment));
    if (m_currentIndex >= position)
        ++m_currentIndex;
    if (m_hoveredIndex >= position)
        ++m_hoveredIndex;
    relayout();
    return position;
}

int SegmentedControl::insertItem(int index, const QIcon& icon, const QString& text,
                                 const QVariant& data)
{
    Segment segment;
    segment.icon = icon;
    segment.text = text;
    segment.data = data;
    return insertSegment(index, std::move(segment));
}

int SegmentedControl::insertItem(int index, const QString& text, const QVariant& data)
{
    return insertItem(index, QIcon(), text, data);
}

int SegmentedControl::addItem(const QString& text, const QVariant& data)
{
    return insertItem(count(), QIcon(), text, data);
}

int SegmentedControl::addIconItem(const QIcon& icon, const QVariant& data)
{
    return insertItem(count(), icon, QString(), data);
}

int SegmentedControl::insertIconItem(int index, const QIcon& icon, const QVariant& data)
{
    return insertItem(index, icon, QString(), data);
}

int SegmentedControl::addAction(QAction* action)
{
    return insertAction(count(), action);
}

int SegmentedControl::insertAction(int index, QAction* action)
{
    if (!action || indexOfAction(action) >= 0)
        return -1;
    Segment segment;
    segment.text = action->text();
    segment.icon = action->icon();
    segment.data = action->data();
    segment.action = action;
    // Registered before the segment exists: an action still listed from a removed segment is
    // first taken off the widget, and that removal must not erase the new segment.
    QWidget::addAction(action);
    const int position = insertSegment(index, std::move(segment));
    action->setCheckable(true);
    if (action->isChecked())
        setCurrentIndex(position);
    return position;
}

void SegmentedControl::eraseSegment(int index)
{
    segments.erase(segments.begin() + index);
    if (m_currentIndex > index)
        --m_currentIndex;
    else if (m_currentIndex == index)
        m_currentIndex = -1;
    if (m_hoveredIndex > index)
        --m_hoveredIndex;
    else if (m_hoveredIndex == index)
        m_hoveredIndex = -1;
}

void SegmentedControl::removeItem(int index)
{
    if (!isValidIndex(index))
        return;
    eraseSegment(index);
    relayout();
}

int SegmentedControl::count() const
{
    return static_cast<int>(segments.size());
}

void SegmentedControl::setItemText(int index, const QString& text)
{
    if (!isValidIndex(index) || segments[index].text == text)
        return;
    segments[index].text = text;
    relayout();
}

QString SegmentedControl::itemText(int index) const
{
    return isValidIndex(index) ? segments[index].text : QString();
}

void SegmentedControl::setItemIcon(int index, const QIcon& icon)
{
    if (!isValidIndex(index))
        return;
    segments[index].icon = icon;
    relayout();
}

void SegmentedControl::setItemToolTip(int index, const QString& text)
{
    if (isValidIndex(index))
        segments[index].toolTip = text;
}

void SegmentedControl::setItemData(int index, const QVariant& data)
{
    if (isValidIndex(index))
        segments[index].data = data;
}

QVariant SegmentedControl::itemData(int index) const
{
    return isValidIndex(index) ? segments[index].data : QVariant();
}

QVariant SegmentedControl::currentData() const
{
    return itemData(m_currentIndex);
}

int SegmentedControl::findData(const QVariant& data) const
{
    for (int i = 0; i < count(); ++i) {
        if (segments[i].data == data)
            return i;
    }
    return -1;
}

void SegmentedControl::setItemEnabled(int index, bool enabled)
{
    if (!isValidIndex(index) || segments[index].enabled == enabled)
        return;
    segments[index].enabled = enabled;
    update();
}

bool SegmentedControl::isItemEnabled(int index) const
{
    return isValidIndex(index) && segments[index].enabled;
}

void SegmentedControl::setCurrentIndex(int index)
{
    if (index == m_currentIndex || (index != -1 && !isValidIndex(index)))
        return;
    if (isValidIndex(m_currentIndex))
        segments[m_currentIndex].checked = false;
    m_currentIndex = index;
    if (isValidIndex(index))
        segments[index].checked = true;
    emit currentIndexChanged(index);
    update();
}

int SegmentedControl::currentIndex() const
{
    return m_currentIndex;
}

int SegmentedControl::indexOfAction(const QAction* action) const
{
    if (!action)
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (segments[i].action == action)
            return i;
    }
    return -1;
}

QSize SegmentedControl::iconSize() const
{
    return m_iconSize;
}

void SegmentedControl::setIconSize(const QSize& size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    relayout();
}

void SegmentedControl::setDelegate(std::shared_ptr<Delegate> delegate)
{
    this->delegate = delegate ? std::move(delegate) : defaultDelegate();
    relayout();
}

bool SegmentedControl::isValidIndex(int index) const
{
    return index >= 0 && index < count();
}

int SegmentedControl::previousEnabledIndex() const
{
    if (m_currentIndex <= 0)
        return -1;
    for (int i = m_currentIndex - 1; i >= 0; --i) {
        if (segments[i].enabled)
            return i;
    }
    return -1;
}

int SegmentedControl::nextEnabledIndex() const
{
    if (m_currentIndex < 0)
        return -1;
    for (int i = m_currentIndex + 1; i < count(); ++i) {
        if (segments[i].enabled)
            return i;
    }
    return -1;
}

int SegmentedControl::hoveredIndex() const
{
    return m_hoveredIndex;
}

void SegmentedControl::setHoveredIndex(int index)
{
    if (index == m_hoveredIndex)
        return;
    if (isValidIndex(m_hoveredIndex))
        segments[m_hoveredIndex].hovered = false;
    m_hoveredIndex = index;
    if (isValidIndex(index))
        segments[index].hovered = true;
    update();
}

int SegmentedControl::segmentAt(int x) const
{
    return delegate->segmentAt(x, this, segments);
}

void SegmentedControl::clickSegment(int index)
{
    if (!isValidIndex(index))
        return;
    if (segments[index].enabled && index != m_currentIndex)
        setCurrentIndex(index);
    emit clicked(index);
    if (isValidIndex(index) && segments[index].action)
        segments[index].action->activate(QAction::Trigger);
}

void SegmentedControl::updateSegmentGeometries()
{
    const std::vector<std::pair<double, double>> segmentGeometries =
        delegate->segmentGeometries(this, segments);
    ZELKOR_ASSERT(segmentGeometries.size() == segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        segments[i].x = segmentGeometries[i].first;
        segments[i].width = segmentGeometries[i].second;
    }
    m_geometryDirty = false;
}

void SegmentedControl::invalidateSizeHint()
{
    m_cachedSizeHint = QSize(-1, -1);
    updateGeometry();
}

void SegmentedControl::relayout()
{
    invalidateSizeHint();
    update();
}

QSize SegmentedControl::sizeHint() const
{
    return minimumSizeHint();
}

QSize SegmentedControl::minimumSizeHint() const
{
    if (m_cachedSizeHint.width() < 0 || m_cachedSizeHint.height() < 0) {
        const std::vector<int> minimumSegmentWidths =
            delegate->minimumSegmentWidths(this, segments);
        ZELKOR_ASSERT(minimumSegmentWidths.size() == segments.size());
        // The widths live in the segments the delegate reads; the cache is what is logically
        // constant here.
        auto& writable = const_cast<std::vector<Segment>&>(segments);
        for (std::size_t i = 0; i < writable.size(); ++i)
            writable[i].minimumWidth = minimumSegmentWidths[i];
        m_cachedSizeHint = delegate->minimumSizeHint(this, segments);
        m_geometryDirty = true;
    }
    return m_cachedSizeHint;
}

void SegmentedControl::mousePressEvent(QMouseEvent* event)
{
    const int index = segmentAt(qRound(event->localPos().x()));
    if (index >= 0)
        clickSegment(index);
}

void SegmentedControl::mouseMoveEvent(QMouseEvent* event)
{
    int index = segmentAt(qRound(event->localPos().x()));
    if (isValidIndex(index) && !segments[index].enabled)
        index = -1;
    setHoveredIndex(index);
}

void SegmentedControl::keyPressEvent(QKeyEvent* event)
{
    int target = -1;
    if (event->key() == Qt::Key_Right)
        target = nextEnabledIndex();
    else if (event->key() == Qt::Key_Left)
        target = previousEnabledIndex();
    if (target < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    setCurrentIndex(target);
}

void SegmentedControl::leaveEvent(QEvent* event)
{
    setHoveredIndex(-1);
    QWidget::leaveEvent(event);
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    if (m_cachedSizeHint.width() < 0 || m_cachedSizeHint.height() < 0)
        sizeHint();
    // Segments added while the size stayed the same have had no resize to lay them out.
    if (m_geometryDirty)
        updateSegmentGeometries();
    QPainter painter(this);
    delegate->paint(this, segments, &painter);
}

void SegmentedControl::resizeEvent(QResizeEvent* event)
{
    updateSegmentGeometries();
    QWidget::resizeEvent(event);
}

void SegmentedControl::showEvent(QShowEvent* event)
{
    if (m_geometryDirty)
        updateSegmentGeometries();
    QWidget::showEvent(event);
}

void SegmentedControl::actionEvent(QActionEvent* event)
{
    const int index = indexOfAction(event->action());
    if (index < 0)
        return;
    if (event->type() == QEvent::ActionChanged) {
        QAction* action = event->action();
        segments[index].text = action->text();
        segments[index].icon = action->icon();
        if (action->isChecked() && index != m_currentIndex)
            setCurrentIndex(index);
    } else if (event->type() == QEvent::ActionRemoved) {
        eraseSegment(index);
    } else {
        return;
    }
    relayout();
}

bool SegmentedControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = segmentAt(help->pos().x());
        if (isValidIndex(index)) {
            const Segment& segment = segments[index];
            if (!segment.toolTip.isEmpty())
                QToolTip::showText(help->globalPos(), segment.toolTip, this,
                                   QRect(int(segment.x), 0, int(segment.width), height()));
            return true;
        }
    }
    return QWidget::event(event);
}
