#include "widgets/remote_device_number_spin_box.h"

#include "appengine/usage_tracker.h"

#include <QLineEdit>

#include <algorithm>

RemoteDeviceNumberSpinBox::RemoteDeviceNumberSpinBox(QWidget* parent) : QSpinBox(parent) {}

void RemoteDeviceNumberSpinBox::setDeviceType(std::uint8_t type)
{
    setDeviceTypes(type == noDeviceType ? QList<std::uint8_t>() : QList<std::uint8_t>{type});
}

bool RemoteDeviceNumberSpinBox::setDeviceTypes(const QList<std::uint8_t>& types)
{
    m_types = types;
    const int free = types.isEmpty() ? 0 : firstFreeFrom(1);
    if (free == 0) {
        setValue(1);
        lineEdit()->clear();
        setEnabled(false);
        return false;
    }
    setValue(free);
    setEnabled(true);
    return true;
}

bool RemoteDeviceNumberSpinBox::isNumberUsed(int number) const
{
    if (number < 0 || number > 255)
        return false;
    for (const std::uint8_t type : m_types) {
        const std::uint8_t address[2] = {type, std::uint8_t(number)};
        if (UsageTracker::isRemoteDeviceAddressUsed(address))
            return true;
    }
    return false;
}

int RemoteDeviceNumberSpinBox::firstFreeFrom(int number) const
{
    for (int n = std::max(number, 1); n <= highestNumber; ++n)
        if (!isNumberUsed(n))
            return n;
    return 0;
}

void RemoteDeviceNumberSpinBox::take(int number)
{
    setValue(number);
    emit editingFinished();
    selectAll();
}

void RemoteDeviceNumberSpinBox::selectFirstFreeFrom(int number)
{
    const int free = firstFreeFrom(number);
    if (free != 0)
        take(free);
}

void RemoteDeviceNumberSpinBox::stepBy(int steps)
{
    if (steps == 0)
        return;
    const int direction = steps > 0 ? 1 : -1;
    for (int n = value() + direction; n >= 1 && n <= highestNumber; n += direction) {
        if (!isNumberUsed(n)) {
            take(n);
            return;
        }
    }
}
