#include "progressive_disclosure_button.h"

#include "zelkor_core/painting_helpers.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

ProgressiveDisclosureButton::ProgressiveDisclosureButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    updatePalette();
    // Checking from code (setChecked, toggle) shows and hides the widgets as a click does.
    connect(this, &QAbstractButton::toggled, this, [this] { showWidgets(); });
}

void ProgressiveDisclosureButton::addWidget(QWidget* widget)
{
    if (!widget || m_widgets.count(widget))
        return;
    widget->setVisible(isChecked());
    m_widgets[widget] =
        connect(widget, &QObject::destroyed, this, [this, widget] { widgetDestroyed(widget); });
}

void ProgressiveDisclosureButton::removeWidget(QWidget* widget)
{
    const auto found = m_widgets.find(widget);
    if (found == m_widgets.end())
        return;
    disconnect(found->second);
    m_widgets.erase(found);
    widget->setVisible(true);
}

void ProgressiveDisclosureButton::widgetDestroyed(QWidget* widget)
{
    m_widgets.erase(widget);
}

QSize ProgressiveDisclosureButton::sizeHint() const
{
    return minimumSizeHint();
}

QSize ProgressiveDisclosureButton::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int h = metrics.height();
    return QSize(h + int(scaledPixels(double(m_spacing))) + metrics.horizontalAdvance(text()), h);
}

void ProgressiveDisclosureButton::initButtonOption(QStyleOptionButton*) {}

void ProgressiveDisclosureButton::drawBackground(QPainter*, const QStyleOptionButton&) {}

void ProgressiveDisclosureButton::drawIndicator(QPainter* painter, const QStyleOptionButton& option)
{
    style()->drawPrimitive(isChecked() ? QStyle::PE_IndicatorArrowDown
                                       : QStyle::PE_IndicatorArrowRight,
                           &option, painter, this);
}

void ProgressiveDisclosureButton::drawLabel(QPainter* painter, const QStyleOptionButton& option)
{
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter, option.text);
}

void ProgressiveDisclosureButton::drawFocus(QPainter* painter)
{
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, this);
}

void ProgressiveDisclosureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    option.icon = icon();
    option.iconSize = iconSize();
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    initButtonOption(&option);
    drawBackground(&painter, option);

    const int side = height();
    option.rect = QRect(0, 0, side, side);
    drawIndicator(&painter, option);

    const int left = int(scaledPixels(double(m_spacing)) + side);
    option.rect = QRect(left, 0, width() - left, side);
    drawLabel(&painter, option);

    if (hasFocus())
        drawFocus(&painter);
}

void ProgressiveDisclosureButton::nextCheckState()
{
    QAbstractButton::nextCheckState();
    showWidgets();
}

void ProgressiveDisclosureButton::showWidgets()
{
    const bool checked = isChecked();
    for (const auto& entry : m_widgets)
        entry.first->setVisible(checked);
}

bool ProgressiveDisclosureButton::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        updatePalette();
        return true;
    }
    return QAbstractButton::event(event);
}

void ProgressiveDisclosureButton::updatePalette()
{
    const QPalette standard = style()->standardPalette();
    QPalette palette = standard;
    palette.setBrush(QPalette::All, QPalette::ButtonText,
                     QBrush(standard.color(QPalette::Current, QPalette::WindowText)));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     standard.color(QPalette::Disabled, QPalette::WindowText));
    setPalette(palette);
}
