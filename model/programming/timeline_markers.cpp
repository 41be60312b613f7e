// Flags, waypoint sections and the loop region of a timeline, each kept in the time index.
#include "model/programming/timeline.h"

#include "model/programming/timeline_checks.h"

#include <iterator>

namespace {

constexpr std::uint16_t sectionStartIndex = 0;
constexpr std::uint16_t sectionEndIndex = 0xFFFF;

std::uint32_t waypointCode(std::uint16_t section, std::uint16_t index)
{
    return (std::uint32_t(section) << 16) + index;
}

} // namespace

void Timeline::setMarkerOnPoint(std::int32_t time, std::uint32_t SequencePoint::*field,
                                std::uint32_t value, Operations& ops)
{
    TIMELINE_TRAP(time % 10, "time % 10");
    pointAt(time).*field = value;
    ops.addTimePoint(std::uint32_t(time));
}

void Timeline::clearMarkerOnPoint(std::int32_t time, std::uint32_t SequencePoint::*field,
                                  Operations& ops)
{
    const auto it = m_sequence.find(time);
    if (it != m_sequence.end()) {
        it->second.*field = SequencePoint::noMarker;
        erasePointIfEmpty(time);
    }
    ops.addTimePoint(std::uint32_t(time));
}

std::uint32_t Timeline::addFlag(std::int32_t time, std::uint32_t id, Operations& ops)
{
    time = roundDownToTimeGrid(time);
    auto& byTime = m_flags.get<TimeMarkerIndex::ByTime>();
    if (byTime.count(time) != 0 || time > getLength())
        return noId;
    if (id == noId) {
        const auto& byId = m_flags.get<TimeMarkerIndex::ById>();
        id = byId.empty() ? 0 : byId.rbegin()->id + 1;
    }
    if (!m_flags.insert(TimeMarker{time, id}).second)
        return noId;
    setMarkerOnPoint(time, &SequencePoint::flag, id, ops);
    return id;
}

bool Timeline::removeFlag(std::uint32_t id, Operations& ops)
{
    auto& byId = m_flags.get<TimeMarkerIndex::ById>();
    const auto it = byId.find(id);
    if (it == byId.end())
        return false;
    clearMarkerOnPoint(it->time, &SequencePoint::flag, ops);
    byId.erase(it);
    m_flagNames.erase(id);
    return true;
}

bool Timeline::moveFlag(std::uint32_t id, std::int32_t time, Operations& ops)
{
    auto& byId = m_flags.get<TimeMarkerIndex::ById>();
    const auto it = byId.find(id);
    if (it == byId.end())
        return false;
    time = roundDownToTimeGrid(time);
    if (m_flags.get<TimeMarkerIndex::ByTime>().count(time) != 0)
        return false;
    clearMarkerOnPoint(it->time, &SequencePoint::flag, ops);
    byId.modify(it, [time](TimeMarker& marker) { marker.time = time; });
    setMarkerOnPoint(time, &SequencePoint::flag, id, ops);
    return true;
}

std::uint32_t Timeline::getFlagAt(std::int32_t time) const
{
    const auto& byTime = m_flags.get<TimeMarkerIndex::ByTime>();
    const auto it = byTime.find(time);
    return it == byTime.end() ? noId : it->id;
}

std::int32_t Timeline::getFlagTime(std::uint32_t id) const
{
    const auto& byId = m_flags.get<TimeMarkerIndex::ById>();
    const auto it = byId.find(id);
    return it == byId.end() ? noTime : it->time;
}

QString Timeline::getFlagName(std::uint32_t id) const
{
    const auto it = m_flagNames.find(id);
    return it == m_flagNames.end() ? QString() : it->second;
}

void Timeline::setFlagName(std::uint32_t id, const QString& name)
{
    if (name.isEmpty())
        m_flagNames.erase(id);
    else
        m_flagNames[id] = name;
}

std::uint16_t Timeline::addWaypointSection(std::int32_t start, std::int32_t end, std::uint16_t id,
                                           Operations& ops)
{
    if (id == noSection)
        id = m_sections.empty() ? 0 : std::uint16_t(m_sections.rbegin()->first + 1);
    m_sections.emplace(id, WaypointSection(start, end));
    const std::uint32_t startCode = waypointCode(id, sectionStartIndex);
    const std::uint32_t endCode = waypointCode(id, sectionEndIndex);
    if (m_waypoints.insert(TimeMarker{start, startCode}).second)
        setMarkerOnPoint(start, &SequencePoint::waypoint, startCode, ops);
    if (m_waypoints.insert(TimeMarker{end, endCode}).second)
        setMarkerOnPoint(end, &SequencePoint::waypoint, endCode, ops);
    return id;
}

