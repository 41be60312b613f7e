#include "io/trigger_manager.h"

#include "io/io_module_trigger_access.h"
#include "io/trigger_event.h"
#include "io/trigger_script_runner.h"

#include "model/controller.h"
#include "model/object_display_names.h"
#include "model/timecode_bus_runtime.h"
#include "model/trigger.h"
#include "model/trigger_directory.h"

#include "output/output_live.h"

#include "components/lx_engine/playback/playback_api.h"

#include "script/lua/script_log_levels.h"

#include "scheduling/lunar/lunar.h"

#include "archive/array_change.h"
#include "archive/object_iterator.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/clocks.h"
#include "zelkor_core/logging.h"
#include "zelkor_core/sun_event_calculator.h"

#include <chrono>
#include <cstring>
#include <limits>

namespace {

const char* const managerSource = "io/trigger_manager";
constexpr unsigned int managerDebugLevel = 5;

// How often the calling thread holds the index lock shared: nested lookups (Enqueue Trigger,
// scripts run by actions) must not take it again while a writer waits.
thread_local int indexHolds = 0;

TriggerManager::AstronomySource defaultAstronomy()
{
    TriggerManager::AstronomySource source;
    source.now = [] { return DateTime::fromTimePoint(std::chrono::system_clock::now()); };
    source.sunEvent = [](int kind, const DateTime& today) {
        switch (kind) {
        case 0:
            return SunEventCalculator::sunrise(today);
        case 1:
            return SunEventCalculator::sunset(today);
        case 3:
            return SunEventCalculator::civilDawn(today);
        case 4:
            return SunEventCalculator::civilDusk(today);
        case 5:
            return SunEventCalculator::nauticalDawn(today);
        case 6:
            return SunEventCalculator::nauticalDusk(today);
        default:
            return today;
        }
    };
    source.nextLunarEvent = [](int kind) {
        return Lunar::getNextEvent(static_cast<LunarEvent>(kind)).second;
    };
    return source;
}

std::int64_t engineNow()
{
    return static_cast<std::int64_t>(PlaybackAPI::getCurrentTime());
}

} // namespace

TriggerManager::SharedHold::SharedHold(const TriggerManager& manager) : m_manager(manager)
{
    if (indexHolds++ == 0)
        m_manager.m_indexLock.lock_shared();
}

TriggerManager::SharedHold::~SharedHold()
{
    if (--indexHolds == 0)
        m_manager.m_indexLock.unlock_shared();
}

TriggerManager::TriggerManager() : m_clock(&microsecondsCounter), m_astronomy(defaultAstronomy()) {}

TriggerManager::~TriggerManager() = default;

TriggerManager& TriggerManager::instance()
{
    // Never destroyed: playback and module threads may still reach it while the process exits.
    static TriggerManager* manager = new TriggerManager;
    return *manager;
}

void TriggerManager::setAstronomySource(AstronomySource source)
{
    m_astronomy = source.now ? std::move(source) : defaultAstronomy();
}

double TriggerManager::orderKeyOf(std::uint32_t triggerId)
{
    using Directory = Archive::ArchiveDirectory<Trigger, 16u>;
    const auto object = Archive::findObject(0, triggerDirectoryId);
    const auto* directory = dynamic_cast<const Directory*>(object.get());
    if (!directory)
        return std::numeric_limits<double>::infinity();
    const auto found = directory->ids().find(triggerId);
    return found == directory->ids().end() ? std::numeric_limits<double>::infinity()
                                           : found->second;
}

TriggerLookupEntry TriggerManager::lookupEntryOf(std::uint32_t id, const Trigger& trigger)
{
    return TriggerLookupEntry{id, static_cast<std::int32_t>(trigger.userObjectId().number()),
                              triggerDisplayName(trigger)};
}

