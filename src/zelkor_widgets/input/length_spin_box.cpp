#include "zelkor_widgets/input/length_spin_box.h"

#include <QSignalBlocker>

#include <cmath>

namespace {

double displayLength(Zelkor::LengthUnit unit, double millimetres)
{
    return Zelkor::fromMillimetres(unit, millimetres).value_or(millimetres);
}

} // namespace

LengthSpinBox::LengthSpinBox(std::shared_ptr<Zelkor::LengthStrategy> strategy, QWidget* parent)
    : ProxyWidget<ZelkorDoubleSpinBox>(parent), m_strategy(std::move(strategy))
{
    widget()->setOption(ZelkorDoubleSpinBox::TrimTrailingZeros, true);
    setFocusProxy(widget());
    // Qt chains for Tab only widgets that take focus: with the inner box's policy the length box
    // takes its place in a tab order set on it, together with its inner box.
    setFocusPolicy(widget()->focusPolicy());
    updateUnit();
    connect(m_strategy.get(), &Zelkor::LengthStrategy::unitChanged, this,
            &LengthSpinBox::onUnitChanged);
    connect(widget(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &LengthSpinBox::onInnerValueChanged);
    connect(widget(), &ZelkorDoubleSpinBox::valueStepped, this,
            &LengthSpinBox::onInnerValueStepped);
}

void LengthSpinBox::setValue(double millimetres)
{
    const QSignalBlocker blocker(this);
    widget()->setValue(displayLength(m_strategy->unit(), millimetres));
}

void LengthSpinBox::setRange(double minimum, double maximum)
{
    bool changed = false;
    if (minimum != m_minimum) {
        m_minimum = minimum;
        changed = true;
    }
    if (maximum != m_maximum) {
        m_maximum = maximum;
        changed = true;
    }
    if (!changed)
        return;
    const QSignalBlocker blocker(this);
    updateRange();
}

void LengthSpinBox::setMinimum(double minimum)
{
    setRange(minimum, m_maximum);
}

void LengthSpinBox::setMaximum(double maximum)
{
    setRange(m_minimum, maximum);
}

void LengthSpinBox::updateRange()
{
    const Zelkor::LengthUnit unit = m_strategy->unit();
    widget()->setRange(displayLength(unit, m_minimum), displayLength(unit, m_maximum));
}

void LengthSpinBox::updateSuffix()
{
    widget()->setSuffix(m_strategy->unitSuffix());
}

void LengthSpinBox::updateUnit()
{
    const QSignalBlocker blocker(widget());
    const int decimals = m_strategy->decimals();
    // The decimals go first: the range is rounded to the decimals in force when it is set.
    widget()->setDecimals(decimals);
    updateRange();
    updateSuffix();
    widget()->setSingleStep(1.0 / std::pow(10.0, decimals));
}

void LengthSpinBox::onUnitChanged()
{
    const QSignalBlocker blocker(this);
    const bool wasCleared = widget()->cleared();
    // The stored millimetres stay what they were; only their display changes.
    const double stored = m_value;
    updateUnit();
    if (wasCleared)
        widget()->clear();
    else
        setValue(stored);
    m_value = stored;
    updateGeometry();
}

void LengthSpinBox::onInnerValueChanged(double value)
{
    m_value = std::round(Zelkor::toMillimetres(m_strategy->unit(), value).value_or(value));
    emit valueChanged(m_value);
}

void LengthSpinBox::onInnerValueStepped(double steps)
{
    double perStep = 10.0;
    switch (m_strategy->unit()) {
    case Zelkor::LengthUnit::Feet:
    case Zelkor::LengthUnit::Inches:
        perStep = 25.4;
        break;
    case Zelkor::LengthUnit::Meters:
        perStep = 100.0;
        break;
    default:
        break;
    }
    emit valueStepped(steps * perStep);
}
