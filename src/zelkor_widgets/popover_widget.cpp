#include "popover_widget.h"

#include "popover_widget_delegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The open popovers in the order they were shown; the last one is the current popover.
QList<PopoverWidget*>& popoverStack()
{
    static QList<PopoverWidget*> stack;
    return stack;
}

PopoverWidget* currentPopover()
{
    const QList<PopoverWidget*>& stack = popoverStack();
    return stack.isEmpty() ? nullptr : stack.last();
}

Popover::WidgetDelegate* builtInPopoverDelegate()
{
    static Popover::WidgetDelegate delegate;
    return &delegate;
}

Popover::WidgetDelegate*& popoverDefaultDelegate()
{
    static Popover::WidgetDelegate* delegate = builtInPopoverDelegate();
    return delegate;
}

int arrowEdgeForSide(int side)
{
    switch (side) {
    case Qt::TopEdge:
        return Qt::BottomEdge;
    case Qt::LeftEdge:
        return Qt::RightEdge;
    case Qt::RightEdge:
        return Qt::LeftEdge;
    case Qt::BottomEdge:
        return Qt::TopEdge;
    default:
        return Qt::TopEdge;
    }
}

// Centres length on the anchor's middle, shifted inside 0..extent; the shift is the arrow offset.
void centrePopoverAlong(int middle, int length, int extent, int& start, int& offset)
{
    start = middle - length / 2;
    if (start < 0) {
        offset = start;
        start = 0;
    } else if (start + length >= extent) {
        offset = start + length - extent;
        start = extent - length;
    } else {
        offset = 0;
    }
}

} // namespace

PopoverWidget::Handle::Handle() = default;

PopoverWidget::Handle::Handle(PopoverWidget* popover)
    : m_popover(popover ? std::make_unique<QPointer<PopoverWidget>>(popover) : nullptr)
{
}

PopoverWidget::Handle::Handle(const Handle& other)
{
    copyGuardedPointer(other);
}

PopoverWidget::Handle& PopoverWidget::Handle::operator=(const Handle& other)
{
    if (this != &other)
        copyGuardedPointer(other);
    return *this;
}

PopoverWidget::Handle::~Handle() = default;

PopoverWidget* PopoverWidget::Handle::popover() const
{
    return m_popover ? m_popover->data() : nullptr;
}

void PopoverWidget::Handle::copyGuardedPointer(const Handle& other)
{
    m_popover =
        other.m_popover ? std::make_unique<QPointer<PopoverWidget>>(*other.m_popover) : nullptr;
}

PopoverWidget::PopoverWidget(Popover::WidgetDelegate* delegate, QWidget* anchor)
    : QWidget(anchor->window(), Qt::WindowFlags()), m_anchor(anchor),
      m_delegate(delegate ? delegate : popoverDefaultDelegate())
{
    new QVBoxLayout(this);
    applyArrowEdge(Qt::TopEdge);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    anchor->installEventFilter(this);
}

PopoverWidget::~PopoverWidget()
{
    // Deleted without closing (for example with its window): leave no dangling stack entry, and
    // do not take the borrowed content down with it.
    popoverStack().removeAll(this);
    giveContentBack();
}

void PopoverWidget::setCloseButtonVisible(bool visible)
{
    if (visible == m_closeButtonVisible)
        return;
    m_closeButtonVisible = visible;
    setAttribute(Qt::WA_MouseTracking, visible);
    layout()->setContentsMargins(m_delegate->contentsMargins(visible));
    repaint();
}

void PopoverWidget::setArrowEdge(int edge)
{
    if (edge != m_arrowEdge)
        applyArrowEdge(edge);
}

void PopoverWidget::applyArrowEdge(int edge)
{
    m_arrowEdge = edge;
    m_delegate->arrowEdgeChanged(edge);
    layout()->setContentsMargins(m_delegate->contentsMargins(m_closeButtonVisible));
}

