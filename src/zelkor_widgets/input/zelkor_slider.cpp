#include "zelkor_widgets/input/zelkor_slider.h"

#include "zelkor_core/painting_helpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

ZelkorSlider::ZelkorSlider(QWidget* parent) : QSlider(parent) {}

ZelkorSlider::ZelkorSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

void ZelkorSlider::setDefaultValue(int value)
{
    m_defaultValue = value;
    m_defaultPosition = -1;
    setStatusTip(value == noDefault ? QString()
                                    : tr("Double-click handle for default value. Hold Alt to "
                                         "disable snapping to default value."));
    update();
}

void ZelkorSlider::resetToDefault()
{
    if (hasDefault())
        setValue(m_defaultValue);
}

void ZelkorSlider::setHandleToolTip(const QString& text)
{
    m_handleToolTip = text;
}

void ZelkorSlider::setIndeterminate(bool on)
{
    if (on == m_indeterminate)
        return;
    m_indeterminate = on;
    if (on) {
        setTracking(false);
        // Moved off the value, so that the next value change, even to the same value, counts.
        setSliderPosition(value() == maximum() ? minimum() : value() + 1);
    } else {
        setTracking(true);
    }
}

void ZelkorSlider::clear()
{
    if (!m_indeterminate)
        setIndeterminate(true);
    update();
}

int ZelkorSlider::pick(const QPoint& point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

QRect ZelkorSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

int ZelkorSlider::valueFromPixel(int position, bool snap) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int grooveStart = horizontal ? groove.left() : groove.top();
    const int span =
        (horizontal ? groove.width() - handle.width() : groove.height() - handle.height());
    const int grooveEnd = grooveStart + span;

    if (m_defaultPosition == -1 && hasDefault() && m_defaultValue >= minimum() &&
        m_defaultValue <= maximum() && maximum() > minimum()) {
        int position =
            grooveStart + static_cast<int>(qint64(span) * (qint64(m_defaultValue) - minimum()) /
                                           (qint64(maximum()) - minimum()));
        if (option.upsideDown)
            position = grooveStart + grooveEnd - position;
        m_defaultPosition = position;
    }
    if (snap && m_defaultPosition != -1) {
        const int tolerance = static_cast<int>(scaledPixels(5.0));
        if (position > m_defaultPosition - tolerance && position < m_defaultPosition + tolerance)
            return m_defaultValue;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), position - grooveStart, span,
                                           option.upsideDown);
}

void ZelkorSlider::mousePressEvent(QMouseEvent* event)
{
    if (maximum() == minimum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    event->accept();
    const bool snap = !(event->modifiers() & Qt::AltModifier);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const auto absoluteButtons =
        Qt::MouseButtons(style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons, &option, this));
    const auto pageButtons =
        Qt::MouseButtons(style()->styleHint(QStyle::SH_Slider_PageSetButtons, &option, this));
    if ((event->button() & absoluteButtons) == event->button()) {
        const QRect handle = handleRect();
        const QPoint centre = handle.center() - handle.topLeft();
        setSliderPosition(valueFromPixel(pick(event->pos() - centre), snap));
        triggerAction(SliderMove);
        setRepeatAction(SliderNoAction);
        m_pressedControl = QStyle::SC_SliderHandle;
        update();
    } else if ((event->button() & pageButtons) == event->button()) {
        m_pressedControl =
            style()->hitTestComplexControl(QStyle::CC_Slider, &option, event->pos(), this);
        if (m_pressedControl == QStyle::SC_SliderGroove) {
            const QRect handle = handleRect();
            const int pressValue =
                valueFromPixel(pick(event->pos() - handle.center() + handle.topLeft()), snap);
            SliderAction action = SliderNoAction;
            if (pressValue > value())
                action = SliderPageStepAdd;
            else if (pressValue < value())
                action = SliderPageStepSub;
            if (action != SliderNoAction) {
                triggerAction(action);
                setRepeatAction(action);
            }
        }
    } else {
        event->ignore();
        return;
    }
    if (m_pressedControl == QStyle::SC_SliderHandle) {
        setRepeatAction(SliderNoAction);
        const QRect handle = handleRect();
        m_clickOffset = pick(event->pos() - handle.topLeft());
        update(handle);
        setSliderDown(true);
    }
}

void ZelkorSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedControl != QStyle::SC_SliderHandle) {
        event->ignore();
        return;
    }
    event->accept();
    const bool snap = !(event->modifiers() & Qt::AltModifier);
    setSliderPosition(valueFromPixel(pick(event->pos()) - m_clickOffset, snap));
}

void ZelkorSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressedControl == QStyle::SC_None || event->buttons()) {
        event->ignore();
        return;
    }
    event->accept();
    const auto released = QStyle::SubControl(m_pressedControl);
    m_pressedControl = QStyle::SC_None;
    setRepeatAction(SliderNoAction);
    if (released == QStyle::SC_SliderHandle)
        setSliderDown(false);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = released;
    update(style()->subControlRect(QStyle::CC_Slider, &option, released, this));
}

void ZelkorSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && hasDefault()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QStyle::SubControl hit = style()->hitTestComplexControl(
            QStyle::CC_Slider, &option, event->localPos().toPoint(), this);
        if (hit == QStyle::SC_SliderHandle) {
            setValue(m_defaultValue);
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ZelkorSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = m_indeterminate ? QStyle::SC_SliderGroove
                                         : (QStyle::SC_SliderGroove | QStyle::SC_SliderHandle);
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    if (m_pressedControl != QStyle::SC_None) {
        option.activeSubControls = QStyle::SubControl(m_pressedControl);
        option.state |= QStyle::State_Sunken;
    }

    if (hasDefault()) {
        valueFromPixel(0, true);
        if (m_defaultPosition != -1) {
            const QPen previous = painter.pen();
            // The widget's palette is in its current colour group.
            painter.setPen(palette().color(QPalette::WindowText));
            const QRect handle =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
            if (orientation() == Qt::Horizontal) {
                const int p =
                    m_defaultPosition + (handle.left() + handle.right()) / 2 - handle.left();
                painter.drawLine(p, 0, p, height() - 1);
            } else {
                const int p =
                    m_defaultPosition + (handle.top() + handle.bottom()) / 2 - handle.top();
                painter.drawLine(0, p, width() - 1, p);
            }
            painter.setPen(previous);
        }
    }
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

bool ZelkorSlider::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_handleToolTip.isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QRect handle = handleRect();
        if (handle.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), m_handleToolTip, this, handle, toolTipDuration());
            return true;
        }
    }
    return QSlider::event(event);
}

void ZelkorSlider::resizeEvent(QResizeEvent* event)
{
    if (hasDefault())
        m_defaultPosition = -1;
    QSlider::resizeEvent(event);
}

void ZelkorSlider::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setDefaultValue(m_defaultValue);
    QSlider::changeEvent(event);
}

void ZelkorSlider::sliderChange(SliderChange change)
{
    if (change == SliderValueChange && m_indeterminate) {
        m_indeterminate = false;
        setTracking(true);
    }
    if ((change == SliderRangeChange || change == SliderOrientationChange) && hasDefault())
        m_defaultPosition = -1;
    QSlider::sliderChange(change);
}