void TriggerManager::file(std::shared_ptr<const Trigger> object, std::uint32_t id, double orderKey)
{
    if (!object)
        return;
    const Trigger& trigger = *object;
    const std::int32_t type = trigger.data().type();
    if (type < 0 || type >= typeCount)
        return;
    const IndexEntry entry{id, orderKey, type, std::move(object)};
    const bool timed = type == TRIGGER_ASTRONOMICAL || type == TRIGGER_LUNAR;
    m_typeIndex[timed ? TRIGGER_REALTIME : type].emplace(IndexKey(orderKey, id), entry);
    if (type == TRIGGER_IO_MODULE && trigger.data().ioModuleData())
        m_ioModuleIndex[trigger.data().ioModuleData()->typeId].emplace(IndexKey(orderKey, id),
                                                                       entry);
}

void TriggerManager::unfile(const TriggerData& data, std::uint32_t id, double* orderKey)
{
    const std::int32_t type = data.type();
    if (type < 0 || type >= typeCount)
        return;
    const bool timed = type == TRIGGER_ASTRONOMICAL || type == TRIGGER_LUNAR;
    TypeMap& map = m_typeIndex[timed ? TRIGGER_REALTIME : type];
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second.triggerId != id)
            continue;
        if (orderKey)
            *orderKey = it->second.orderKey;
        map.erase(it);
        break;
    }
    if (type != TRIGGER_IO_MODULE || !data.ioModuleData())
        return;
    const auto found = m_ioModuleIndex.find(data.ioModuleData()->typeId);
    if (found == m_ioModuleIndex.end())
        return;
    for (auto it = found->second.begin(); it != found->second.end(); ++it) {
        if (it->second.triggerId == id) {
            found->second.erase(it);
            break;
        }
    }
    if (found->second.empty())
        m_ioModuleIndex.erase(found);
}

void TriggerManager::activate()
{
    std::unique_lock<std::shared_mutex> lock(m_indexLock);
    for (Archive::ObjectIterator<Trigger> it; it.next();)
        m_lookup.insert(lookupEntryOf(it.id(), *it.get()));
    using Directory = Archive::ArchiveDirectory<Trigger, 16u>;
    const auto object = Archive::findObject(0, triggerDirectoryId);
    if (const auto* directory = dynamic_cast<const Directory*>(object.get())) {
        for (const auto& [key, id] : directory->numbers()) {
            // An entry whose trigger cannot be loaded is skipped, not the end of the walk.
            if (const auto trigger = Archive::ConstObjectPtr<Trigger>::find(id))
                file(trigger.sharedPointer(), id, key);
        }
    }
    computeMasks();
    int controllers = 0;
    for (Archive::ObjectIterator<Controller> it; it.next();)
        ++controllers;
    m_multiController = controllers > 1;
}

void TriggerManager::deactivate()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.clear();
        m_queuedTextBytes = 0;
        m_dropping = false;
        m_computedMasks.clear();
    }
    std::unique_lock<std::shared_mutex> lock(m_indexLock);
    for (TypeMap& map : m_typeIndex)
        map.clear();
    m_ioModuleIndex.clear();
    m_lookup.clear();
    m_multiController = false;
}

// ---- Computed masks ----

DateTimeMask TriggerManager::astronomicalMask(const TriggerData& data) const
{
    const DateTime now = m_astronomy.now();
    DateTime time = m_astronomy.sunEvent(data.event, now);
    DateTimeMask mask;
    mask.clear();
    if (!time.isValid() || !time.hasTime())
        return mask;
    const int offset = data.offsetMinutes;
    const int m = time.hour * 60 + time.minute + offset;
    int hour = m / 60;
    int minute = m % 60;
    int second = 0;
    if (offset < 0 && m < 0) {
        hour = 0;
        minute = 5;
    } else if (offset > 0 && m >= 1440) {
        hour = 23;
        minute = 59;
        second = 59;
    }
    mask.setTime(hour, minute, second);
    mask.setDate(-1, -1, -1);
    mask.setWeekday(7, true, false);
    return mask;
}

DateTimeMask TriggerManager::lunarMask(const TriggerData& data) const
{
    const DateTime next = m_astronomy.nextLunarEvent(data.event);
    DateTimeMask mask;
    mask.clear();
    if (!next.isValid())
        return mask;
    mask.setTime(next.hour, next.minute, next.second);
    mask.setDate(next.year + 2000, next.month + 1, next.day + 1);
    mask.setWeekday(next.weekday, true, true);
    return mask;
}

