#include "model/astronomical_event.h"

#include <QCoreApplication>

#include <array>

namespace {

const std::array<const char*, 7> astronomicalEventNames = {
    QT_TRANSLATE_NOOP("AstronomicalEvent", "Sunrise"),
    QT_TRANSLATE_NOOP("AstronomicalEvent", "Sunset"),
    QT_TRANSLATE_NOOP("AstronomicalEvent", "Fixed time"),
    QT_TRANSLATE_NOOP("AstronomicalEvent", "Civil dawn"),
    QT_TRANSLATE_NOOP("AstronomicalEvent", "Civil dusk"),
    QT_TRANSLATE_NOOP("AstronomicalEvent", "Nautical dawn"),
    QT_TRANSLATE_NOOP("AstronomicalEvent", "Nautical dusk")};

} // namespace

QString astronomicalEventName(AstronomicalEvent event)
{
    const auto index = static_cast<std::size_t>(event);
    if (index >= astronomicalEventNames.size())
        return QString();
    return QCoreApplication::translate("AstronomicalEvent", astronomicalEventNames[index]);
}
