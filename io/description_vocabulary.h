// The shared words of trigger, condition and action descriptions: the name of a controller
// scope ("local controller"), of a device scope ("any device on local controller"), of a lunar
// event and the text of a time point of a condition ("sunset -20 mins"). Pure functions of their
// arguments and the names in database 0; translated in the context "QObject" (lunar events in
// "LunarEvent").
#pragma once

#include "model/rd_key.h"

#include <QString>

#include <cstdint>

// A controller id (its plain display name, empty when none has the id) or one of the special
// scopes; plural picks "all controllers" over "any controller" for scope -2.
QString controllerScopeName(std::int32_t scope, bool plural, bool capitalised);
// The controller itself (kind 100) by its scope, any or all devices (255) with the scope
// appended unless it is -2, the incoming device (253), else the device key text.
QString deviceScopeName(const RDKey& device, std::int32_t scope, std::uint8_t brand, bool plural,
                        bool capitalised);
// "New Moon" to "Moonset" for events 0 to 5; empty otherwise.
QString lunarEventName(int event);
// Kind 2: the hour and minute bytes of value as "hh:mm". Other kinds: the astronomical event
// ("???" for an unknown kind) followed by " -20 mins" or " +5 mins" for a non-zero offset, the
// signed 16-bit value.
QString timeOfDayText(std::int32_t kind, std::uint16_t value);
