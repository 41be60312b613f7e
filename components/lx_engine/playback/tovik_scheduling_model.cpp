#include "components/lx_engine/playback/tovik_scheduling_model.h"

#include "components/lx_engine/playback/committed_object.h"

#include "model/programming/scene.h"
#include "model/project_properties.h"
#include "model/tag_set.h"

#include "scheduling/event/event.h"
#include "scheduling/event/series_dates.h"
#include "scheduling/scheduling_event.h"

#include "archive/object_iterator.h"

#include <map>
#include <vector>

namespace {

constexpr std::int64_t coverSecondsPerDay = 86400;
// The tag sets the default-tag instances can stand for; their ids stay within 1001 + 39.
constexpr Archive::ObjectId coveredTagSetCount = 40;

// A collected tag set's events in start order, none lying inside another.
struct CoverList
{
    struct Entry
    {
        QDateTime start;
        QDateTime end;
    };

    void add(const Scheduling::EventInstance& instance)
    {
        const QDateTime start = instance.start;
        const QDateTime end = instance.getEndDateTime();
        // Entries come in start order and none contains another, so their ends rise too: only
        // the last entry can contain the new one, and only entries of its start lie inside it.
        if (!entries.empty() && !(start < entries.back().start) && !(entries.back().end < end))
            return;
        while (!entries.empty() && !(entries.back().start < start) && !(end < entries.back().end))
            entries.pop_back();
        entries.push_back({start, end});
    }

    std::vector<Entry> entries;
};

} // namespace

TovikSchedulingModel::TovikSchedulingModel(Scheduling::AstronomicalTimeSource* calculator,
                                           QObject* parent)
    : ArchiveModel(getArrayIdForType<Tovik::SchedulingEvent>(), calculator, parent)
{
}

TovikSchedulingModel::~TovikSchedulingModel() = default;

void TovikSchedulingModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& change)
{
    const Archive::ConstObjectPtr<ProjectProperties> previous(change.oldVersion);
    const Archive::ConstObjectPtr<ProjectProperties> current(change.newVersion);
    if (!previous && !current)
        return;
    if (previous && current && !(previous->getLocationData() != current->getLocationData()))
        return;
    refresh();
}

std::uint32_t TovikSchedulingModel::targetKindOf(const Scheduling::Event& event)
{
    const auto* scheduled = dynamic_cast<const Tovik::SchedulingEvent*>(&event);
    return scheduled != nullptr ? scheduled->targetType() : 0;
}

std::int64_t TovikSchedulingModel::tagSetTimeout(const Scheduling::Event& event)
{
    if (targetKindOf(event) != Tovik::SchedulingEvent::tagTarget)
        return 0;
    const std::int32_t tagSetId = tagSetOfTag(event.targetId());
    if (tagSetId < 0)
        return 0;
    const auto tagSet = EngineObjects::findCommitted<TagSet>(Archive::ObjectId(tagSetId));
    return tagSet ? std::int64_t(tagSet->getTimeout().count()) : 0;
}

TovikSchedulingModel::Competition TovikSchedulingModel::competitionOf(std::int32_t eventId)
{
    Competition competition;
    const Archive::ConstObjectPtr<Scheduling::Event> event = findEvent(eventId);
    if (!event)
        return competition;
    competition.kind = targetKindOf(*event);
    if (competition.kind == Tovik::SchedulingEvent::tagTarget) {
        competition.group = tagSetOfTag(event->targetId());
    } else if (competition.kind == Tovik::SchedulingEvent::sceneTarget) {
        const auto scene = EngineObjects::findCommitted<Scene>(event->targetId());
        if (scene && scene->location().spaceId != Archive::INVALID_OBJECT)
            competition.group = scene->location().spaceId;
    }
    if (competition.group < 0)
        competition.group = -1;
    return competition;
}

bool TovikSchedulingModel::conflicts(std::int32_t eventA, std::int32_t eventB)
{
    const Competition a = competitionOf(eventA);
    return a.group != -1 && a == competitionOf(eventB);
}

bool TovikSchedulingModel::acceptsEvent(const Scheduling::Event& event)
{
    return event.id <= Archive::ObjectId(lastEventId);
}

Scheduling::EventInstance TovikSchedulingModel::makeInstance(const QDateTime& start,
                                                             std::int64_t duration,
                                                             const Scheduling::Event& event,
                                                             const QDate& seriesDate)
{
    Scheduling::EventInstance instance =
        ArchiveModel::makeInstance(start, duration, event, seriesDate);
    decorateInstance(instance, event);
    return instance;
}