void PopoverWidget::setAnchorRect(const QRect& rect)
{
    m_anchorRect = rect;
    updatePlacement();
}

void PopoverWidget::setContentWidget(QWidget* widget)
{
    giveContentBack();
    m_content = widget;
    m_contentParent = widget ? widget->parentWidget() : nullptr;
    if (widget) {
        layout()->addWidget(widget);
        // A content widget hidden by its owner would leave the popover empty.
        widget->show();
    }
}

void PopoverWidget::giveContentBack()
{
    if (m_content)
        m_content->setParent(m_contentParent.data());
    m_content = nullptr;
    m_contentParent = nullptr;
}

PopoverWidget::Placement PopoverWidget::placement(const QSize& window, const QRect& anchor,
                                                  int arrowEdge, const QSize& minimum,
                                                  const QSize& preferred, const QSize& current)
{
    Placement result;
    const QRect fallback(QPoint(0, 0), current);
    result.geometry = fallback;
    const int W = window.width();
    const int H = window.height();

    if (arrowEdge == Qt::TopEdge || arrowEdge == Qt::BottomEdge) {
        const int roomAbove = anchor.top();
        const int roomBelow = H - 1 - anchor.bottom();
        if (roomAbove < minimum.height() && roomBelow + 2 < minimum.height())
            return result;
        bool below;
        if (arrowEdge == Qt::TopEdge)
            below = !(roomBelow + 2 < minimum.height() ||
                      (roomBelow + 2 < preferred.height() && roomBelow + 2 < roomAbove));
        else
            below = roomAbove < minimum.height() ||
                    (roomAbove < preferred.height() && roomAbove <= roomBelow + 1);
        const int w = std::max(std::min(current.width(), W), minimum.width());
        int x = 0;
        centrePopoverAlong((anchor.left() + anchor.right()) / 2, w, W, x, result.arrowOffset);
        if (below) {
            const int h = std::min(current.height(), roomBelow);
            result.geometry = QRect(x, anchor.bottom() + 1, w, h);
            result.arrowEdge = Qt::TopEdge;
        } else {
            const int h = std::min(current.height(), roomAbove);
            result.geometry = QRect(x, roomAbove - h, w, h);
            result.arrowEdge = Qt::BottomEdge;
        }
        return result;
    }

    if (arrowEdge == Qt::LeftEdge || arrowEdge == Qt::RightEdge) {
        const int roomLeft = anchor.left();
        const int roomRight = W - 1 - anchor.right();
        if (roomLeft < minimum.width() && roomRight + 2 < minimum.width())
            return result;
        bool right;
        if (arrowEdge == Qt::LeftEdge)
            right = !(roomRight + 2 < minimum.width() ||
                      (roomRight + 2 < preferred.width() && roomRight + 2 < roomLeft));
        else
            right = roomLeft < minimum.width() ||
                    (roomLeft < preferred.width() && roomLeft <= roomRight + 1);
        const int h = std::max(std::min(current.height(), H), minimum.height());
        int y = 0;
        centrePopoverAlong((anchor.top() + anchor.bottom()) / 2, h, H, y, result.arrowOffset);
        if (right) {
            const int w = std::min(current.width(), roomRight);
            result.geometry = QRect(anchor.right() + 1, y, w, h);
            result.arrowEdge = Qt::LeftEdge;
        } else {
            const int w = std::min(current.width(), roomLeft);
            result.geometry = QRect(roomLeft - w, y, w, h);
            result.arrowEdge = Qt::RightEdge;
        }
        return result;
    }
    return result;
}

void PopoverWidget::updatePlacement()
{
    QWidget* window = parentWidget();
    if (!window) {
        setArrowEdge(0);
        move(0, 0);
        resize(sizeHint());
        return;
    }
    const Placement place =
        placement(window->size(), m_anchorRect, m_arrowEdge, minimumSizeHint(), sizeHint(), size());
    m_arrowOffset = place.arrowOffset;
    setArrowEdge(place.arrowEdge);
    move(place.geometry.topLeft());
    resize(place.geometry.size());
}

