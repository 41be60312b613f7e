#include "model/days_of_week_tag.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    daysOfWeekTagRegistrar(DaysOfWeekTag::staticTypeCode(),
                           &Archive::newInstance<DaysOfWeekTag, Archive::ObjectBase>);

} // namespace

void DaysOfWeekTag::setDay(std::uint8_t day, bool on)
{
    if (day < dayCount)
        m_days.set(day, on);
}

void DaysOfWeekTag::setDays(const std::uint8_t* days, std::size_t count, bool on)
{
    for (std::size_t i = 0; i < count; ++i)
        setDay(days[i], on);
}

bool DaysOfWeekTag::isDaySet(std::uint8_t day) const
{
    return day < dayCount && m_days.test(day);
}

std::uint8_t DaysOfWeekTag::firstDay() const
{
    for (std::uint8_t day = 0; day < dayCount; ++day) {
        if (m_days.test(day))
            return day;
    }
    return noDay;
}

std::uint8_t DaysOfWeekTag::nextDay(std::uint8_t day) const
{
    for (unsigned next = day + 1u; next < dayCount; ++next) {
        if (m_days.test(next))
            return static_cast<std::uint8_t>(next);
    }
    return noDay;
}

void DaysOfWeekTag::streamIn(InStream& in)
{
    Tag::streamIn(in);
    std::bitset<dayCount> days;
    Archive::readValue(in, days);
    Archive::StreamDetail::checkElement(in);
    m_days = days;
    readScheduledEvent(in);
}

void DaysOfWeekTag::streamOut(OutStream& out) const
{
    Tag::streamOut(out);
    Archive::writeValue(out, m_days);
    writeScheduledEvent(out);
}

DaysOfWeekTag* DaysOfWeekTag::clone() const
{
    auto* copy = new DaysOfWeekTag(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
