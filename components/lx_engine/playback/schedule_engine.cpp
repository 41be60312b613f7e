// The schedule clock: loading a day into sorted actions, replaying them into the slot stacks and
// telling the tag engine what the slots hold; suppression.
#include "components/lx_engine/playback/schedule_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/committed_object.h"
#include "components/lx_engine/playback/post_to_application.h"
#include "components/lx_engine/playback/schedule_engine_refresher.h"
#include "components/lx_engine/playback/schedule_suppressed_change_event.h"

#include "model/programming/scene.h"
#include "model/tag_set.h"

#include "scheduling/scheduling_event.h"

#include "zelkor_core/logging.h"

#include <QByteArray>
#include <QTime>

#include <algorithm>

namespace {

// The categorised log of scheduled events: category "Trigger", level "Normal".
constexpr unsigned int scheduleLogCategory = 5;
constexpr unsigned int scheduleLogLevel = 2;

constexpr std::int32_t scheduleTagKind = Tovik::SchedulingEvent::tagTarget;
constexpr std::int32_t scheduleSceneKind = Tovik::SchedulingEvent::sceneTarget;

QByteArray scheduleTimeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")).toUtf8();
}

} // namespace

ScheduleEngine::ScheduleEngine(AbstractTagEngine& tagEngine,
                               Scheduling::AstronomicalTimeSource& calculator,
                               const std::unique_ptr<AbstractIntegrationEngine>& integrations)
    : m_tagEngine(tagEngine), m_integrations(integrations), m_model(&calculator, tagEngine)
{
}

ScheduleEngine::~ScheduleEngine() = default;

void ScheduleEngine::reset()
{
    m_lastTime = QDateTime();
    m_windowStart = QDateTime();
    m_windowEnd = QDateTime();
    m_actions.clear();
    m_cursor = 0;
    m_model.reset();
    m_reloadPending = false;
    for (std::size_t id = 0; id < m_tagSetSlots.size(); ++id)
        m_tagSetSlots[id].currentTag =
            followsCalendar(Archive::ObjectId(id)) ? ScheduleTagSetSlot::unknownTag : -1;
    for (ScheduleSpaceSlot& slot : m_spaceSlots)
        slot.currentScene = -1;
}

bool ScheduleEngine::followsCalendar(Archive::ObjectId tagSetId) const
{
    // A day-or-night or opening-times set is in its default tag whenever no event of it runs,
    // as the sun or the opening hours give it. What was in force before a reset (a stopped
    // simulation) stays in the tag engine, so the first replay after it puts the default tag
    // in force where no event runs, also on a day without any (the polar night).
    if (m_tagSetSlots[tagSetId].defaultTag == -1)
        return false;
    const auto set = EngineObjects::findCommitted<TagSet>(tagSetId);
    return set &&
           (set->type() == TagSet::Type::DayNight || set->type() == TagSet::Type::OpeningTimes);
}

void ScheduleEngine::processTime(const QDate& date, const QTime& time, std::int64_t engineTime)
{
    // A clock value that is no date and time (a bad command operand) moves nothing.
    if (!date.isValid() || !time.isValid())
        return;
    reloadIfPending();
    const QDateTime t(date, time, Qt::UTC);
    // The first time after a load or a reset (a simulation starting) puts what the schedule
    // holds at that time in force at once: the spaces already show the tags in force before
    // it, and fading from those would show the wrong hour's scene for the set's whole fade.
    const std::int32_t fade = m_lastTime.isValid() ? ownFade : 0;
    if (!m_windowStart.isValid() || t < m_windowStart || m_windowEnd < t) {
        recalculate(t);
    } else if (m_lastTime.isValid() && t < m_lastTime) {
        _gDebugTrace(0, "[schedule] Time jumped back from (%s) to (%s) - resetting state\n",
                     scheduleTimeText(m_lastTime).constData(), scheduleTimeText(t).constData());
        rewind();
    }
    if (!isSuppressed()) {
        processDueActions(t);
        applySlots(engineTime, fade);
    }
    m_lastTime = t;
}

