#include "model/param_range.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <cstdlib>

namespace {

const Archive::ModelFactoryRegistrar paramRangeRegistrar(ParamRange::staticTypeCode(),
                                                         &Archive::newInstance<ParamRange>);

} // namespace

ParamRange::ParamRange(std::uint16_t from, std::uint16_t to, const QString& name,
                       std::uint16_t flags)
    : from(from), to(to), name(name), flags(flags), mode(RangeMode::fromName(name))
{
}

std::uint32_t ParamRange::distanceTo(std::uint16_t value) const
{
    if (value < from)
        return from - value;
    if (value > to)
        return value - to;
    return 0;
}

std::uint32_t ParamRange::fractionOf(std::uint16_t value) const
{
    const bool inverted = isInverted();
    if (value < from)
        return inverted ? fullFraction : 0;
    if (value > to)
        return inverted ? 0 : fullFraction;
    if (from == to)
        return 0;
    const std::uint32_t v = inverted ? std::uint32_t(from) + to - value : value;
    return static_cast<std::uint32_t>((std::uint64_t(v - from) * fullFraction) / (to - from));
}

std::uint16_t ParamRange::valueOf(std::uint32_t fraction) const
{
    return valueOf(from, to, isInverted(), fraction);
}

std::uint16_t ParamRange::valueOf(std::uint16_t from, std::uint16_t to, bool inverted,
                                  std::uint32_t fraction)
{
    const std::uint32_t f = std::min(fraction, fullFraction);
    const std::uint32_t used = inverted ? fullFraction - f : f;
    const std::int64_t span = std::int64_t(to) - std::int64_t(from);
    return static_cast<std::uint16_t>(from + ((std::int64_t(used) * span + 0x8000) >> 16));
}

std::uint8_t ParamRange::levelOf(std::uint32_t fraction) const
{
    if (from == to)
        return 0;
    const std::int64_t value = valueOf(fraction);
    const std::int64_t start = isInverted() ? to : from;
    const std::int64_t level = std::llabs(value - start) * 255 / (std::int64_t(to) - from);
    return static_cast<std::uint8_t>(level);
}

QString ParamRange::displayName() const
{
    return hasFlag(NameMarker) ? name.left(name.size() - 1) : name;
}

void ParamRange::write(OutStream& out) const
{
    out << static_cast<quint16>(from) << static_cast<quint16>(to) << name
        << static_cast<quint16>(flags);
    Archive::writeValue(out, mode);
}

void ParamRange::read(InStream& in)
{
    quint16 first = 0, last = 0, bits = 0;
    in >> first >> last >> name >> bits;
    from = first;
    to = last;
    flags = bits;
    Archive::readValue(in, mode);
}

bool ParamRange::operator==(const ParamRange& other) const
{
    return from == other.from && to == other.to && name == other.name && flags == other.flags &&
           mode == other.mode;
}