bool Timeline::removeWaypointSection(std::uint16_t id,
                                     std::map<std::uint32_t, std::int32_t>& removed,
                                     Operations& ops)
{
    const auto section = m_sections.find(id);
    if (section == m_sections.end())
        return false;
    std::vector<std::uint32_t> codes;
    for (const auto& entry : section->second.entries)
        codes.push_back(waypointCode(id, entry.first));
    codes.push_back(waypointCode(id, sectionStartIndex));
    codes.push_back(waypointCode(id, sectionEndIndex));
    auto& byId = m_waypoints.get<TimeMarkerIndex::ById>();
    for (std::uint32_t code : codes) {
        const auto it = byId.find(code);
        if (it == byId.end())
            continue;
        removed[code] = it->time;
        clearMarkerOnPoint(it->time, &SequencePoint::waypoint, ops);
        byId.erase(it);
    }
    m_sections.erase(section);
    return true;
}

void Timeline::restoreWaypointSection(std::uint16_t id, const WaypointSection& section,
                                      const std::map<std::uint32_t, std::int32_t>& waypoints,
                                      Operations& ops)
{
    m_sections.emplace(id, section);
    for (const auto& waypoint : waypoints) {
        if (m_waypoints.insert(TimeMarker{waypoint.second, waypoint.first}).second)
            setMarkerOnPoint(waypoint.second, &SequencePoint::waypoint, waypoint.first, ops);
    }
}

std::uint32_t Timeline::addWaypoint(std::uint8_t byteValue, std::int16_t value, std::int32_t time,
                                    std::uint16_t sectionId, std::uint16_t index, Operations& ops)
{
    const auto section = m_sections.find(sectionId);
    if (section == m_sections.end())
        return noId;
    auto& entries = section->second.entries;
    if (index == noSection)
        index = entries.empty() ? 1 : std::uint16_t(entries.rbegin()->first + 1);
    time = roundDownToTimeGrid(time);
    const std::uint32_t code = waypointCode(sectionId, index);
    // A waypoint never shares its time or its code.
    if (m_waypoints.get<TimeMarkerIndex::ByTime>().count(time) != 0 ||
        m_waypoints.get<TimeMarkerIndex::ById>().count(code) != 0)
        return noId;
    WaypointEntry entry;
    entry.byteValue = byteValue;
    entry.value = value;
    entries.emplace(index, entry);
    m_waypoints.insert(TimeMarker{time, code});
    setMarkerOnPoint(time, &SequencePoint::waypoint, code, ops);
    return code;
}

bool Timeline::removeWaypoint(std::uint32_t code, Operations& ops)
{
    auto& byId = m_waypoints.get<TimeMarkerIndex::ById>();
    const auto it = byId.find(code);
    if (it == byId.end())
        return false;
    clearMarkerOnPoint(it->time, &SequencePoint::waypoint, ops);
    byId.erase(it);
    const auto section = m_sections.find(std::uint16_t(code >> 16));
    if (section != m_sections.end())
        section->second.entries.erase(std::uint16_t(code & 0xFFFF));
    return true;
}

bool Timeline::moveWaypoint(std::uint32_t code, std::int32_t time, Operations& ops)
{
    auto& byId = m_waypoints.get<TimeMarkerIndex::ById>();
    const auto it = byId.find(code);
    if (it == byId.end())
        return false;
    time = roundDownToTimeGrid(time);
    if (m_waypoints.get<TimeMarkerIndex::ByTime>().count(time) != 0)
        return false;
    clearMarkerOnPoint(it->time, &SequencePoint::waypoint, ops);
    byId.modify(it, [time](TimeMarker& marker) { marker.time = time; });
    setMarkerOnPoint(time, &SequencePoint::waypoint, code, ops);
    const auto section = m_sections.find(std::uint16_t(code >> 16));
    if (section != m_sections.end()) {
        if ((code & 0xFFFF) == sectionStartIndex)
            section->second.start = time;
        else if ((code & 0xFFFF) == sectionEndIndex)
            section->second.end = time;
    }
    return true;
}

std::uint32_t Timeline::getWaypointAt(std::int32_t time) const
{
    const auto& byTime = m_waypoints.get<TimeMarkerIndex::ByTime>();
    const auto it = byTime.find(time);
    return it == byTime.end() ? noId : it->id;
}

std::int32_t Timeline::getWaypointTime(std::uint32_t code) const
{
    const auto& byId = m_waypoints.get<TimeMarkerIndex::ById>();
    const auto it = byId.find(code);
    return it == byId.end() ? noTime : it->time;
}

bool Timeline::getWaypointSection(std::uint16_t id, WaypointSection& out) const
{
    const auto it = m_sections.find(id);
    if (it == m_sections.end())
        return false;
    out = it->second;
    return true;
}

std::uint8_t Timeline::getWaypointByteValue(std::uint32_t code) const
{
    const auto section = m_sections.find(std::uint16_t(code >> 16));
    if (section == m_sections.end())
        return 255;
    const auto entry = section->second.entries.find(std::uint16_t(code & 0xFFFF));
    return entry == section->second.entries.end() ? 255 : entry->second.byteValue;
}

