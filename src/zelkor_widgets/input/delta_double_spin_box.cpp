#include "zelkor_widgets/input/delta_double_spin_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

DeltaDoubleSpinBox::DeltaDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setKeyboardTracking(false);
}

void DeltaDoubleSpinBox::setDeltaMode(bool on)
{
    if (int(on) == deltaMode)
        return;
    deltaMode = int(on);
    const QSignalBlocker blocker(this);
    if (on) {
        savedSuffix = suffix();
        setSuffix(QString());
        lineEdit()->clear();
    } else {
        setSuffix(savedSuffix);
        savedSuffix.clear();
        lineEdit()->setText(prefix() + textFromValue(value()) + suffix());
    }
}

QSize DeltaDoubleSpinBox::sizeHint() const
{
    sizing = true;
    const QSize size = QDoubleSpinBox::sizeHint();
    sizing = false;
    return size;
}

QSize DeltaDoubleSpinBox::minimumSizeHint() const
{
    sizing = true;
    const QSize size = QDoubleSpinBox::minimumSizeHint();
    sizing = false;
    return size;
}

void DeltaDoubleSpinBox::stepBy(int steps)
{
    if (deltaMode) {
        emit valueStepped(double(steps));
        return;
    }
    QDoubleSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled DeltaDoubleSpinBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QString DeltaDoubleSpinBox::textFromValue(double value) const
{
    if (deltaMode && !sizing)
        return QString();
    return QDoubleSpinBox::textFromValue(value);
}
