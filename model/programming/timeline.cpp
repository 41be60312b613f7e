#include "model/programming/timeline.h"

#include "model/programming/text_params.h"
#include "model/programming/timeline_el_type.h"

#include "protocols/dali_fade_times.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    timelineRegistrar(Timeline::staticTypeCode(),
                      &Archive::newInstance<Timeline, Archive::ObjectBase>);

// Archive versions at which the stored form changed.
constexpr quint16 firstVersionWithScopeWord = 11;
constexpr quint16 firstVersionWithDroppedRowMap = 27;
constexpr quint16 firstVersionWithoutRowMap = 39;
constexpr quint16 firstVersionWithWaypoints = 120;
constexpr quint16 firstVersionWithUserObjectId = 300;
constexpr quint16 firstVersionWithLoopRegion = 538;
constexpr quint16 firstVersionWithOldElementNames = 607;
constexpr quint16 firstVersionWithTimelineLook = 688;

// The scene category of preset types, and the kind byte of a scene target key.
constexpr int sceneCategory = 2;
constexpr std::uint8_t sceneTargetKind = 5;

// The dropped map of archives 27 to 38 (and before): uint16 key -> uint32 value.
void skipOldRowMap(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint16 key = 0;
        quint32 value = 0;
        in >> key >> value;
        Archive::StreamDetail::checkElement(in);
    }
    in.readClosingTag(Archive::Codes::Map);
}

} // namespace

Timeline::Timeline()
{
    m_look.fadeTime = 0;
    m_freeTextSlots.set();
}

void Timeline::setOptionBit(std::uint32_t bit, bool on)
{
    if (on)
        m_options.flags |= bit;
    else
        m_options.flags &= ~bit;
}

bool Timeline::endTimeMarksSet() const
{
    return (m_options.flags & TimelineOptions::endTimeMarksBit) != 0;
}

bool Timeline::lookHasContent() const
{
    return !m_look.lkels.empty() || !m_look.fragments.empty() || !m_look.daliEls.empty();
}

void Timeline::setLength(std::int32_t ms)
{
    m_properties.length = std::clamp(roundDownToTimeGrid(ms), minimumLength, maximumTime);
}

std::int32_t Timeline::getEndTime(std::int32_t whenEmpty) const
{
    return m_sequence.empty() ? whenEmpty : m_sequence.rbegin()->first;
}

std::int32_t Timeline::getTimecodeFrameRate() const
{
    if (m_options.timecodeSource < 100 || m_options.timecodeSource > 111)
        return 0;
    switch (m_properties.timecodeFormat) {
    case 0:
        return 24;
    case 1:
        return 25;
    default:
        return 30;
    }
}

std::int32_t Timeline::getFadeTime() const
{
    return m_look.getFadeTime() * 10;
}

void Timeline::setFadeTime(std::int32_t& ms, Operations& ops)
{
    if (ms > maximumTime)
        ms = 0;
    const std::int32_t hundredths = ms / 10;
    if (hundredths == m_look.getFadeTime())
        return;
    m_look.setFadeTime(hundredths);
    m_look.normalise();
    const auto daliCode = std::uint8_t(daliFadeTimeCode(hundredths));
    for (auto& entry : m_look.daliEls)
        entry.second.setFadeTimeCode(daliCode);
    if (lookHasContent())
        ops.addTimePoint(0);
}

std::uint32_t Timeline::addRow()
{
    const std::uint32_t id = m_rows.empty() ? 0 : m_rows.back() + 1;
    if (id >= rowLimit)
        return noId;
    m_rows.push_back(id);
    return id;
}

void Timeline::insertRowBeforeLast(std::uint32_t id)
{
    m_rows.insert(m_rows.empty() ? m_rows.end() : m_rows.end() - 1, id);
}

void Timeline::removeRow(std::uint32_t id)
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), id);
    if (it != m_rows.end())
        m_rows.erase(it);
}

bool Timeline::isLastRow(std::uint32_t id) const
{
    return !m_rows.empty() && m_rows.back() == id;
}

std::uint32_t Timeline::getLastRow() const
{
    return m_rows.empty() ? noId : m_rows.back();
}

QString Timeline::getElementName(std::uint32_t id) const
{
    const auto it = m_elementNames.find(id);
    return it == m_elementNames.end() ? QString() : it->second;
}

void Timeline::setElementName(std::uint32_t id, const QString& name)
{
    m_elementNames[id] = name;
}

void Timeline::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << quint32(m_scopeWord);
    Archive::writeValue(out, m_properties);
    Archive::writeValue(out, m_options);
    out << m_flag;
    Archive::writeValue(out, m_look);
    out << quint32(m_elements.count());
    m_elements.forEach(
        [&out](const TimelineFragment& element) { Archive::writeValue(out, element); });
    writeElementNames(out);
    out << quint32(m_flags.size());
    for (const TimeMarker& flag : m_flags.get<TimeMarkerIndex::ByTime>())
        out << qint32(flag.time) << quint32(flag.id);
    out << quint32(m_flagNames.size());
    for (const auto& name : m_flagNames)
        out << quint32(name.first) << name.second;
    out << quint32(m_waypoints.size());
    for (const TimeMarker& waypoint : m_waypoints.get<TimeMarkerIndex::ByTime>())
        out << qint32(waypoint.time) << quint32(waypoint.id);
    Archive::writeValue(out, m_sections);
    Archive::writeValue(out, m_loopRegion);
    Archive::writeValue(out, m_rows);
}