void TriggerManager::computeMasks()
{
    for (const auto& [key, entry] : m_typeIndex[TRIGGER_REALTIME]) {
        if (entry.storedType != TRIGGER_ASTRONOMICAL && entry.storedType != TRIGGER_LUNAR)
            continue;
        const std::shared_ptr<const Trigger>& trigger = entry.trigger;
        m_computedMasks[entry.triggerId] = entry.storedType == TRIGGER_ASTRONOMICAL
                                               ? astronomicalMask(trigger->data())
                                               : lunarMask(trigger->data());
    }
}

bool TriggerManager::matchesDateTime(const Trigger& trigger, const DateTime& moment) const
{
    const std::int32_t type = trigger.data().type();
    SharedHold hold(*this);
    if (type == TRIGGER_ASTRONOMICAL || type == TRIGGER_LUNAR) {
        const auto found = m_computedMasks.find(trigger.id);
        if (found != m_computedMasks.end())
            return found->second.isValid() && found->second.contains(moment);
    }
    return trigger.data().timeMask.isValid() && trigger.data().timeMask.contains(moment);
}

// ---- Producers ----

std::unique_ptr<TriggerEvent> TriggerManager::makeEvent(std::int32_t type, std::int64_t time) const
{
    std::unique_ptr<TriggerEvent> event(TriggerEvent::allocate());
    event->type = type;
    event->time = time;
    return event;
}

namespace {

std::size_t textBytesOf(const TriggerEvent& event)
{
    std::size_t bytes = 0;
    for (const ScriptApi::Variant& value : event.variables) {
        const char* text = nullptr;
        if (value.isString() && value.toString(text) && text)
            bytes += std::strlen(text);
    }
    return bytes;
}

} // namespace

bool TriggerManager::appendLocked(std::unique_ptr<TriggerEvent> event)
{
    bool burst = false;
    if (m_queue.size() >= queueLimit) {
        const std::size_t bytes = textBytesOf(*m_queue.front());
        const std::size_t counted = m_queuedTextBytes.load();
        m_queuedTextBytes = counted > bytes ? counted - bytes : 0;
        m_queue.pop_front();
        burst = !m_dropping;
        m_dropping = true;
    }
    m_queuedTextBytes += textBytesOf(*event);
    m_queue.push_back(std::move(event));
    return burst;
}

void TriggerManager::logDrops()
{
    gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
              "Trigger queue full (%d events) - the oldest events are dropped",
              static_cast<int>(queueLimit));
}

void TriggerManager::queueEvent(std::unique_ptr<TriggerEvent> event)
{
    bool burst = false;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        burst = appendLocked(std::move(event));
    }
    if (burst)
        logDrops();
}

void TriggerManager::notifyStartup()
{
    queueEvent(makeEvent(TRIGGER_STARTUP, engineNow()));
}

void TriggerManager::notifyTimelineStarted(int timeline, int lateness, std::uint8_t loop)
{
    auto event = makeEvent(TRIGGER_TIMELINE_START, engineNow() - lateness);
    event->setObjectId(timeline);
    event->setLoop(loop != 0);
    queueEvent(std::move(event));
}

void TriggerManager::notifyTimelineReleased(int timeline, int lateness, std::uint8_t loop)
{
    auto event = makeEvent(TRIGGER_TIMELINE_RELEASED, engineNow() - lateness);
    event->setObjectId(timeline);
    event->setLoop(loop != 0);
    queueEvent(std::move(event));
}

void TriggerManager::notifyTimelineFlag(int timeline, std::int16_t flag, std::int64_t time)
{
    auto event = makeEvent(TRIGGER_FLAG, time);
    event->setObjectId(timeline);
    event->setFlagId(static_cast<std::uint16_t>(flag));
    queueEvent(std::move(event));
}

