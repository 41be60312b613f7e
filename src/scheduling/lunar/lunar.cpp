#include "scheduling/lunar/lunar.h"

#include "zelkor_core/geo_coord.h"
#include "zelkor_core/logging.h"

#include <array>
#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

namespace Lunar {

namespace {

constexpr unsigned logCategory = 0;
constexpr unsigned logLevel = 5;
constexpr std::int64_t minutesPerDay = 1440;
constexpr int noPhase = 4;
constexpr int noRiseSet = 6;
// Longest spans between two occurrences of one phase (29.83 days) and between two moonrises
// or moonsets at the latitudes of the sites (about 25.5 hours), with some margin.
constexpr std::int32_t longestLunation = 30 * 86400;
constexpr std::int32_t longestMoonDay = 26 * 3600;

using UtcDate = std::tuple<int, int, int>;

struct PhaseStore
{
    std::mutex lock;
    std::array<PhaseSet, 3> sets;
    std::optional<UtcDate> date;
    int next = noPhase;
};

struct RiseSetStore
{
    std::mutex lock;
    std::array<RiseSet, 3> windows;
    std::array<DateTime, 3> starts;
    std::optional<UtcDate> date;
    int next = noRiseSet;
};

struct Registry
{
    std::mutex lock;
    CallbackRegistry callbacks;
    std::vector<std::uint16_t> pending;
    bool running = false;
};

struct Module
{
    PhaseStore phases;
    RiseSetStore riseSet;
    Registry registry;
    std::atomic<double> latitude{0.0};
    std::atomic<double> longitudeWest{0.0};
    std::mutex clockLock;
    WallClock clock;
};

// Never destroyed: a background recalculation may still run while the process exits.
Module& module()
{
    static Module* const state = std::make_unique<Module>().release();
    return *state;
}

std::chrono::system_clock::time_point now()
{
    Module& m = module();
    std::lock_guard<std::mutex> guard(m.clockLock);
    return m.clock ? m.clock() : std::chrono::system_clock::now();
}

std::int64_t millisecondsOf(std::chrono::system_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::optional<UtcDate> utcDateOf(std::int64_t seconds)
{
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (gmtime_r(&value, &fields) == nullptr)
        return std::nullopt;
    return UtcDate{fields.tm_year + 1900, fields.tm_mon, fields.tm_mday};
}

DateTime entryOf(const RiseSet& slot, LunarEvent event)
{
    const auto it = slot.find(event);
    return it == slot.end() ? DateTime() : it->second;
}

// The stored occurrence that is the first after x, when the three windows cover x. Two windows
// that lie further apart than `longestGap` have missed an occurrence between them (a short
// month after a current window that starts just before its event), so x between them is
// computed instead.
std::optional<DateTime> fromWindows(const std::array<DateTime, 3>& s, const DateTime& coverStart,
                                    const DateTime& x, std::int32_t longestGap)
{
    for (const DateTime& value : s) {
        if (!value.isValid())
            return std::nullopt;
    }
    if (coverStart.isValid() && coverStart <= x && x < s[0])
        return s[0];
    for (std::size_t j = 1; j < 3; ++j) {
        if (s[j - 1] < x && x < s[j])
            return DateTime::secondsBetween(s[j - 1], s[j]) <= longestGap
                       ? std::optional<DateTime>(s[j])
                       : std::nullopt;
    }
    return std::nullopt;
}

DateTime phaseAfter(LunarEvent event, const DateTime& x)
{
    const auto index = static_cast<std::size_t>(event);
    PhaseStore& store = module().phases;
    std::array<DateTime, 3> s;
    DateTime coverStart, currentFrom;
    {
        std::lock_guard<std::mutex> guard(store.lock);
        for (std::size_t j = 0; j < 3; ++j)
            s[j] = store.sets[j].phases[index];
        coverStart = store.sets[0].from;
        currentFrom = store.sets[1].from;
    }
    if (currentFrom.isValid() && s[1].isValid() && currentFrom <= x && x < s[1])
        return s[1];
    if (const std::optional<DateTime> stored = fromWindows(s, coverStart, x, longestLunation))
        return *stored;
    return phasesAfterSeconds(x.toTimeT()).phases[index];
}

DateTime riseSetAfter(LunarEvent event, const DateTime& x)
{
    RiseSetStore& store = module().riseSet;
    std::array<DateTime, 3> s;
    DateTime coverStart;
    {
        std::lock_guard<std::mutex> guard(store.lock);
        for (std::size_t j = 0; j < 3; ++j)
            s[j] = entryOf(store.windows[j], event);
        coverStart = store.starts[0];
    }
    if (const std::optional<DateTime> stored = fromWindows(s, coverStart, x, longestMoonDay))
        return *stored;
    return entryOf(calculateEventTimes(Astro::dynamicalFromMilliseconds(x.toMilliseconds())),
                   event);
}

void runBackgroundRecalculation()
{
    Registry& registry = module().registry;
    for (;;) {
        recalcPhases();
        recalcRiseSet();
        std::vector<CallbackRegistry::Entry> due;
        {
            std::lock_guard<std::mutex> guard(registry.lock);
            due = registry.callbacks.take(registry.pending);
            registry.pending.clear();
        }
        for (CallbackRegistry::Entry& entry : due) {
            if (entry.callback)
                entry.callback(entry.argument);
        }
        // A callback registered while these ran asks for one more round on this thread.
        std::lock_guard<std::mutex> guard(registry.lock);
        if (registry.pending.empty()) {
            registry.running = false;
            return;
        }
    }
}

void logNext(const char* format, const DateTime& value)
{
    gDebugLog(logCategory, logLevel, format, value.dateString().c_str(),
              value.timeString(true).c_str());
}

} // namespace

void setClock(WallClock clock)
{
    Module& m = module();
    std::lock_guard<std::mutex> guard(m.clockLock);
    m.clock = std::move(clock);
}

std::pair<DateTime, DateTime> getNextEvent(LunarEvent event)
{
    const auto index = static_cast<std::size_t>(event);
    if (index < 4) {
        PhaseStore& store = module().phases;
        std::lock_guard<std::mutex> guard(store.lock);
        return {store.sets[0].phases[index], store.sets[1].phases[index]};
    }
    if (event == LunarEvent::Moonrise || event == LunarEvent::Moonset) {
        RiseSetStore& store = module().riseSet;
        std::lock_guard<std::mutex> guard(store.lock);
        return {entryOf(store.windows[0], event), entryOf(store.windows[1], event)};
    }
    return {DateTime(), DateTime()};
}

DateTime getNextEventAfter(LunarEvent event, const DateTime& after)
{
    if (static_cast<int>(event) > 5 || !after.hasDate() || !after.hasTime() ||
        after.toTimeT() == -1)
        return DateTime();
    if (static_cast<int>(event) < 4)
        return phaseAfter(event, after);
    return riseSetAfter(event, after);
}

bool update(const DateTime& current)
{
    Module& m = module();
    {
        std::lock_guard<std::mutex> guard(m.phases.lock);
        if (m.phases.next < noPhase) {
            const DateTime& next = m.phases.sets[1].phases[m.phases.next];
            if (next.isValid() && current > next)
                return true;
        }
    }
    std::lock_guard<std::mutex> guard(m.riseSet.lock);
    if (m.riseSet.next == noRiseSet)
        return false;
    const DateTime next = entryOf(m.riseSet.windows[1], static_cast<LunarEvent>(m.riseSet.next));
    return next.isValid() && current > next;
}

std::chrono::steady_clock::time_point recalculate(const GeoCoord& latitude,
                                                  const GeoCoord& longitude)
{
    recalcPhases();
    updateRiseSet(latitude, longitude);
    return std::chrono::steady_clock::now();
}

void forceRecalc(CallbackRegistry::Callback callback, void* argument)
{
    Registry& registry = module().registry;
    std::lock_guard<std::mutex> guard(registry.lock);
    const std::uint16_t id = registry.callbacks.add(std::move(callback), argument);
    if (id != CallbackRegistry::noId)
        registry.pending.push_back(id);
    if (registry.running)
        return;
    registry.running = true;
    std::thread(runBackgroundRecalculation).detach();
}

void printNextEvents()
{
    static const char* const phaseFormats[4] = {
        "Next new moon: %s %s\n", "Next first quarter moon: %s %s\n", "Next full moon: %s %s\n",
        "Next third quarter moon: %s %s\n"};
    for (int i = 0; i < 4; ++i)
        logNext(phaseFormats[i], getNextEvent(static_cast<LunarEvent>(i)).second);
    logNext("Next moonrise: %s %s\n", getNextEvent(LunarEvent::Moonrise).second);
    logNext("Next moonset: %s %s\n", getNextEvent(LunarEvent::Moonset).second);
}

PhaseSet phasesAfter(std::optional<DateTime> from)
{
    if (!from)
        return phasesAfterSeconds(std::chrono::system_clock::to_time_t(now()));
    const std::time_t seconds = from->toTimeT();
    if (seconds == -1)
        return PhaseSet();
    return phasesAfterSeconds(seconds);
}

double moonAltitudeAtSite(Astro::DynamicalTime t)
{
    Module& m = module();
    return moonAltitude(t, m.latitude.load(), m.longitudeWest.load());
}

RiseSet calculateEventTimes(Astro::DynamicalTime t)
{
    Module& m = module();
    return riseAndSetAfter(t, m.latitude.load(), m.longitudeWest.load());
}

void recalcPhases()
{
    const std::int64_t seconds = std::chrono::system_clock::to_time_t(now());
    PhaseStore& store = module().phases;
    const PhaseSet previous = phasesAfterSeconds(seconds - synodicMonthSeconds);
    {
        std::lock_guard<std::mutex> guard(store.lock);
        store.sets[0] = previous;
    }
    const PhaseSet current = phasesAfterSeconds(seconds);
    {
        std::lock_guard<std::mutex> guard(store.lock);
        store.sets[1] = current;
        store.date = utcDateOf(seconds);
        store.next = current.next;
    }
    const PhaseSet following = phasesAfterSeconds(seconds + synodicMonthSeconds);
    std::lock_guard<std::mutex> guard(store.lock);
    store.sets[2] = following;
}

void recalcRiseSet()
{
    const std::int64_t minutes = millisecondsOf(now()) / 60000;
    RiseSetStore& store = module().riseSet;
    for (int slot = 0; slot < 3; ++slot) {
        const std::int64_t start = (minutes + (slot - 1) * minutesPerDay) * 60000;
        const RiseSet events = calculateEventTimes(Astro::dynamicalFromMilliseconds(start));
        std::lock_guard<std::mutex> guard(store.lock);
        store.windows[slot] = events;
        store.starts[slot] = DateTime::fromMilliseconds(start);
        if (slot == 1) {
            store.date = utcDateOf(start / 1000);
            const DateTime rise = entryOf(events, LunarEvent::Moonrise);
            const DateTime set = entryOf(events, LunarEvent::Moonset);
            store.next = !rise.isValid() && !set.isValid() ? noRiseSet
                         : !set.isValid() || (rise.isValid() && rise < set)
                             ? static_cast<int>(LunarEvent::Moonrise)
                             : static_cast<int>(LunarEvent::Moonset);
        }
    }
}

void updateRiseSet(const GeoCoord& latitude, const GeoCoord& longitude)
{
    Module& m = module();
    m.latitude.store(siteDegrees(latitude, GeoCoord::North));
    m.longitudeWest.store(siteDegrees(longitude, GeoCoord::South));
    const double altitude =
        moonAltitudeAtSite(Astro::dynamicalFromMilliseconds(millisecondsOf(now())));
    gDebugLog(logCategory, logLevel, "Current moon altitude: %.2lf degrees", altitude);
    recalcRiseSet();
}

void clear()
{
    Module& m = module();
    {
        std::lock_guard<std::mutex> guard(m.phases.lock);
        m.phases.sets = {};
        m.phases.date.reset();
        m.phases.next = noPhase;
    }
    {
        std::lock_guard<std::mutex> guard(m.riseSet.lock);
        m.riseSet.windows = {};
        m.riseSet.starts = {};
        m.riseSet.date.reset();
        m.riseSet.next = noRiseSet;
    }
    m.latitude.store(0.0);
    m.longitudeWest.store(0.0);
}

} // namespace Lunar
