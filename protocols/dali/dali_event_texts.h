// The user texts of the DALI input-device parts: push-button (301), occupancy-sensor (303) and
// light-sensor (304) events and event filters, and the feedback commands of part 332. Trigger
// descriptions and the DALI pages show them. Translated in the context "Dali"; a value without
// a text gives the fixed "???".
#pragma once

#include <QString>

#include <cstdint>

namespace Dali {
namespace Part301 {

// The event-filter bit 0 to 7: "Button released event enabled" ... "Button stuck/free event
// enabled".
QString eventFilterName(int bit);
// Event codes 0, 1, 2, 5, 9, 11, 12, 14 and 15: "Button released" ... "Button stuck".
QString eventName(int event);

} // namespace Part301

namespace Part303 {

// The event-filter bit 0 to 4: "Occupied event enabled" ... "No movement event enabled".
QString eventFilterName(int bit);
// 0 "No movement", 1 "Movement".
QString movementName(int movement);
// 0 "Vacant", 2 "Occupied", 4 "Still vacant", 6 "Still occupied".
QString occupancyName(int occupancy);
// 0 "Presence", 8 "Movement".
QString sensorTypeName(int sensorType);

} // namespace Part303

namespace Part304 {

// Bit 0 "Illuminance level event enabled".
QString eventFilterName(int bit);
// "Illuminance level".
QString eventName();

} // namespace Part304

namespace Part332 {

// Feedback commands 16 to 24 and 32, queries 39 to 47.
QString commandName(int command);

} // namespace Part332

// The event-filter text of an instance kind: the part 301 text for kind 1, 303 for kind 3, 304
// for kind 4; "Event filter %1" with the bit for other kinds.
QString eventFilterName(int instanceKind, int bit);
// The event-filter bits of an instance kind: 8 for kind 1, 5 for kind 3, 1 for kind 4, 24 for
// any other kind.
int eventFilterBitCount(int instanceKind);

} // namespace Dali