PopoverWidget::Handle PopoverWidget::showPopover(QWidget* content, QWidget* anchor,
                                                 const QRect& anchorRect, int side,
                                                 bool closeButtonVisible,
                                                 Popover::WidgetDelegate* delegate)
{
    if (!content || !anchor || content->isVisible())
        return Handle();
    auto* popover = new PopoverWidget(delegate, anchor);
    popover->setCloseButtonVisible(closeButtonVisible);
    popover->setContentWidget(content);
    popover->setArrowEdge(arrowEdgeForSide(side));
    popover->adjustSize();
    QWidget* window = anchor->window();
    popover->m_anchorRect = QRect(anchor->mapTo(window, anchorRect.topLeft()),
                                  anchor->mapTo(window, anchorRect.bottomRight()));
    popover->updatePlacement();
    // Taken before showing: a content widget may give one of its fields the focus as it shows.
    popover->m_focusBefore = window->focusWidget();
    popover->show();
    return Handle(popover);
}

void PopoverWidget::closeTop(PopoverWidget* popover)
{
    popover->close();
    // A popover that refused to hide must still leave the stack, or the closing loops never end.
    popoverStack().removeAll(popover);
}

void PopoverWidget::closePopover(const Handle& handle)
{
    PopoverWidget* popover = handle.popover();
    if (!popover)
        return;
    if (popover->m_content)
        closePopoverContaining(popover->m_content);
    else
        closeAllPopovers();
}

void PopoverWidget::closePopoverContaining(QWidget* widget)
{
    while (PopoverWidget* top = currentPopover()) {
        QWidget* content = top->m_content;
        const bool contains =
            widget && content && (content == widget || content->isAncestorOf(widget));
        closeTop(top);
        top->setParent(nullptr);
        if (contains)
            break;
    }
}

void PopoverWidget::closeAllPopovers()
{
    while (PopoverWidget* top = currentPopover()) {
        closeTop(top);
        top->setParent(nullptr);
    }
}

void PopoverWidget::closeDownTo(PopoverWidget* popover)
{
    // A popover that is no longer open (closed and awaiting deletion) has nothing above it.
    if (!popoverStack().contains(popover))
        return;
    while (PopoverWidget* top = currentPopover()) {
        closeTop(top);
        if (top == popover)
            break;
    }
}

QWidget* PopoverWidget::contentWidget(const Handle& handle)
{
    PopoverWidget* popover = handle.popover();
    return popover ? popover->m_content.data() : nullptr;
}

bool PopoverWidget::isOpen(const Handle& handle)
{
    return handle.popover() != nullptr;
}

void PopoverWidget::setDefaultDelegate(Popover::WidgetDelegate* delegate)
{
    popoverDefaultDelegate() = delegate ? delegate : builtInPopoverDelegate();
}

bool PopoverWidget::filterApplicationEvent(QObject* receiver, QEvent* event)
{
    PopoverWidget* popover = currentPopover();
    if (!popover || !event)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (receiver == popover) {
            if (popover->m_closeButtonHovered)
                popover->close();
            return false;
        }
        const QPoint global = static_cast<QMouseEvent*>(event)->screenPos().toPoint();
        if (popover->rect().contains(popover->mapFromGlobal(global)))
            return false;
        if (QWidget* menu = QApplication::activePopupWidget()) {
            if (menu->rect().contains(menu->mapFromGlobal(global)))
                return false;
        }
        const bool onAnchor =
            popover->m_anchorRect.contains(popover->window()->mapFromGlobal(global));
        popover->close();
        return onAnchor;
    }
    case QEvent::MouseMove: {
        if (!popover->m_closeButtonVisible)
            return false;
        bool hovered = false;
        if (receiver == popover)
            hovered = popover->m_delegate->isOverCloseButton(
                popover->rect(), static_cast<QMouseEvent*>(event)->localPos().toPoint());
        if (hovered != popover->m_closeButtonHovered) {
            popover->m_closeButtonHovered = hovered;
            popover->repaint();
        }
        return false;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            popover->close();
        return false;
    case QEvent::Wheel: {
        const QPoint global = static_cast<QWheelEvent*>(event)->globalPosition().toPoint();
        return !popover->rect().contains(popover->mapFromGlobal(global));
    }
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::NonClientAreaMouseButtonPress:
        if (receiver == popover->window())
            closeAllPopovers();
        return false;
    default:
        return false;
    }
}

