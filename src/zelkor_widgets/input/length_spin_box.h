// Edits a length that the project keeps in whole millimetres, shown in the canvas unit of a
// shared length strategy; every box follows a change of the unit at once. Stepping an emptied
// box (several objects with different lengths) is reported as an offset in millimetres.
#pragma once

#include "zelkor_widgets/input/zelkor_double_spin_box.h"
#include "zelkor_widgets/proxy_widget.h"

#include "zelkor_core/length_strategy.h"

#include <memory>

class LengthSpinBox : public ProxyWidget<ZelkorDoubleSpinBox>
{
    Q_OBJECT
public:
    explicit LengthSpinBox(std::shared_ptr<Zelkor::LengthStrategy> strategy,
                           QWidget* parent = nullptr);

    // Shows the length without emitting valueChanged.
    void setValue(double millimetres);
    double value() const { return m_value; }

    void setRange(double minimum, double maximum);
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void updateRange();
    void updateSuffix();

signals:
    // Millimetres, when the user changed the value.
    void valueChanged(double value);
    // Millimetres, when the user stepped an emptied box.
    void valueStepped(double offset);

private:
    void updateUnit();
    void onUnitChanged();
    void onInnerValueChanged(double value);
    void onInnerValueStepped(double steps);

    std::shared_ptr<Zelkor::LengthStrategy> m_strategy;
    double m_minimum = 0.0;
    double m_maximum = 1000.0;
    double m_value = 0.0;
};
