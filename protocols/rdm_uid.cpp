#include "protocols/rdm_uid.h"

namespace Rdm {

DeviceId DeviceId::fromFixtureUid(std::uint64_t uid)
{
    DeviceId id;
    id.subDevice = std::uint16_t(uid >> 48);
    id.manufacturer = std::uint16_t(uid >> 32);
    id.device = std::uint32_t(uid);
    return id;
}

std::uint64_t DeviceId::toFixtureUid() const
{
    return std::uint64_t(subDevice) << 48 | std::uint64_t(manufacturer) << 32 | device;
}

QString uidToString(const DeviceId& uid)
{
    QString text = QStringLiteral("%1:%2")
                       .arg(uid.manufacturer, 4, 16, QLatin1Char('0'))
                       .arg(uid.device, 8, 16, QLatin1Char('0'));
    if (uid.subDevice != 0)
        text += QLatin1Char(':') + QString::number(uid.subDevice);
    return text;
}

} // namespace Rdm