void TriggerManager::notifyTimelineEnded(int timeline, int lateness)
{
    TriggerEvent event;
    event.type = TRIGGER_TIMELINE_END;
    event.time = engineNow() - lateness;
    event.setObjectId(timeline);
    dispatch(event, false);
}

void TriggerManager::notifyTimelineEndedAfter(int timeline, int lateness,
                                              const std::function<void()>& settle)
{
    // One hold for the test and the walk: a trigger filed in between would act unsettled.
    SharedHold hold(*this);
    if (!m_typeIndex[TRIGGER_TIMELINE_END].empty())
        settle();
    notifyTimelineEnded(timeline, lateness);
}

void TriggerManager::notifySceneStarted(int scene, int lateness)
{
    auto event = makeEvent(TRIGGER_SCENE_STARTED, engineNow() - lateness);
    event->setObjectId(scene);
    queueEvent(std::move(event));
}

void TriggerManager::notifySceneReleased(int scene, int lateness)
{
    auto event = makeEvent(TRIGGER_SCENE_RELEASED, engineNow() - lateness);
    event->setObjectId(scene);
    queueEvent(std::move(event));
}

void TriggerManager::notifyLiveVideoSignal(std::uint8_t state)
{
    auto event = makeEvent(TRIGGER_LIVE_VIDEO_SIGNAL, engineNow());
    event->write<std::uint8_t>(0, state);
    queueEvent(std::move(event));
}

void TriggerManager::onTimelinePausedChanged(int) {}

void TriggerManager::forwardDaliOutput(const DaliMacro& command)
{
    OutputLive::offerDaliOutput(command);
}

AbstractTriggerManager::TimecodePosition TriggerManager::timecodePosition(int bus) const
{
    const TimecodeBusInput::Timecode code = TimecodeBusRuntime::timecode(bus);
    TimecodePosition position;
    position.hours = code[0];
    position.minutes = code[1];
    position.seconds = code[2];
    position.frames = code[3];
    position.frameRate = TimecodeBusRuntime::frameRate(bus);
    return position;
}

std::uint8_t TriggerManager::timecodeState(int bus) const
{
    return TimecodeBusRuntime::state(bus);
}

std::uint8_t TriggerManager::audioLevel(int bus, int band, int channel, bool peak) const
{
    return TimecodeBusRuntime::audioLevel(bus, band, channel, peak ? 1 : 0);
}

void TriggerManager::enqueueTargeted(int triggerId, std::uint16_t* source,
                                     const std::vector<ScriptApi::Variant>* variables,
                                     bool testConditions, bool propagate)
{
    std::unique_ptr<TriggerEvent> event(new TriggerEvent(triggerId, testConditions, propagate));
    event->time = engineNow();
    if (source)
        event->setSourceSelector(*source);
    if (variables)
        event->variables = *variables;
    queueEvent(std::move(event));
}

void TriggerManager::enqueueTrigger(int triggerId, bool testConditions, bool propagate)
{
    enqueueTargeted(triggerId, nullptr, nullptr, testConditions, propagate);
}

void TriggerManager::enqueueTrigger(int triggerId, const std::vector<ScriptApi::Variant>& variables,
                                    bool testConditions, bool propagate)
{
    enqueueTargeted(triggerId, nullptr, &variables, testConditions, propagate);
}

void TriggerManager::enqueueTrigger(int triggerId, const ScriptApi::Variant& value,
                                    bool testConditions, bool propagate)
{
    const std::vector<ScriptApi::Variant> variables{value};
    enqueueTargeted(triggerId, nullptr, &variables, testConditions, propagate);
}

void TriggerManager::enqueueTrigger(int triggerId, std::uint16_t source,
                                    const std::vector<ScriptApi::Variant>& variables,
                                    bool testConditions, bool propagate)
{
    enqueueTargeted(triggerId, &source, &variables, testConditions, propagate);
}