void ScheduleEngine::recalculate(const QDateTime& t)
{
    m_windowStart = QDateTime(t.date(), QTime(0, 0), Qt::UTC);
    if (t < m_windowStart)
        m_windowStart = m_windowStart.addDays(-1);
    m_windowEnd = m_windowStart.addDays(1);
    _gDebugTrace(0, "[schedule] Recalculate from %s to %s\n",
                 scheduleTimeText(m_windowStart).constData(),
                 scheduleTimeText(m_windowEnd).constData());
    m_model.setDateTimeRange(m_windowStart, m_windowStart);
    m_actions.clear();
    m_actions.reserve(m_model.instanceCount());
    for (const Scheduling::EventInstance& instance : m_model.instances())
        addActions(instance);
    std::sort(m_actions.begin(), m_actions.end());
    rewind();
}

std::int32_t ScheduleEngine::tagSetSlotOf(std::int32_t tagId) const
{
    if (tagId < 0 || std::size_t(tagId) >= AbstractTagEngine::tagCount)
        return -1;
    const int tagSetId = m_tagEngine.getTagSet(std::uint32_t(tagId));
    return tagSetId >= 0 && std::size_t(tagSetId) < tagSetSlotCount ? tagSetId : -1;
}

std::int32_t ScheduleEngine::spaceSlotOf(std::int32_t sceneId)
{
    if (sceneId < 0 || std::size_t(sceneId) >= sceneCount)
        return -1;
    const auto scene = EngineObjects::findCommitted<Scene>(Archive::ObjectId(sceneId));
    if (!scene || scene->location().spaceId >= spaceSlotCount)
        return -1;
    return std::int32_t(scene->location().spaceId);
}

void ScheduleEngine::addActions(const Scheduling::EventInstance& instance)
{
    if (instance.duration <= 0)
        return;
    ScheduleAction action;
    action.time = instance.start;
    action.eventId = instance.eventId;
    if (instance.eventId >= TovikSchedulingModel::defaultTagEventBase) {
        const std::int32_t tagSetId = instance.eventId - TovikSchedulingModel::defaultTagEventBase;
        if (std::size_t(tagSetId) >= tagSetSlotCount)
            return;
        action.targetKind = scheduleTagKind;
        action.targetId = m_tagSetSlots[std::size_t(tagSetId)].defaultTag;
    } else {
        const auto event = EngineObjects::findCommitted<Tovik::SchedulingEvent>(
            Archive::ObjectId(instance.eventId));
        if (!event)
            return;
        action.targetKind = std::int32_t(event->targetType());
        action.targetId = std::int32_t(event->targetId());
    }
    if (action.targetKind == scheduleTagKind)
        action.slot = tagSetSlotOf(action.targetId);
    else if (action.targetKind == scheduleSceneKind)
        action.slot = spaceSlotOf(action.targetId);
    if (action.slot < 0)
        return;
    action.isStart = true;
    m_actions.push_back(action);
    // An instance running past the day keeps its entry until the next day is loaded.
    const QDateTime end = instance.getEndDateTime();
    if (!(m_windowEnd < end)) {
        action.time = end;
        action.isStart = false;
        m_actions.push_back(action);
    }
}

void ScheduleEngine::rewind()
{
    for (ScheduleTagSetSlot& slot : m_tagSetSlots)
        slot.entries.clear();
    for (ScheduleSpaceSlot& slot : m_spaceSlots)
        slot.entries.clear();
    m_cursor = 0;
}

void ScheduleEngine::processDueActions(const QDateTime& t)
{
    for (; m_cursor < m_actions.size() && !(t < m_actions[m_cursor].time); ++m_cursor)
        processAction(m_actions[m_cursor]);
}

