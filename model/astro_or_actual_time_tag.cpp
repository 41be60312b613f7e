#include "model/astro_or_actual_time_tag.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    astroOrActualTimeTagRegistrar(AstroOrActualTimeTag::staticTypeCode(),
                                  &Archive::newInstance<AstroOrActualTimeTag, Archive::ObjectBase>);

} // namespace

void AstroOrActualTimeTag::setAstronomicalEvent(AstronomicalEvent event)
{
    m_event = event;
    m_hour = 0;
    m_minute = 0;
    m_offset = 0;
}

std::chrono::minutes AstroOrActualTimeTag::getAstroOffset() const
{
    return isAstronomical() ? std::chrono::minutes(m_offset) : std::chrono::minutes(0);
}

void AstroOrActualTimeTag::setAstroOffset(std::chrono::minutes offset)
{
    if (!isAstronomical() || offset > maxAstroOffset || offset < -maxAstroOffset)
        return;
    m_offset = static_cast<std::int16_t>(offset.count());
}

QTime AstroOrActualTimeTag::actualTime() const
{
    return isAstronomical() ? QTime() : QTime(m_hour, m_minute);
}

void AstroOrActualTimeTag::setActualTime(const QTime& time)
{
    if (!time.isValid())
        return;
    m_event = AstronomicalEvent::FixedTime;
    m_hour = static_cast<std::uint8_t>(time.hour());
    m_minute = static_cast<std::uint8_t>(time.minute());
    m_offset = 0;
}

void AstroOrActualTimeTag::streamIn(InStream& in)
{
    Tag::streamIn(in);
    quint8 event = 0, hour = 0, minute = 0;
    qint16 offset = 0;
    in >> event;
    if (!isAstronomical(static_cast<AstronomicalEvent>(event)))
        in >> hour >> minute;
    else
        in >> offset;
    Archive::StreamDetail::checkElement(in);
    m_event = static_cast<AstronomicalEvent>(event);
    m_hour = hour;
    m_minute = minute;
    m_offset = offset;
    readScheduledEvent(in);
}

void AstroOrActualTimeTag::streamOut(OutStream& out) const
{
    Tag::streamOut(out);
    out << static_cast<quint8>(m_event);
    if (!isAstronomical())
        out << static_cast<quint8>(m_hour) << static_cast<quint8>(m_minute);
    else
        out << static_cast<qint16>(m_offset);
    writeScheduledEvent(out);
}

AstroOrActualTimeTag* AstroOrActualTimeTag::clone() const
{
    auto* copy = new AstroOrActualTimeTag(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
