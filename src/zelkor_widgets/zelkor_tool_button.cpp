#include "zelkor_tool_button.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

ZelkorToolButton::ZelkorToolButton(QWidget* parent) : QToolButton(parent) {}

bool ZelkorToolButton::event(QEvent* event)
{
    // A shortened text without a tool tip of its own shows whole in one.
    if (event->type() == QEvent::ToolTip && m_elidesText && toolTip().isEmpty() &&
        width() < sizeHint().width()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this, rect());
        return true;
    }
    if (event->type() == QEvent::Polish && defaultAction())
        followDefaultAction();
    const bool handled = QToolButton::event(event);
    // A button polished by its own show cannot hide while that show runs (the hide is ignored
    // until the show completes), so a show that ends with the default action hidden is undone.
    if (event->type() == QEvent::ShowToParent && defaultAction() && !defaultAction()->isVisible())
        hide();
    return handled;
}

void ZelkorToolButton::actionEvent(QActionEvent* event)
{
    QToolButton::actionEvent(event);
    if (event->action() && event->action() == defaultAction())
        followDefaultAction();
}

void ZelkorToolButton::followDefaultAction()
{
    setVisible(defaultAction()->isVisible());
}

void ZelkorToolButton::setElidesText(bool elides)
{
    if (elides == m_elidesText)
        return;
    m_elidesText = elides;
    updateGeometry();
    update();
}

int ZelkorToolButton::widthBesideText() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (option.toolButtonStyle == Qt::ToolButtonIconOnly && !option.icon.isNull())
        return sizeHint().width();
    return sizeHint().width() - fontMetrics().size(Qt::TextShowMnemonic, option.text).width();
}

QSize ZelkorToolButton::minimumSizeHint() const
{
    const QSize whole = QToolButton::minimumSizeHint();
    if (!m_elidesText)
        return whole;
    const int least = widthBesideText() + fontMetrics().horizontalAdvance(QChar(0x2026));
    return QSize(std::min(whole.width(), least), whole.height());
}

void ZelkorToolButton::paintEvent(QPaintEvent* event)
{
    if (!m_elidesText || width() >= sizeHint().width()) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = fontMetrics().elidedText(option.text, Qt::ElideRight,
                                           std::max(0, width() - widthBesideText()));
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