void Timeline::setWaypointByteValue(std::uint32_t code, std::uint8_t byteValue)
{
    const auto section = m_sections.find(std::uint16_t(code >> 16));
    if (section == m_sections.end())
        return;
    const auto entry = section->second.entries.find(std::uint16_t(code & 0xFFFF));
    if (entry != section->second.entries.end())
        entry->second.byteValue = byteValue;
}

std::int16_t Timeline::getWaypointValue(std::uint32_t code) const
{
    const auto section = m_sections.find(std::uint16_t(code >> 16));
    if (section == m_sections.end())
        return 0x7FFF;
    const auto entry = section->second.entries.find(std::uint16_t(code & 0xFFFF));
    return entry == section->second.entries.end() ? std::int16_t(0x7FFF) : entry->second.value;
}

void Timeline::setWaypointValue(std::uint32_t code, std::int16_t value)
{
    const auto section = m_sections.find(std::uint16_t(code >> 16));
    if (section == m_sections.end())
        return;
    const auto entry = section->second.entries.find(std::uint16_t(code & 0xFFFF));
    if (entry != section->second.entries.end())
        entry->second.value = value;
}

std::uint16_t Timeline::findSectionAt(std::int32_t time) const
{
    for (const auto& section : m_sections) {
        if (section.second.start < time && time < section.second.end)
            return section.first;
    }
    return noSection;
}

bool Timeline::findWaypointWithValues(std::uint8_t byteValue, std::int16_t value) const
{
    for (const auto& section : m_sections) {
        for (const auto& entry : section.second.entries) {
            if (entry.second.byteValue == byteValue && entry.second.value == value)
                return true;
        }
    }
    return false;
}

bool Timeline::overlapsSection(std::int32_t from, std::int32_t to) const
{
    const auto& byTime = m_waypoints.get<TimeMarkerIndex::ByTime>();
    const auto it = byTime.lower_bound(from);
    if (it == byTime.end())
        return false;
    if ((it->id & 0xFFFF) != sectionStartIndex)
        return true;
    return it->time <= to;
}

bool Timeline::getWaypointBounds(std::uint32_t code, std::int32_t& low, std::int32_t& high) const
{
    const auto& byId = m_waypoints.get<TimeMarkerIndex::ById>();
    const auto found = byId.find(code);
    if (found == byId.end())
        return false;
    const std::uint16_t index = std::uint16_t(code & 0xFFFF);
    if (index == sectionStartIndex || index == sectionEndIndex) {
        const auto& byTime = m_waypoints.get<TimeMarkerIndex::ByTime>();
        const auto it = m_waypoints.project<TimeMarkerIndex::ByTime>(found);
        low = it == byTime.begin() ? 0 : std::prev(it)->time + 10;
        const auto next = std::next(it);
        high = next == byTime.end() ? getLength() : next->time - 10;
        return true;
    }
    const auto section = m_sections.find(std::uint16_t(code >> 16));
    if (section == m_sections.end())
        return false;
    low = section->second.start + 10;
    high = section->second.end - 10;
    return true;
}

void Timeline::getFreeRange(std::int32_t time, std::int32_t& low, std::int32_t& high) const
{
    const auto& byTime = m_waypoints.get<TimeMarkerIndex::ByTime>();
    const auto after = byTime.upper_bound(time);
    low = after == byTime.begin() ? 0 : std::prev(after)->time + 10;
    high = after == byTime.end() ? getLength() : after->time - 10;
}

void Timeline::setWaypoints(const TimeMarkers& waypoints,
                            const std::map<std::uint16_t, WaypointSection>& sections,
                            Operations& ops)
{
    for (const TimeMarker& waypoint : m_waypoints.get<TimeMarkerIndex::ByTime>())
        clearMarkerOnPoint(waypoint.time, &SequencePoint::waypoint, ops);
    m_waypoints = waypoints;
    m_sections = sections;
    for (const TimeMarker& waypoint : m_waypoints.get<TimeMarkerIndex::ByTime>())
        setMarkerOnPoint(waypoint.time, &SequencePoint::waypoint, waypoint.id, ops);
}

void Timeline::setLoopRegion(AbLoopRegion region, Operations& ops)
{
    const AbLoopRegion old = m_loopRegion;
    m_loopRegion = region;
    if (old.end != AbLoopRegion::unset && old.end != region.end) {
        const std::int32_t time = roundDownToTimeGrid(old.end);
        const auto it = m_sequence.find(time);
        if (it != m_sequence.end()) {
            it->second.loopBack = SequencePoint::noLoopBack;
            erasePointIfEmpty(time);
        }
        ops.addTimePoint(std::uint32_t(time));
    }
    if (region.isSet()) {
        const std::int32_t time = roundDownToTimeGrid(region.end);
        pointAt(time).loopBack = roundDownToTimeGrid(region.start);
        ops.addTimePoint(std::uint32_t(time));
    }
}