bool PopoverWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        const QSize before = size();
        adjustSize();
        if (size() != before)
            updatePlacement();
        return true;
    }
    return QWidget::event(event);
}

bool PopoverWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A minimised window hides the anchor only for a while.
    if (watched == m_anchor && event->type() == QEvent::Hide && !event->spontaneous())
        closeDownTo(this);
    return false;
}

QWidget* PopoverWidget::nextFocusInContent(QWidget* from, bool next) const
{
    if (!m_content || !from)
        return nullptr;
    QWidget* candidate = from;
    while (true) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == from)
            break;
        const bool inside = candidate == m_content || m_content->isAncestorOf(candidate);
        if (inside && (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !candidate->focusProxy() && candidate->isVisibleTo(this) && candidate->isEnabled())
            return candidate;
    }
    // from itself is the only one left, when it takes the focus.
    const bool fromInside = from != m_content && m_content->isAncestorOf(from);
    return fromInside && (from->focusPolicy() & Qt::TabFocus) == Qt::TabFocus ? from : nullptr;
}

bool PopoverWidget::focusNextPrevChild(bool next)
{
    QWidget* const focus = window()->focusWidget();
    if (!focus || !isAncestorOf(focus))
        return QWidget::focusNextPrevChild(next);
    if (QWidget* target = nextFocusInContent(focus, next))
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PopoverWidget::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        auto* button = qobject_cast<QAbstractButton*>(window()->focusWidget());
        if (button && isAncestorOf(button) && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void PopoverWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_delegate->paint(&painter, rect(), m_arrowEdge, m_arrowOffset, m_closeButtonVisible,
                      m_closeButtonHovered);
}

void PopoverWidget::showEvent(QShowEvent* event)
{
    // Shown again by the window system after a minimise: still open, still in its place.
    if (event->spontaneous()) {
        QWidget::showEvent(event);
        return;
    }
    popoverStack().removeAll(this);
    popoverStack().append(this);
    if (m_content && m_content->focusPolicy() != Qt::NoFocus) {
        m_content->setFocus(Qt::OtherFocusReason);
    } else if (m_content) {
        // A panel of buttons takes no focus itself: its first button does, so that the keys
        // work in the popover and not in the window behind it; unless the content, showing,
        // gave one of its fields the focus.
        QWidget* const focus = window()->focusWidget();
        const bool focusInside = focus && m_content->isAncestorOf(focus);
        if (!focusInside) {
            if (QWidget* first = nextFocusInContent(m_content, true))
                first->setFocus(Qt::OtherFocusReason);
        }
    }
    QWidget::showEvent(event);
}

void PopoverWidget::hideEvent(QHideEvent* event)
{
    // Hidden by the window system while its window is minimised: it stays open.
    if (event->spontaneous()) {
        QWidget::hideEvent(event);
        return;
    }
    // The window's own focus widget: while another window (a helper) is active, it is where the
    // keys go once this window is active again.
    QWidget* const focus = window()->focusWidget();
    const bool heldFocus = focus && (focus == this || isAncestorOf(focus));
    popoverStack().removeAll(this);
    giveContentBack();
    QWidget::hideEvent(event);
    // Otherwise the focus would go on to the next widget in the window's chain (its first
    // button), where keys meant for the widget the user worked in would press it.
    if (heldFocus && m_focusBefore && m_focusBefore->window() == window() &&
        m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::PopupFocusReason);
}
