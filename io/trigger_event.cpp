#include "io/trigger_event.h"

#include "io/io_module_trigger_access.h"
#include "io/trigger_manager.h"

#include "model/io_m_instance.h"
#include "model/io_module.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/trigger.h"
#include "model/trigger_data.h"

#include "script/lua/script_log_levels.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/logging.h"

#include <boost/pool/pool.hpp>

#include <mutex>
#include <new>

namespace {

// The event pool: blocks of 32 chunks first, each next block twice the last, no maximum; the
// memory goes back to the system only at exit.
struct EventPool
{
    std::mutex mutex;
    boost::pool<> chunks{sizeof(TriggerEvent), 32, 0};
};

EventPool& eventPool()
{
    static EventPool* pool = new EventPool;
    return *pool;
}

constexpr unsigned int verboseLevel = 4;
constexpr unsigned int debugLevel = 5;
constexpr std::uint32_t unboundId = 0xFFFFFFFFu;
constexpr std::uint32_t highestSerial = 99999;

void captureInt(TriggerEvent& event, std::int32_t value, std::int32_t range = -1)
{
    ScriptApi::Variant variable;
    variable.setInt(value, range);
    event.appendVariable(variable);
}

// Group test and number capture of a timeline or scene picked by id when the trigger names
// none; false when the object's group differs from the trigger's.
template <class T, class GroupOf>
bool captureUnnamedObject(TriggerEvent& event, std::uint32_t groupWanted, GroupOf groupOf)
{
    const auto object =
        Archive::ConstObjectPtr<T>::find(static_cast<std::uint32_t>(event.objectId()));
    if (!object)
        return true;
    if (groupWanted != unboundId && groupWanted != groupOf(*object))
        return false;
    captureInt(event, static_cast<std::int32_t>(object->userObjectId().number()));
    return true;
}

bool matchTimeline(TriggerEvent& event, const TriggerData& data)
{
    if (data.timeline != unboundId && data.timeline != static_cast<std::uint32_t>(event.objectId()))
        return false;
    if (data.ignoreLoops && event.loop())
        return false;
    if (data.timeline != unboundId)
        return true;
    return captureUnnamedObject<Timeline>(event, data.group,
                                          [](const Timeline& t) { return t.scopeWord(); });
}

bool matchFlag(TriggerEvent& event, const TriggerData& data)
{
    if (data.timeline == unboundId) {
        if (!captureUnnamedObject<Timeline>(event, data.group,
                                            [](const Timeline& t) { return t.scopeWord(); }))
            return false;
    } else if (data.timeline != static_cast<std::uint32_t>(event.objectId()) ||
               (data.flag != unboundId && data.flag != event.flagId())) {
        return false;
    }
    if (data.flag != unboundId)
        return true;
    if (const auto timeline =
            Archive::ConstObjectPtr<Timeline>::find(static_cast<std::uint32_t>(event.objectId()))) {
        captureInt(event, timeline->getFlagTime(event.flagId()));
        const QByteArray name = timeline->getFlagName(event.flagId()).toUtf8();
        ScriptApi::Variant text;
        text.setString(name.constData(), name.size());
        event.appendVariable(text);
    }
    return true;
}

bool matchScene(TriggerEvent& event, const TriggerData& data)
{
    if (data.scene != unboundId)
        return data.scene == static_cast<std::uint32_t>(event.objectId());
    return captureUnnamedObject<StaticScene>(event, data.group,
                                             [](const StaticScene& s) { return s.secondNumber(); });
}

bool matchIoModule(TriggerEvent& event, const TriggerData& data)
{
    const IoMTriggerData* ioData = data.ioModuleData().get();
    if (!ioData || ioData->typeId != event.templateIndex())
        return false;
    const std::int32_t instanceId = event.instanceId();
    if (ioData->instanceId == IoMTriggerData::anyInstance) {
        const auto instance =
            Archive::ConstObjectPtr<IoMInstance>::find(static_cast<std::uint32_t>(instanceId));
        const auto module = instance ? Archive::ConstObjectPtr<IoModule>::find(instance->moduleId())
                                     : Archive::ConstObjectPtr<IoModule>();
        if (!module || !module->configuration().triggersCanMatchAnyInstance())
            return false;
    } else if (ioData->instanceId != static_cast<std::uint32_t>(instanceId)) {
        return false;
    }
    IoModuleTriggerAccess* access = TriggerManager::instance().ioModuleTriggerAccess();
    return access && access->match(instanceId, event.matchId(), data, event.variables);
}

} // namespace

TriggerEvent::TriggerEvent()
{
    std::memset(payload, 0, sizeof(payload));
    write<std::int32_t>(0, -1);
}

TriggerEvent::TriggerEvent(int triggerId, bool testConditions, bool propagate) : TriggerEvent()
{
    write<std::int16_t>(0, static_cast<std::int16_t>(triggerId));
    flags = static_cast<std::uint16_t>((flags & sourceSelectorMask) | targetedFlag |
                                       (testConditions ? testConditionsFlag : 0) |
                                       (propagate ? propagateFlag : 0));
    if (triggerId == ioModuleBroadcastId) {
        type = TRIGGER_IO_MODULE;
    } else if (triggerId == reservedId) {
        type = TRIGGER_RESERVED;
    } else {
        const auto trigger =
            Archive::ConstObjectPtr<Trigger>::find(static_cast<std::uint32_t>(triggerId));
        type = trigger ? trigger->data().type() : TRIGGER_NUM_TYPES;
    }
}