void TriggerManager::enqueueEvent(std::unique_ptr<TriggerEvent>& event)
{
    if (!event)
        return;
    bool burst = false;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!event->targeted()) {
            for (auto it = m_queue.rbegin(); it != m_queue.rend() && (*it)->propagate(); ++it) {
                if (TriggerEvent::mergeInto(**it, *event))
                    return;
            }
        }
        burst = appendLocked(std::move(event));
    }
    if (burst)
        logDrops();
}

// ---- Tick and dispatch ----

std::size_t TriggerManager::queuedEvents() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

void TriggerManager::processEvents(bool startupTimeTriggers)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    if (m_queue.empty())
        return;
    const std::size_t limit = m_queue.size() + dispatchAllowance;
    std::size_t dispatched = 0;
    const std::int64_t start = m_clock();
    TriggerScriptRunner* const runner = m_scriptRunner;
    // The scripts and the IO-module waits of the tick each share one time limit. The IO-module
    // access may go meanwhile (deactivation): the tick ends on the one installed then.
    struct Tick
    {
        TriggerScriptRunner* runner;
        const std::atomic<IoModuleTriggerAccess*>& access;
        Tick(TriggerScriptRunner* r, const std::atomic<IoModuleTriggerAccess*>& a)
            : runner(r), access(a)
        {
            if (runner)
                runner->beginTick();
            if (IoModuleTriggerAccess* modules = access.load())
                modules->beginTick();
        }
        ~Tick()
        {
            if (runner)
                runner->endTick();
            if (IoModuleTriggerAccess* modules = access.load())
                modules->endTick();
        }
    } tick(runner, m_ioModuleAccess);
    while (!m_queue.empty()) {
        std::unique_ptr<TriggerEvent> event = std::move(m_queue.front());
        m_queue.pop_front();
        // A burst of drops ends once the queue is down to half its bound.
        if (m_queue.size() <= queueLimit / 2)
            m_dropping = false;
        // Merged events may have changed since they were counted.
        const std::size_t bytes = textBytesOf(*event);
        const std::size_t counted = m_queuedTextBytes.load();
        m_queuedTextBytes = counted > bytes ? counted - bytes : 0;
        lock.unlock();
        dispatch(*event, startupTimeTriggers);
        event.reset();
        if (++dispatched >= limit || m_clock() - start >= dispatchBudgetMicroseconds)
            return;
        lock.lock();
    }
}

void TriggerManager::walk(const TypeMap& map, TriggerEvent& event, bool startupTimeTriggers)
{
    TriggerData realtime;
    for (const auto& [key, entry] : map) {
        const Trigger* trigger = entry.trigger.get();
        if (!trigger->isEnabled())
            continue;
        const TriggerData* data = &trigger->data();
        if (event.type == TRIGGER_REALTIME &&
            (entry.storedType == TRIGGER_ASTRONOMICAL || entry.storedType == TRIGGER_LUNAR)) {
            const auto mask = m_computedMasks.find(entry.triggerId);
            if (mask != m_computedMasks.end()) {
                realtime.setType(TRIGGER_REALTIME);
                realtime.timeMask = mask->second;
                data = &realtime;
            }
        }
        const int number = static_cast<int>(trigger->userObjectId().number());
        if (!TriggerEvent::matches(event, *data, number) || !checkConditions(*trigger, event))
            continue;
        doActions(*trigger, event, startupTimeTriggers);
        if (trigger->consumesEvent() && trigger->data().evaluationScope == CONTROLLER_LOCAL)
            return;
    }
}

