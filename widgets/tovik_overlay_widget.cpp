#include "widgets/tovik_overlay_widget.h"

#include "widgets/tovik_overlay_frame.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

// The one give-back waiting for a window's controls to take input again.
struct PendingOverlayFocusBack
{
    QPointer<QWidget> window;
    QPointer<QWidget> before;
};

PendingOverlayFocusBack& pendingOverlayFocusBack()
{
    static PendingOverlayFocusBack pending;
    return pending;
}

} // namespace

TovikOverlayWidget::TovikOverlayWidget(QWidget* parent)
    : QWidget(parent), m_frame(new TovikOverlayFrame(this))
{
    setWindowFlags(Qt::SubWindow);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_frame, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 3);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);
    grid->setRowStretch(2, 1);
}

TovikOverlayWidget::~TovikOverlayWidget()
{
    // Deleted while it shows (a listener of its answer may delete it): no hide event comes.
    if (isVisible())
        restoreFocus();
}

void TovikOverlayWidget::setFrameSizePolicy(QSizePolicy::Policy horizontal,
                                            QSizePolicy::Policy vertical)
{
    m_frame->setSizePolicy(horizontal, vertical);
}

QWidget* TovikOverlayWidget::frame() const
{
    return m_frame;
}

void TovikOverlayWidget::fitToParent()
{
    move(0, 0);
    if (QWidget* parent = parentWidget())
        resize(parent->size());
}

QWidget* TovikOverlayWidget::widgetOrTopLevelWindow(QWidget* widget)
{
    while (widget) {
        const Qt::WindowFlags flags = widget->windowFlags();
        if ((flags & Qt::Window) || (flags & Qt::SubWindow) == Qt::SubWindow ||
            !widget->parentWidget())
            return widget;
        widget = widget->parentWidget();
    }
    return nullptr;
}

void TovikOverlayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 64));
}

void TovikOverlayWidget::showEvent(QShowEvent* event)
{
    // The window system showing a restored window again changes nothing here.
    if (event->spontaneous()) {
        QWidget::showEvent(event);
        return;
    }
    QWidget* parent = parentWidget();
    if (parent)
        parent->installEventFilter(this);
    if (window() != parent)
        window()->installEventFilter(this);
    // Menus and combo box lists opened from beneath the overlay would float above it.
    if (parent) {
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->windowType() != Qt::Popup || !topLevel->isVisible())
                continue;
            for (QWidget* w = topLevel; w; w = w->parentWidget()) {
                if (w == parent) {
                    topLevel->hide();
                    break;
                }
            }
        }
    }
    fitToParent();
    raise();
    rememberFocus();
    setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void TovikOverlayWidget::removeFilters()
{
    if (QWidget* parent = parentWidget())
        parent->removeEventFilter(this);
    window()->removeEventFilter(this);
}

void TovikOverlayWidget::hideEvent(QHideEvent* event)
{
    // While the window is minimised the overlay still shows and keeps guarding it.
    if (!event->spontaneous()) {
        removeFilters();
        restoreFocus();
    }
    QWidget::hideEvent(event);
}

bool TovikOverlayWidget::holdsWindowFocus(const QWidget* cover)
{
    const QWidget* focus = cover->window()->focusWidget();
    return focus && (focus == cover || cover->isAncestorOf(focus));
}

bool TovikOverlayWidget::canTakeFocusBack(const QWidget* before, const QWidget* window)
{
    // A window hiding as a whole hides its covers too: nothing to give back then.
    return window && window->isVisible() && before && before->isVisible() && before->isEnabled() &&
           before->window() == window;
}

void TovikOverlayWidget::setPendingFocusBack(QWidget* window, QWidget* before)
{
    pendingOverlayFocusBack() = {window, before};
}

QWidget* TovikOverlayWidget::takePendingFocusBack(const QWidget* window)
{
    PendingOverlayFocusBack& pending = pendingOverlayFocusBack();
    if (!window || pending.window != window)
        return nullptr;
    QWidget* before = pending.before;
    pending = {};
    return before;
}

bool TovikOverlayWidget::awaitsFocusBackInto(const QWidget* cover)
{
    const PendingOverlayFocusBack& pending = pendingOverlayFocusBack();
    const QWidget* window = cover->window();
    const QWidget* before = pending.before;
    if (!before || pending.window != window || (before != cover && !cover->isAncestorOf(before)))
        return false;
    const QWidget* focus = window->focusWidget();
    return !focus || !focus->isVisible();
}

QWidget* TovikOverlayWidget::focusToRemember(const QWidget* cover)
{
    QWidget* focus = cover->window()->focusWidget();
    if (focus && (focus == cover || cover->isAncestorOf(focus)))
        focus = nullptr;
    if (!focus || !focus->isVisible()) {
        if (QWidget* before = takePendingFocusBack(cover->window()))
            return before;
    }
    return focus;
}

void TovikOverlayWidget::rememberFocus()
{
    m_focusBefore = focusToRemember(this);
}

void TovikOverlayWidget::restoreFocus()
{
    // The focus goes back only from inside the overlay: a widget the user or the program focused
    // meanwhile keeps it. Qt would otherwise leave it on the hidden overlay, where keys go nowhere.
    const QPointer<QWidget> before = m_focusBefore;
    m_focusBefore = nullptr;
    if (!holdsWindowFocus(this))
        return;
    QWidget* window = this->window();
    if (canTakeFocusBack(before, window)) {
        before->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Shown and hidden again right after a helper ended, before the window's controls take input
    // again: the helper's give-back, queued until they do, gives the focus to before then.
    if (before && !before->isEnabled() && before->isVisible() && before->window() == window &&
        window->isVisible())
        setPendingFocusBack(window, before);
}

bool TovikOverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        resize(static_cast<QResizeEvent*>(event)->size());
        return false;
    }
    if (watched == window() && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return false;
}