void* TriggerEvent::operator new(std::size_t size)
{
    EventPool& pool = eventPool();
    if (size != sizeof(TriggerEvent))
        throw std::bad_alloc();
    std::lock_guard<std::mutex> lock(pool.mutex);
    void* chunk = pool.chunks.malloc();
    if (!chunk)
        throw std::bad_alloc();
    return chunk;
}

void TriggerEvent::operator delete(void* chunk) noexcept
{
    if (!chunk)
        return;
    EventPool& pool = eventPool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.chunks.free(chunk);
}

TriggerEvent* TriggerEvent::allocate()
{
    return new TriggerEvent();
}

void TriggerEvent::release(TriggerEvent* event)
{
    delete event;
}

void TriggerEvent::setSourceSelector(std::uint16_t source)
{
    flags =
        static_cast<std::uint16_t>((flags & ~sourceSelectorMask) | (source & sourceSelectorMask));
}

void TriggerEvent::setIoModuleEvent(std::uint16_t templateIndex, std::int32_t instanceId,
                                    std::int32_t matchId)
{
    write(0, templateIndex);
    write(2, instanceId);
    write(6, matchId);
}

bool TriggerEvent::mergeInto(TriggerEvent& queued, const TriggerEvent& incoming)
{
    if (queued.type != incoming.type || queued.sourceSelector() != incoming.sourceSelector() ||
        queued.sourceKind != incoming.sourceKind || queued.sourceNumber != incoming.sourceNumber ||
        incoming.type > TRIGGER_WKR_COLOUR_CHANGE)
        return false;
    switch (incoming.type) {
    case TRIGGER_REALTIME:
    case TRIGGER_SERIAL_INPUT:
    case TRIGGER_DMX_INPUT:
    case TRIGGER_MIDI_INPUT:
    case TRIGGER_AUDIO_INPUT:
        return true;
    case TRIGGER_WKR_SLIDER_MOVE:
    case TRIGGER_WKR_COLOUR_CHANGE: {
        const QByteArray noName;
        const QByteArray& a = queued.texts.empty() ? noName : queued.texts.front();
        const QByteArray& b = incoming.texts.empty() ? noName : incoming.texts.front();
        if (a != b)
            return false;
        const std::size_t bytes = incoming.type == TRIGGER_WKR_SLIDER_MOVE ? 8 : 3;
        std::memcpy(queued.payload, incoming.payload, bytes);
        queued.time = incoming.time;
        return true;
    }
    default:
        return false;
    }
}

bool TriggerEvent::matches(TriggerEvent& event, const TriggerData& data, int triggerNumber)
{
    using ScriptApi::triggerLogCategory;
    event.variables.clear();
    switch (event.type) {
    case TRIGGER_STARTUP:
        gDebugLog(triggerLogCategory, verboseLevel, "Trigger %d (Startup): Matched", triggerNumber);
        return true;
    case TRIGGER_TIMELINE_START:
    case TRIGGER_TIMELINE_END:
    case TRIGGER_TIMELINE_RELEASED: {
        if (!matchTimeline(event, data))
            return false;
        const char* what = event.type == TRIGGER_TIMELINE_START ? "Start"
                           : event.type == TRIGGER_TIMELINE_END ? "End"
                                                                : "Release";
        gDebugLog(triggerLogCategory, verboseLevel, "Trigger %d (Timeline %s): Matched",
                  triggerNumber, what);
        return true;
    }
    case TRIGGER_FLAG:
        if (!matchFlag(event, data))
            return false;
        gDebugLog(triggerLogCategory, verboseLevel, "Trigger %d (Flag): Matched", triggerNumber);
        return true;
    case TRIGGER_SCENE_STARTED:
    case TRIGGER_SCENE_RELEASED:
        if (!matchScene(event, data))
            return false;
        gDebugLog(triggerLogCategory, verboseLevel, "Trigger %d (Scene %s): Matched", triggerNumber,
                  event.type == TRIGGER_SCENE_STARTED ? "Started" : "Release");
        return true;
    case TRIGGER_IO_MODULE:
        if (!matchIoModule(event, data))
            return false;
        gDebugLog(triggerLogCategory, debugLevel, "Trigger %d (IO Module): Matched", triggerNumber);
        return true;
    case TRIGGER_DMX_INPUT_STATE:
        if (data.detected != (event.stateByte() != 0))
            return false;
        gDebugLog(triggerLogCategory, verboseLevel, "Trigger %d (DMX Input State): %s",
                  triggerNumber, data.detected ? "Input detected" : "Input lost");
        return true;
    case TRIGGER_CLOUD_CONNECTION_STATE:
        if (data.connected != (event.stateByte() != 0))
            return false;
        gDebugLog(triggerLogCategory, verboseLevel, "Trigger %d (Remote Site Connection State): %s",
                  triggerNumber,
                  data.connected ? "Remote Site connected" : "Remote Site disconnected");
        return true;
    case TRIGGER_CONTROLLER_ONLINE:
    case TRIGGER_CONTROLLER_OFFLINE: {
        const std::uint32_t serial = event.serial();
        if (data.serial >= 1 && data.serial <= highestSerial) {
            if (data.serial != serial)
                return false;
        } else {
            captureInt(event, static_cast<std::int32_t>(serial),
                       static_cast<std::int32_t>(highestSerial));
        }
        gDebugLog(
            triggerLogCategory, ScriptApi::normalLogLevel, "Trigger %d (%s): %d", triggerNumber,
            event.type == TRIGGER_CONTROLLER_ONLINE ? "Controller online" : "Controller offline",
            static_cast<int>(serial));
        return true;
    }
    default:
        return false;
    }
}