void TriggerManager::dispatch(TriggerEvent& event, bool startupTimeTriggers)
{
    if (event.type < 0 || event.type >= TRIGGER_NUM_TYPES) {
        // A trigger without a type enqueued by number: nothing can run it.
        gDebugLog(ScriptApi::triggerLogCategory, managerDebugLevel,
                  "Trigger event of type %d dropped - trigger has no type", event.type);
        return;
    }
    if (event.type == TRIGGER_RESERVED)
        return;
    if (event.targeted()) {
        if (event.type == TRIGGER_IO_MODULE &&
            event.triggerId() == TriggerEvent::ioModuleBroadcastId)
            return dispatchIoModuleEvent(event, startupTimeTriggers);
        const auto trigger =
            Archive::ConstObjectPtr<Trigger>::find(static_cast<std::uint16_t>(event.triggerId()));
        if (!trigger || !trigger->isEnabled())
            return;
        if (!event.testConditions() || checkConditions(*trigger, event))
            doActions(*trigger, event, false);
        return;
    }
    if (event.type == TRIGGER_IO_MODULE)
        return dispatchIoModuleEvent(event, startupTimeTriggers);
    if (!event.propagate())
        reportAssertionFailure("Assert: 'ev.propagate' is FALSE", __LINE__, managerSource);
    SharedHold hold(*this);
    walk(m_typeIndex[event.type], event, startupTimeTriggers);
}

void TriggerManager::dispatchIoModuleEvent(TriggerEvent& event, bool startupTimeTriggers)
{
    if (event.type != TRIGGER_IO_MODULE)
        reportAssertionFailure("Trap: 'ev.type != TRIGGER_IO_MODULE' is TRUE", __LINE__,
                               managerSource);
    TriggerScriptRunner* runner = m_scriptRunner;
    IoModuleTriggerAccess* access = m_ioModuleAccess;
    // The event is current only while it is handed over; it goes back to the pool afterwards.
    struct CurrentEvent
    {
        TriggerScriptRunner* runner;
        CurrentEvent(TriggerScriptRunner* r, const TriggerEvent& e) : runner(r)
        {
            if (runner)
                runner->setCurrentEvent(&e);
        }
        ~CurrentEvent()
        {
            if (runner)
                runner->setCurrentEvent(nullptr);
        }
    } current(runner, event);
    if (event.templateIndex() == 0xFFFE || event.targeted()) {
        if (access)
            access->broadcast(event.variables);
        return;
    }
    if (!event.propagate())
        reportAssertionFailure("Assert: 'ev.propagate' is FALSE", __LINE__, managerSource);
    SharedHold hold(*this);
    const auto found = m_ioModuleIndex.find(event.templateIndex());
    if (found != m_ioModuleIndex.end())
        walk(found->second, event, startupTimeTriggers);
    if (access)
        access->clearMatchData(event.instanceId(), event.matchId(), event.templateIndex());
}

// ---- Lookups and upkeep ----

std::int32_t TriggerManager::findTriggerByNumber(int number) const
{
    SharedHold hold(*this);
    const auto& index = m_lookup.get<ByNumber>();
    const auto found = index.lower_bound(number);
    return found != index.end() && found->number == number ? static_cast<std::int32_t>(found->id)
                                                           : -1;
}

std::int32_t TriggerManager::findTriggerByName(const QString& name) const
{
    SharedHold hold(*this);
    const auto& index = m_lookup.get<ByName>();
    const auto found = index.lower_bound(name);
    return found != index.end() && found->name == name ? static_cast<std::int32_t>(found->id) : -1;
}

void TriggerManager::onTriggersChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<Trigger> change(signal);
    std::unique_lock<std::shared_mutex> lock(m_indexLock);
    auto& byId = m_lookup.get<ById>();
    for (const auto& removed : change.removed) {
        byId.erase(removed.id());
        unfile(removed->data(), removed.id(), nullptr);
    }
    for (const auto& added : change.added) {
        m_lookup.insert(lookupEntryOf(added.id(), *added));
        file(added.sharedPointer(), added.id(), orderKeyOf(added.id()));
    }
    for (const auto& [before, after] : change.changed) {
        // Filed again under the key of the old filing: a changed type or IO-module type moves
        // it, any other edit renews the version that dispatch reads.
        double key = orderKeyOf(after.id());
        unfile(before->data(), after.id(), &key);
        file(after.sharedPointer(), after.id(), key);
        const TriggerLookupEntry entry = lookupEntryOf(after.id(), *after);
        const auto found = byId.find(after.id());
        if (found == byId.end())
            m_lookup.insert(entry);
        else if (found->number != entry.number || found->name != entry.name)
            byId.replace(found, entry);
    }
}