void ScheduleEngine::processAction(const ScheduleAction& action)
{
    std::vector<ScheduleSlotEntry>* entries = nullptr;
    if (action.targetKind == scheduleTagKind)
        entries = &m_tagSetSlots.at(std::size_t(action.slot)).entries;
    else if (action.targetKind == scheduleSceneKind)
        entries = &m_spaceSlots.at(std::size_t(action.slot)).entries;
    else
        return;
    const bool tag = action.targetKind == scheduleTagKind;
    if (action.isStart) {
        gDebugLog(scheduleLogCategory, scheduleLogLevel, "Scheduled event started\n");
        _gDebugTrace(0,
                     tag ? "[schedule] Processed activation of tag %d\n"
                         : "[schedule] Processed activation of scene %d\n",
                     action.targetId);
        entries->push_back({action.eventId, action.targetId, false});
        return;
    }
    gDebugLog(scheduleLogCategory, scheduleLogLevel, "Scheduled event ended\n");
    _gDebugTrace(0,
                 tag ? "[schedule] Processed deactivation of tag %d\n"
                     : "[schedule] Processed deactivation of scene %d\n",
                 action.targetId);
    const auto running =
        std::find_if(entries->begin(), entries->end(), [&action](const ScheduleSlotEntry& entry) {
            return entry.eventId == action.eventId;
        });
    if (running != entries->end())
        entries->erase(running);
}

void ScheduleEngine::applySlots(std::int64_t engineTime, std::int32_t fade)
{
    applyTagSetSlots(engineTime, fade);
    applySpaceSlots(engineTime, fade);
}

void ScheduleEngine::applyTagSetSlots(std::int64_t engineTime, std::int32_t fade)
{
    for (ScheduleTagSetSlot& slot : m_tagSetSlots) {
        const std::int32_t previous = slot.currentTag;
        const auto activateDefault = [&](bool afterScheduledTag) {
            if (afterScheduledTag && slot.defaultTag != -1 && slot.defaultTag != previous) {
                _gDebugTrace(0, "[schedule] Activated default tag %d\n", slot.defaultTag);
                m_tagEngine.activateTag(std::uint32_t(slot.defaultTag), fade, engineTime);
            }
        };
        if (slot.entries.empty()) {
            slot.currentTag = -1;
            activateDefault(previous != -1);
            continue;
        }
        ScheduleSlotEntry& top = slot.entries.back();
        slot.currentTag = top.targetId;
        if (top.targetId != previous || !top.applied) {
            if (top.targetId == -1) {
                activateDefault(true);
            } else {
                _gDebugTrace(0, "[schedule] Activated tag %d\n", top.targetId);
                m_tagEngine.activateTag(std::uint32_t(top.targetId), fade, engineTime);
            }
        }
        top.applied = true;
    }
}

void ScheduleEngine::applySpaceSlots(std::int64_t engineTime, std::int32_t fade)
{
    for (ScheduleSpaceSlot& slot : m_spaceSlots) {
        const std::int32_t previous = slot.currentScene;
        if (slot.entries.empty()) {
            slot.currentScene = -1;
            if (previous != -1) {
                _gDebugTrace(0, "[schedule] Deactivated scene %d\n", previous);
                m_tagEngine.withdrawScene(std::uint32_t(previous), fade, engineTime);
            }
            continue;
        }
        ScheduleSlotEntry& top = slot.entries.back();
        slot.currentScene = top.targetId;
        if (top.targetId != previous || !top.applied) {
            _gDebugTrace(0, "[schedule] Activated scene %d\n", top.targetId);
            m_tagEngine.requestScene(std::uint32_t(top.targetId), fade, true, engineTime);
        }
        top.applied = true;
    }
}

void ScheduleEngine::setSuppressed(bool suppressed, std::int64_t engineTime)
{
    if (suppressed == isSuppressed())
        return;
    m_suppressed.store(suppressed, std::memory_order_relaxed);
    gDebugLog(scheduleLogCategory, scheduleLogLevel,
              suppressed ? "Schedule is off\n" : "Schedule is on\n");
    if (!suppressed) {
        reloadIfPending();
        if (m_lastTime.isValid())
            processDueActions(m_lastTime);
        applySlots(engineTime);
    }
    if (m_integrations)
        m_integrations->scheduleSuppressedChanged(suppressed);
    PlaybackAPI::postToApplication(new PlaybackAPI::ScheduleSuppressedChangeEvent(suppressed));
}

std::shared_ptr<Scheduling::ScheduleRefreshInterface>
ScheduleEngine::makeRefresher(const PlaybackEngine& engine)
{
    return std::make_shared<ScheduleEngineRefresher>(*this, engine);
}
