#include "touch/models/event_display_data_cache.h"

#include "touch/base/object_property_lookup.h"
#include "touch/base/project_data.h"

#include "zelkor_core/assertions.h"

namespace Touch {

EventDisplayDataCache::EventDisplayDataCache(
    std::shared_ptr<const ObjectPropertyLookup> propertyLookup)
{
    ZELKOR_ASSERT(propertyLookup);
    m_propertyLookup = std::move(propertyLookup);
}

EventDisplayDataCache::~EventDisplayDataCache() = default;

void EventDisplayDataCache::insert(const EventDisplayRecord& record)
{
    if (record.eventId == noId || record.targetKind == 0 || record.targetId == -1)
        return;
    m_entries.insert(record.eventId,
                     Entry{record.targetKind, record.targetId, std::uint8_t(record.recurring)});
}

const EventDisplayDataCache::Entry* EventDisplayDataCache::find(std::uint32_t eventId) const
{
    return m_entries.find(eventId);
}

bool EventDisplayDataCache::flag(std::uint32_t eventId) const
{
    const Entry* entry = find(eventId);
    return entry && entry->flag != 0;
}

EventDisplayDataCache::DisplayData EventDisplayDataCache::displayData(std::uint32_t eventId) const
{
    const Entry* entry = find(eventId);
    if (!entry)
        return {};
    const ObjectPropertyLookup& lookup = *m_propertyLookup;
    const auto id = std::uint32_t(entry->targetId);
    switch (entry->kind) {
    case sceneEvent:
        return {lookup.sceneName(id), lookup.spaceColour(lookup.sceneSpaceId(id)),
                entry->flag != 0};
    case tagEvent:
        return {lookup.tagName(id), lookup.tagSetColour(lookup.tagSetId(id)), entry->flag != 0};
    default:
        return {QString(), QColor(), entry->flag != 0};
    }
}

EventDisplayDataCache::TaskData EventDisplayDataCache::taskData(std::uint32_t eventId) const
{
    const Entry* entry = find(eventId);
    if (!entry)
        return {};
    const ObjectPropertyLookup& lookup = *m_propertyLookup;
    const auto id = std::uint32_t(entry->targetId);
    switch (entry->kind) {
    case sceneEvent:
        return {lookup.sceneName(id), lookup.spaceName(lookup.sceneSpaceId(id))};
    case tagEvent:
        return {lookup.tagName(id), lookup.tagSetName(lookup.tagSetId(id))};
    default:
        return {};
    }
}

EventDisplayDataCache::Target EventDisplayDataCache::target(std::uint32_t eventId) const
{
    const Entry* entry = find(eventId);
    if (!entry)
        return {};
    const ObjectPropertyLookup& lookup = *m_propertyLookup;
    const auto id = std::uint32_t(entry->targetId);
    switch (entry->kind) {
    case sceneEvent:
        return {entry->kind, entry->targetId, int(lookup.sceneSpaceId(id))};
    case tagEvent:
        return {entry->kind, entry->targetId, int(lookup.tagSetId(id))};
    default:
        return {entry->kind, entry->targetId, -1};
    }
}

} // namespace Touch
