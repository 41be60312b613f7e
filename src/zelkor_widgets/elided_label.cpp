#include "elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QToolTip>

#include <cmath>

ElidedLabel::ElidedLabel(QWidget* parent) : ElidedLabel(QString(), parent) {}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QFrame(parent), m_text(text)
{
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred, QSizePolicy::Label));
    updateElidedText();
}

void ElidedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    refresh();
}

void ElidedLabel::clear()
{
    if (m_text.isEmpty())
        return;
    m_text.clear();
    refresh();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    if (mode == m_elideMode)
        return;
    const bool noneInvolved = mode == Qt::ElideNone || m_elideMode == Qt::ElideNone;
    m_elideMode = mode;
    if (noneInvolved)
        updateGeometry();
    updateElidedText();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void ElidedLabel::refresh()
{
    updateElidedText();
    invalidateSizeHint();
    update();
}

void ElidedLabel::invalidateSizeHint()
{
    m_sizeHint = QSize(-1, -1);
    updateGeometry();
}

void ElidedLabel::updateSizePolicy()
{
    const auto horizontal =
        m_elideMode == Qt::ElideNone ? QSizePolicy::Preferred : QSizePolicy::Maximum;
    setSizePolicy(QSizePolicy(horizontal, QSizePolicy::Preferred, QSizePolicy::Label));
}

void ElidedLabel::updateElidedText()
{
    m_elidedText = fontMetrics().elidedText(m_text, m_elideMode, contentsRect().width());
    m_elided = m_elidedText != m_text;
}

QSize ElidedLabel::sizeHint() const
{
    if (m_sizeHint == QSize(-1, -1)) {
        const QFontMetricsF metrics(font());
        const QMargins margins = contentsMargins();
        m_sizeHint = QSize(int(std::ceil(metrics.horizontalAdvance(m_text))) + margins.left() +
                               margins.right(),
                           int(std::ceil(metrics.height())) + margins.top() + margins.bottom());
    }
    return m_sizeHint;
}

QSize ElidedLabel::minimumSizeHint() const
{
    if (m_elideMode == Qt::ElideNone)
        return sizeHint();
    return QSize(0, int(std::ceil(QFontMetricsF(font()).height())));
}

bool ElidedLabel::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ContentsRectChange:
        refresh();
        break;
    case QEvent::ToolTip:
        if (m_elided) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_text, this, rect());
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(m_alignment), palette(), isEnabled(),
                          m_elidedText, foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    if (event->size().width() < sizeHint().width() || m_elided)
        updateElidedText();
    QFrame::resizeEvent(event);
}