// Names are keyed by the element's position in the stream, which is the id every reader gives
// it, so that names stay on their elements when the ids have gaps.
void Timeline::writeElementNames(OutStream& out) const
{
    std::map<std::uint32_t, QString> byPosition;
    std::uint32_t position = 0;
    m_elements.forEach([&](const TimelineFragment& element) {
        const auto it = m_elementNames.find(element.getId());
        if (it != m_elementNames.end())
            byPosition.emplace(position, it->second);
        ++position;
    });
    Archive::writeValue(out, byPosition);
}

void Timeline::streamIn(InStream& in)
{
    const Archive::ObjectId ownId = id;
    *this = Timeline();
    id = ownId;
    const quint16 v = in.version;
    if (v < firstVersionWithUserObjectId) {
        QString name;
        quint16 number = 0;
        in >> name >> number;
        Archive::StreamDetail::checkElement(in);
        m_userId = UserObjectId(number, name);
    } else {
        Archive::readValue(in, m_userId);
    }
    if (v >= firstVersionWithScopeWord)
        in >> m_scopeWord;
    Archive::readValue(in, m_properties);
    Archive::readValue(in, m_options);
    in >> m_flag;
    Archive::StreamDetail::checkElement(in);
    if (v >= firstVersionWithTimelineLook)
        Archive::readValue(in, m_look);
    readElements(in);
    if (v < firstVersionWithTimelineLook) {
        if (m_elements.count() == 1)
            m_elements.forEach([this](const TimelineFragment& element) {
                m_look.setFadeTime(element.fadeIn / 10);
            });
        if (v >= firstVersionWithOldElementNames)
            Archive::readValue(in, m_elementNames);
    } else {
        Archive::readValue(in, m_elementNames);
    }
    readMarkers(in, m_flags);
    const quint32 nameCount = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < nameCount; ++i) {
        quint32 flagId = 0;
        QString name;
        in >> flagId >> name;
        Archive::StreamDetail::checkElement(in);
        if (!name.isEmpty())
            m_flagNames.emplace(flagId, name);
    }
    if (v >= firstVersionWithWaypoints) {
        readMarkers(in, m_waypoints);
        readWaypointSections(in, m_sections);
        for (auto& section : m_sections) {
            if (section.second.start != WaypointSection::unset)
                section.second.start = roundDownToTimeGrid(section.second.start);
            if (section.second.end != WaypointSection::unset)
                section.second.end = roundDownToTimeGrid(section.second.end);
        }
        if (v >= firstVersionWithLoopRegion) {
            Archive::readValue(in, m_loopRegion);
            if (m_loopRegion.start != AbLoopRegion::unset)
                m_loopRegion.start = roundDownToTimeGrid(m_loopRegion.start);
            if (m_loopRegion.end != AbLoopRegion::unset)
                m_loopRegion.end = roundDownToTimeGrid(m_loopRegion.end);
        }
    }
    readRows(in);
}

void Timeline::readElements(InStream& in)
{
    m_freeTextSlots.set();
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        auto element = std::make_unique<TimelineFragment>();
        Archive::readValue(in, *element);
        Archive::StreamDetail::checkElement(in);
        const TextParams* text = element->element.type() == TextPresetType
                                     ? element->element.value.recordAs<TextParams>()
                                     : nullptr;
        const std::uint32_t elementId =
            m_elements.insert(element, sortvector<TimelineFragment>::npos);
        if (elementId == sortvector<TimelineFragment>::npos || text == nullptr)
            continue;
        // A slot outside the range or owned already stays with its first owner.
        if (text->textSlot < textSlotCount && m_freeTextSlots.test(text->textSlot)) {
            m_textSlots[text->textSlot] = elementId;
            m_freeTextSlots.reset(text->textSlot);
        }
    }
}

// Times off the grid are rounded down; a pair whose time or id is present already is dropped.
void Timeline::readMarkers(InStream& in, TimeMarkers& markers)
{
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        qint32 time = 0;
        quint32 markerId = 0;
        in >> time >> markerId;
        Archive::StreamDetail::checkElement(in);
        markers.insert(TimeMarker{roundDownToTimeGrid(time), markerId});
    }
}

void Timeline::readRows(InStream& in)
{
    const quint16 v = in.version;
    if (v >= firstVersionWithoutRowMap) {
        Archive::readValue(in, m_rows);
    } else if (v >= firstVersionWithDroppedRowMap) {
        skipOldRowMap(in);
        Archive::readValue(in, m_rows);
    } else {
        skipOldRowMap(in);
        std::set<std::uint32_t> sceneRows;
        m_elements.forEach([&sceneRows](const TimelineFragment& element) {
            const TimelineEl& el = element.element;
            if (presetParameterCategory(std::uint32_t(el.type())) == sceneCategory &&
                !el.linkedRows.empty() && el.linkedRows.begin()->kind() == sceneTargetKind)
                sceneRows.insert(el.linkedRows.begin()->id());
        });
        m_rows.assign(sceneRows.begin(), sceneRows.end());
        addRow();
    }
    if (m_rows.empty())
        addRow();
}
