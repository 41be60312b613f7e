// The lunar module: the next moon phases, moonrise and moonset at the project's site, kept in
// three windows around the present (previous, current, next) so that the trigger manager and
// the script API's moon functions get their answers from a few comparisons. The recalculation
// runs on the caller's thread (recalculate) or on a background thread (forceRecalc). Module
// state only; every function may be called from any thread.
#pragma once

#include "scheduling/lunar/callback_registry.h"
#include "scheduling/lunar/lunar_calculations.h"
#include "scheduling/lunar/lunar_event.h"

#include "zelkor_core/date_time.h"

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class GeoCoord;

namespace Lunar {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

// The clock the recalculations and the altitude log read; an empty function restores the
// system clock.
void setClock(WallClock clock);

// (previous, next): sets 0 and 1 of a phase, slots 0 and 1 of moonrise or moonset; cleared
// values before the first recalculation and for other events.
std::pair<DateTime, DateTime> getNextEvent(LunarEvent event);
// The first occurrence strictly after `after`, from the stores when they cover it, otherwise
// computed; cleared for events above 5 and for an unset or unrepresentable time.
DateTime getNextEventAfter(LunarEvent event, const DateTime& after);
// True when `now` is past the stored next phase or the stored next rise/set event.
bool update(const DateTime& now);
// Recalculates the phases, takes the site, logs the Moon's current altitude and recalculates
// rise and set; answers the steady clock's time at the end.
std::chrono::steady_clock::time_point recalculate(const GeoCoord& latitude,
                                                  const GeoCoord& longitude);
// Recalculates phases and rise/set on a background thread at the site last set, then calls the
// callback with its argument on that thread. A call while a recalculation runs only registers
// its callback; every registered callback is called once, in id order, without any lock held,
// so a callback may call forceRecalc itself.
void forceRecalc(CallbackRegistry::Callback callback, void* argument);
// Logs the next occurrence of each event through the debug log.
void printNextEvents();

// The first occurrence of each phase after a local time, or after now.
PhaseSet phasesAfter(std::optional<DateTime> from);
// The site's altitude of the Moon at a dynamical instant.
double moonAltitudeAtSite(Astro::DynamicalTime t);
// Rise and set after t at the site.
RiseSet calculateEventTimes(Astro::DynamicalTime t);

// Steps of recalculate and forceRecalc.
void recalcPhases();
void recalcRiseSet();
void updateRiseSet(const GeoCoord& latitude, const GeoCoord& longitude);

// Empties the stores and sets the site to 0, 0, as at process start.
void clear();

} // namespace Lunar
