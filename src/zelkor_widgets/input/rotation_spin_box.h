// An angle box in whole degrees from -360 to 360 that wraps and shows every angle in its
// normalised form, -179 to 180 degrees.
#pragma once

#include "zelkor_widgets/input/delta_spin_box.h"

class RotationSpinBox : public DeltaSpinBox
{
public:
    explicit RotationSpinBox(QWidget* parent = nullptr);
    ~RotationSpinBox() override;

    // Replaces the angle by its form in -179..180 and returns it.
    static int normalizedAngle(int& angle);

protected:
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};
