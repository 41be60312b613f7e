#include "scheduling/gradient.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"

#include <QtGlobal>

namespace {

bool gradientPositionsEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return a == b;
    return qFuzzyCompare(a, b);
}

quint32 gradientArgb(const RGBData& colour)
{
    return quint32(colour.level) << 24 | quint32(colour.red) << 16 | quint32(colour.green) << 8 |
           colour.blue;
}

RGBData gradientColour(quint32 argb)
{
    return RGBData(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                   static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24), 0x80,
                   0x1F);
}

} // namespace

const std::shared_ptr<Gradient::Data>& Gradient::emptyData()
{
    static const std::shared_ptr<Data> data = std::make_shared<Data>();
    return data;
}

Gradient::Gradient() : m_data(emptyData()) {}

bool Gradient::isNull() const
{
    return m_data == emptyData();
}

void Gradient::detach()
{
    if (m_data.use_count() > 1 || m_data == emptyData())
        m_data = std::make_shared<Data>(*m_data);
}

void Gradient::setName(const QString& name)
{
    detach();
    m_data->name = name;
}

void Gradient::setStops(const Stops& stops)
{
    detach();
    m_data->stops = stops;
}

bool Gradient::stopsEqual(const Gradient& other) const
{
    if (stops().size() != other.stops().size())
        return false;
    auto a = stops().begin();
    for (auto b = other.stops().begin(); b != other.stops().end(); ++a, ++b)
        if (!gradientPositionsEqual(a->first, b->first) || a->second != b->second)
            return false;
    return true;
}

bool Gradient::operator==(const Gradient& other) const
{
    return m_data == other.m_data || (name() == other.name() && stopsEqual(other));
}

void Gradient::write(OutStream& out) const
{
    out << name() << static_cast<quint32>(stops().size());
    for (const auto& stop : stops())
        out << stop.first << gradientArgb(stop.second);
}

void Gradient::read(InStream& in)
{
    QString storedName;
    quint32 count = 0;
    in >> storedName >> count;
    in.throwIfFailed();
    if (!storedName.isNull())
        setName(storedName);
    Stops read;
    for (quint32 i = 0; i < count; ++i) {
        double position = 0;
        quint32 argb = 0;
        in >> position >> argb;
        in.throwIfFailed();
        read.emplace(position, gradientColour(argb));
    }
    if (count > 0)
        setStops(read);
}
