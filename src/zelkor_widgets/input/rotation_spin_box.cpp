#include "zelkor_widgets/input/rotation_spin_box.h"

RotationSpinBox::RotationSpinBox(QWidget* parent) : DeltaSpinBox(parent)
{
    setRange(-360, 360);
    setWrapping(true);
    setSuffix(QStringLiteral("\u00B0"));
}

RotationSpinBox::~RotationSpinBox() = default;

int RotationSpinBox::normalizedAngle(int& angle)
{
    if (angle >= -179 && angle <= 180)
        return angle;
    qint64 remainder = (qint64(angle) + 179) % 360;
    if (remainder < 0)
        remainder += 360;
    angle = static_cast<int>(remainder - 179);
    return angle;
}

int RotationSpinBox::valueFromText(const QString& text) const
{
    int angle = DeltaSpinBox::valueFromText(text);
    return normalizedAngle(angle);
}

QString RotationSpinBox::textFromValue(int value) const
{
    // The widest text sizes the box.
    if (sizing)
        return QSpinBox::textFromValue(-360);
    if (deltaMode)
        return QString();
    return QSpinBox::textFromValue(normalizedAngle(value));
}
