#include "zelkor_widgets/input/delta_spin_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

DeltaSpinBox::DeltaSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setKeyboardTracking(false);
}

void DeltaSpinBox::setDeltaMode(bool on)
{
    if (int(on) == deltaMode)
        return;
    deltaMode = int(on);
    const QSignalBlocker blocker(this);
    if (on) {
        savedSuffix = suffix();
        setSuffix(QString());
        setValue(std::numeric_limits<int>::max());
        lineEdit()->clear();
    } else {
        setSuffix(savedSuffix);
        savedSuffix.clear();
        lineEdit()->setText(prefix() + textFromValue(value()) + suffix());
    }
}

QSize DeltaSpinBox::sizeHint() const
{
    sizing = true;
    const QSize size = QSpinBox::sizeHint();
    sizing = false;
    return size;
}

void DeltaSpinBox::stepBy(int steps)
{
    if (deltaMode) {
        emit valueStepped(steps);
        return;
    }
    QSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled DeltaSpinBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QString DeltaSpinBox::textFromValue(int value) const
{
    if (deltaMode && !sizing)
        return QString();
    return QSpinBox::textFromValue(value);
}
