#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// Sizes are measured on the untrimmed texts, so that the box does not shrink with its value.
template <class Measure> QSize measureUntrimmed(int& options, Measure measure)
{
    const int trimming = options & ZelkorDoubleSpinBox::TrimTrailingZeros;
    options &= ~ZelkorDoubleSpinBox::TrimTrailingZeros;
    const QSize size = measure();
    options |= trimming;
    return size;
}

} // namespace

ZelkorDoubleSpinBox::ZelkorDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setKeyboardTracking(false);
}

void ZelkorDoubleSpinBox::setOption(int options, bool on)
{
    const int previous = m_options;
    if (on)
        m_options |= options;
    else
        m_options &= ~options;
    if (m_options != previous) {
        updateGeometry();
        update();
    }
}

QSize ZelkorDoubleSpinBox::sizeHint() const
{
    return measureUntrimmed(m_options, [this] { return QDoubleSpinBox::sizeHint(); });
}

QSize ZelkorDoubleSpinBox::minimumSizeHint() const
{
    return measureUntrimmed(m_options, [this] { return QDoubleSpinBox::minimumSizeHint(); });
}

void ZelkorDoubleSpinBox::focusInEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusInEvent(event);
    selectAll();
}

void ZelkorDoubleSpinBox::clear()
{
    m_cleared = true;
    QAbstractSpinBox::clear();
}

QValidator::State ZelkorDoubleSpinBox::validate(QString& text, int& position) const
{
    const QValidator::State state = QDoubleSpinBox::validate(text, position);
    if (state == QValidator::Acceptable)
        m_cleared = false;
    return state;
}

void ZelkorDoubleSpinBox::stepBy(int steps)
{
    if (!m_cleared) {
        QAbstractSpinBox::stepBy(steps);
        return;
    }
    if (m_options & EmitStepsWhenEmpty) {
        emit valueStepped(double(steps));
        return;
    }
    m_cleared = false;
    {
        const QSignalBlocker blocker(this);
        setValue(minimum());
    }
    emit valueChanged(value());
    emit textChanged(text());
}

QAbstractSpinBox::StepEnabled ZelkorDoubleSpinBox::stepEnabled() const
{
    if (m_cleared && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QDoubleSpinBox::stepEnabled();
}

QString ZelkorDoubleSpinBox::textFromValue(double value) const
{
    QString text = QDoubleSpinBox::textFromValue(value);
    if (!(m_options & TrimTrailingZeros))
        return text;
    static const QRegularExpression trailingZeros(
        QStringLiteral("(?<dot>\\.)(?<nonzero>\\d*?)(?<zero>0+)$"));
    const QRegularExpressionMatch match = trailingZeros.match(text);
    if (!match.hasMatch())
        return text;
    if (match.capturedLength(QStringLiteral("nonzero")) > 0)
        text.truncate(match.capturedStart(QStringLiteral("zero")));
    else
        text.truncate(match.capturedStart(QStringLiteral("dot")));
    return text;
}
