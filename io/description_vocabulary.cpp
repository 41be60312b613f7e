#include "io/description_vocabulary.h"

#include "model/controller.h"
#include "model/object_display_names.h"
#include "model/trigger_type.h"

#include <QCoreApplication>

#include <cstdlib>
#include <iterator>

namespace {

QString vocabularyText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString vocabularyPick(bool capitalised, const char* upper, const char* lower)
{
    return vocabularyText(capitalised ? upper : lower);
}

} // namespace

QString controllerScopeName(std::int32_t scope, bool plural, bool capitalised)
{
    switch (scope) {
    case CONTROLLER_NONE:
        return QStringLiteral("???");
    case CONTROLLER_ANY:
        return plural ? vocabularyPick(capitalised, "All controllers", "all controllers")
                      : vocabularyPick(capitalised, "Any controller", "any controller");
    case CONTROLLER_DEVICE_OWNER:
        return vocabularyPick(capitalised, "Device owner", "device owner");
    case CONTROLLER_NETWORK_PRIMARY_OLD:
    case CONTROLLER_NETWORK_PRIMARY:
        return vocabularyPick(capitalised, "Network primary", "network primary");
    case CONTROLLER_INTERFACE_OWNER:
        return vocabularyPick(capitalised, "Interface owner", "interface owner");
    case CONTROLLER_LOCAL:
        return vocabularyPick(capitalised, "Local controller", "local controller");
    default:
        // Brand column 6 leaves the model name out: the plain name.
        return controllerDisplayName(static_cast<std::uint32_t>(scope), false, 6);
    }
}

QString deviceScopeName(const RDKey& device, std::int32_t scope, std::uint8_t brand, bool plural,
                        bool capitalised)
{
    switch (device.deviceType) {
    case RDKey::controllerItself:
        return controllerScopeName(scope, plural, capitalised);
    case RDKey::anyDevice: {
        const QString devices = plural ? vocabularyPick(capitalised, "All devices", "all devices")
                                       : vocabularyPick(capitalised, "Any device", "any device");
        if (scope == CONTROLLER_ANY)
            return devices;
        return vocabularyText("%1 on %2").arg(devices, controllerScopeName(scope, false, false));
    }
    case RDKey::incomingDevice:
        return vocabularyPick(capitalised, "Incoming device", "incoming device");
    default:
        return deviceKeyText(device, brand);
    }
}

QString lunarEventName(int event)
{
    static const char* const names[] = {QT_TRANSLATE_NOOP("LunarEvent", "New Moon"),
                                        QT_TRANSLATE_NOOP("LunarEvent", "First Quarter"),
                                        QT_TRANSLATE_NOOP("LunarEvent", "Full Moon"),
                                        QT_TRANSLATE_NOOP("LunarEvent", "Third Quarter"),
                                        QT_TRANSLATE_NOOP("LunarEvent", "Moonrise"),
                                        QT_TRANSLATE_NOOP("LunarEvent", "Moonset")};
    if (event < 0 || event >= int(std::size(names)))
        return QString();
    return QCoreApplication::translate("LunarEvent", names[event]);
}

QString timeOfDayText(std::int32_t kind, std::uint16_t value)
{
    if (kind == 2) {
        const int hour = value >> 8;
        const int minute = value & 0xFF;
        return QString::asprintf("%02d:%02d", hour, minute);
    }
    static const char* const events[] = {QT_TRANSLATE_NOOP("QObject", "sunrise"),
                                         QT_TRANSLATE_NOOP("QObject", "sunset"),
                                         nullptr,
                                         QT_TRANSLATE_NOOP("QObject", "civil dawn"),
                                         QT_TRANSLATE_NOOP("QObject", "civil dusk"),
                                         QT_TRANSLATE_NOOP("QObject", "nautical dawn"),
                                         QT_TRANSLATE_NOOP("QObject", "nautical dusk")};
    QString text = kind >= 0 && kind < int(std::size(events)) && events[kind]
                       ? vocabularyText(events[kind])
                       : QStringLiteral("???");
    const auto offset = static_cast<std::int16_t>(value);
    if (offset != 0) {
        const unsigned magnitude = static_cast<unsigned>(std::abs(int(offset)));
        text += vocabularyText(" %1%2 mins")
                    .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                         QString::number(magnitude));
    }
    return text;
}