void TovikSchedulingModel::decorateInstance(Scheduling::EventInstance&, const Scheduling::Event&) {}

bool TovikSchedulingModel::hasAutoEnd(const Scheduling::EventInstance& instance)
{
    const Archive::ConstObjectPtr<Scheduling::Event> event = findEvent(instance.eventId);
    return event && event->extentForSeriesDate(instance.seriesDate).getEndType() ==
                        Scheduling::EventEndType::Auto;
}

std::int64_t TovikSchedulingModel::autoEndDuration(const Scheduling::EventInstance& instance)
{
    std::int64_t untilNext = noLimit;
    const Competition own = competitionOf(instance.eventId);
    if (own.group != -1) {
        const auto& byStart = instances();
        auto next = byStart.find(instance);
        if (next != byStart.end())
            ++next;
        for (; next != byStart.end(); ++next) {
            if (competitionOf(next->eventId) == own) {
                untilNext = instance.start.secsTo(next->start);
                break;
            }
        }
    }
    const Archive::ConstObjectPtr<Scheduling::Event> event = findEvent(instance.eventId);
    const std::int64_t timeout = event ? tagSetTimeout(*event) : 0;
    return timeout > 0 ? std::min(untilNext, timeout) : untilNext;
}

std::optional<QList<QDate>>
TovikSchedulingModel::extraOccurrenceDates(const Scheduling::Event& event, const QDate& date)
{
    const std::int64_t timeout = tagSetTimeout(event);
    if (timeout <= 0 || calculator() == nullptr)
        return std::nullopt;
    const std::int64_t days = (timeout + coverSecondsPerDay - 1) / coverSecondsPerDay;
    const QDate latest = Scheduling::latestSeriesDateBetween(event, *calculator(),
                                                             date.addDays(-days), date.addDays(-1));
    if (!latest.isValid())
        return std::nullopt;
    return QList<QDate>{latest};
}

void TovikSchedulingModel::afterChanges()
{
    addDefaultTagInstances();
}

void TovikSchedulingModel::afterLoad()
{
    addDefaultTagInstances();
}

void TovikSchedulingModel::addDefaultTagInstances()
{
    if (Archive::getArray(getArrayIdForType<TagSet>()) == nullptr)
        return;
    // The day/night and opening-times sets that show their default tag, by the tags they list.
    std::map<Archive::ObjectId, CoverList> covers;
    std::multimap<std::uint32_t, Archive::ObjectId> setsOfTag;
    for (Archive::ObjectIterator<TagSet> sets; sets.next();) {
        const TagSet& set = *sets.get();
        const bool kind =
            set.type() == TagSet::Type::DayNight || set.type() == TagSet::Type::OpeningTimes;
        if (!kind || !set.isDefaultTagVisibleOnSchedule() || sets.id() >= coveredTagSetCount)
            continue;
        covers[sets.id()];
        for (const std::uint32_t tagId : set.tagIds())
            setsOfTag.emplace(tagId, sets.id());
    }
    if (covers.empty())
        return;
    for (const auto& [setId, cover] : covers)
        removeEventInstances(defaultTagEventBase + std::int32_t(setId));

    for (const Scheduling::EventInstance& instance : instances()) {
        const Archive::ConstObjectPtr<Scheduling::Event> event = findEvent(instance.eventId);
        if (!event || targetKindOf(*event) != Tovik::SchedulingEvent::tagTarget)
            continue;
        const auto [first, last] = setsOfTag.equal_range(event->targetId());
        for (auto it = first; it != last; ++it)
            covers[it->second].add(instance);
    }

    std::vector<Scheduling::EventInstance> fillers;
    for (const auto& [setId, cover] : covers) {
        for (std::size_t i = 1; i < cover.entries.size(); ++i) {
            const QDateTime& gapStart = cover.entries[i - 1].end;
            const QDateTime& gapEnd = cover.entries[i].start;
            if (!(gapStart < gapEnd))
                continue;
            Scheduling::EventInstance filler(gapStart, gapStart.secsTo(gapEnd),
                                             defaultTagEventBase + std::int32_t(setId), QDate());
            filler.scheduled = false;
            fillers.push_back(filler);
        }
    }
    for (const Scheduling::EventInstance& filler : fillers)
        insertInstance(filler);
}
