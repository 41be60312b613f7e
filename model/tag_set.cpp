#include "model/tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

const Archive::ModelFactoryRegistrar
    tagSetRegistrar(TagSet::staticTypeCode(), &Archive::newInstance<TagSet, Archive::ObjectBase>);

constexpr quint16 lastVersionWithFadeInSeconds = 433;
constexpr quint16 firstVersionWithTagSetColour = 361;
constexpr quint16 firstVersionWithDefaultTagVisible = 735;
constexpr std::size_t typeOfDayTagLimit = 7;
constexpr std::size_t tagSetTagLimit = 20;

} // namespace

std::uint32_t TagSet::storedWord(std::int64_t count)
{
    constexpr std::int64_t largest = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(count, 0, largest));
}

QString TagSet::typeName(Type type)
{
    const char* name = nullptr;
    switch (type) {
    case Type::Occupancy:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Occupancy");
        break;
    case Type::DayNight:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Day or night");
        break;
    case Type::TwentyFourHourRhythm:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "24-hour rhythm");
        break;
    case Type::TypeOfDay:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Type of day");
        break;
    case Type::OpeningTimes:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Opening times");
        break;
    case Type::Emergency:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Emergency");
        break;
    case Type::Season:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Season");
        break;
    case Type::Daylight:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Daylight");
        break;
    case Type::RotaryDial:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Rotary dial");
        break;
    case Type::OrlumeOutput:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Orlume Output");
        break;
    case Type::Custom:
        name = QT_TRANSLATE_NOOP("TagSet::Type", "Custom");
        break;
    case Type::HardwareInput:
    case Type::Plain:
        break;
    }
    return name ? QCoreApplication::translate("TagSet::Type", name) : QString();
}

std::size_t TagSet::tagLimitOf(Type type)
{
    return type == Type::TypeOfDay ? typeOfDayTagLimit : tagSetTagLimit;
}

void TagSet::setTimeout(std::chrono::seconds timeout)
{
    m_timeout = storedWord(timeout.count());
}

std::chrono::milliseconds TagSet::getFadeTime() const
{
    return std::chrono::milliseconds(static_cast<std::int64_t>(m_fadeTime) * 10);
}

void TagSet::setFadeTime(std::chrono::milliseconds fadeTime)
{
    m_fadeTime = storedWord(fadeTime.count() / 10);
}

// ---- Tag list -------------------------------------------------------------------------------

std::uint32_t TagSet::defaultTag() const
{
    return hasDefaultTag() && !m_tagIds.empty() ? m_tagIds.front() : noTag;
}

std::uint32_t TagSet::tagAt(std::uint32_t index) const
{
    return index < m_tagIds.size() ? m_tagIds[index] : noTag;
}

void TagSet::insertTag(std::uint32_t tagId, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) > m_tagIds.size())
        m_tagIds.push_back(tagId);
    else
        m_tagIds.insert(m_tagIds.begin() + index, tagId);
}

int TagSet::removeTag(std::uint32_t tagId)
{
    const auto it = std::find(m_tagIds.begin(), m_tagIds.end(), tagId);
    if (it == m_tagIds.end())
        return -1;
    const int position = static_cast<int>(it - m_tagIds.begin());
    m_tagIds.erase(it);
    return position;
}

std::pair<int, int> TagSet::moveTag(int from, int to)
{
    const int count = static_cast<int>(m_tagIds.size());
    if (from < 0 || from >= count || to < 0 || to > count)
        return {-1, -1};
    if (to == from || to == from + 1)
        return {from, from + 1};
    const int position = to < from ? to : to - 1;
    const std::uint32_t tagId = m_tagIds[from];
    m_tagIds.erase(m_tagIds.begin() + from);
    m_tagIds.insert(m_tagIds.begin() + position, tagId);
    return {position, position + 1};
}

// ---- Streams --------------------------------------------------------------------------------

void TagSet::streamIn(InStream& in)
{
    UserObjectId userId;
    Archive::readValue(in, userId);
    bool enabled = true, editableByControlPanel = true, editableByCalendar = true;
    bool defaultTagVisible = m_defaultTagVisibleOnSchedule;
    quint32 timeout = 0, fadeTime = 0, colour = m_colour;
    quint8 recallType = 0;
    in >> enabled >> timeout >> fadeTime >> recallType;
    if (in.version >= firstVersionWithTagSetColour)
        in >> colour;
    in >> editableByControlPanel >> editableByCalendar;
    Archive::StreamDetail::checkElement(in);
    std::vector<std::uint32_t> tagIds;
    Archive::readValue(in, tagIds);
    if (in.version >= firstVersionWithDefaultTagVisible)
        in >> defaultTagVisible;
    Archive::StreamDetail::checkElement(in);

    m_userObjectId = userId;
    m_enabled = enabled;
    m_timeout = timeout;
    m_fadeTime = in.version <= lastVersionWithFadeInSeconds
                     ? storedWord(static_cast<std::int64_t>(fadeTime) * 100)
                     : fadeTime;
    m_recallType = static_cast<SceneRecallType>(recallType);
    m_colour = colour;
    m_editableByControlPanel = editableByControlPanel;
    m_editableByCalendar = editableByCalendar;
    m_tagIds = std::move(tagIds);
    m_defaultTagVisibleOnSchedule = defaultTagVisible;
}

void TagSet::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    out << m_enabled << static_cast<quint32>(m_timeout) << static_cast<quint32>(m_fadeTime)
        << static_cast<quint8>(m_recallType) << static_cast<quint32>(m_colour)
        << m_editableByControlPanel << m_editableByCalendar;
    Archive::writeValue(out, m_tagIds);
    out << m_defaultTagVisibleOnSchedule;
}

TagSet* TagSet::clone() const
{
    auto* copy = new TagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
