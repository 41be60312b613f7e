#include "zelkor_widgets/input/natural_time_edit_widget.h"

#include "zelkor_widgets/input/natural_time_validator.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

NaturalTimeEditWidget::NaturalTimeEditWidget(millisecs time, int decimals, QWidget* parent)
    : QLineEdit(parent), m_time(time), m_emittedTime(time), m_decimals(decimals)
{
    // The signal's parameter type, for queued connections and spies.
    static const int registered = qRegisterMetaType<millisecs>("millisecs");
    (void)registered;
    m_validator = new NaturalTimeValidator(m_compact, this);
    setValidator(m_validator);
    updateText();
    connect(this, &QLineEdit::textEdited, this, &NaturalTimeEditWidget::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &NaturalTimeEditWidget::onEditingFinished);
}

NaturalTimeEditWidget::NaturalTimeEditWidget(QWidget* parent) : NaturalTimeEditWidget(0, 2, parent)
{
}

void NaturalTimeEditWidget::setDecimals(int decimals)
{
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    updateText();
}

void NaturalTimeEditWidget::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    m_validator->setCompact(compact);
    updateText();
}

void NaturalTimeEditWidget::setFrameRate(int frameRate)
{
    if (frameRate == m_frameRate)
        return;
    m_frameRate = frameRate;
    m_validator->setFrameRate(frameRate);
    m_emittedTime = m_time;
    if (!m_editing)
        updateText();
}

void NaturalTimeEditWidget::clear()
{
    QLineEdit::clear();
    m_time = noTime;
    m_emittedTime = noTime;
}

void NaturalTimeEditWidget::setTime(millisecs newTime)
{
    m_time = newTime;
    m_emittedTime = newTime;
    if (!m_editing)
        updateText();
}

void NaturalTimeEditWidget::setText(const QString&) {}

void NaturalTimeEditWidget::updateText()
{
    if (m_time == noTime) {
        QLineEdit::clear();
        return;
    }
    if (m_frameRate == 24 || m_frameRate == 25 || m_frameRate == 30)
        QLineEdit::setText(formatDuration(m_time, m_frameRate, true, false));
    else
        QLineEdit::setText(formatDuration(m_time, m_decimals, false, m_compact));
    // The layout keeps room for the value shown.
    if (QLineEdit::text().size() != m_shownLength) {
        m_shownLength = QLineEdit::text().size();
        updateGeometry();
    }
}

void NaturalTimeEditWidget::onTextEdited()
{
    m_editing = true;
    m_time = m_validator->time();
    if (m_time != m_emittedTime) {
        m_emittedTime = m_time;
        emit timeChanged(m_time);
    }
}

void NaturalTimeEditWidget::onEditingFinished()
{
    m_editing = false;
    updateText();
}

void NaturalTimeEditWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        selectAll();
        m_selectOnRelease = false;
    }
}

void NaturalTimeEditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_selectOnRelease = true;
}

void NaturalTimeEditWidget::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_emittedTime = m_time;
    if (!m_editing)
        updateText();
}

QSize NaturalTimeEditWidget::minimumSizeHint() const
{
    const QSize least = QLineEdit::minimumSizeHint();
    if (m_time == noTime)
        return least;
    ensurePolished();
    const QMargins contents = contentsMargins();
    const QMargins text = textMargins();
    // QLineEdit keeps two pixels free at each end of its text.
    const int width = fontMetrics().horizontalAdvance(QLineEdit::text()) + contents.left() +
                      contents.right() + text.left() + text.right() + 4;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize shown =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, least.height()), this);
    return QSize(std::max(least.width(), shown.width()), least.height());
}

QSize NaturalTimeEditWidget::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    const QMargins contents = contentsMargins();
    const QMargins text = textMargins();
    const int width = metrics.horizontalAdvance(QStringLiteral("00:00:00.000")) + contents.left() +
                      contents.right() + text.left() + text.right() + 4;
    const int height = std::max(metrics.height(), 14) + contents.top() + contents.bottom() +
                       text.top() + text.bottom() + 2;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}
