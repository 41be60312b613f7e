#include "model/programming/perlin_noise_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    perlinNoiseParamsRegistrar(PerlinNoisePresetType,
                               &PresetParameterRecords::makeRecord<PerlinNoiseParams>);

constexpr std::uint8_t perlinNoiseMixedByte = 255;

} // namespace

void PerlinNoiseParams::read(InStream& in)
{
    Archive::readValue(in, gradient);
    period.read(in);
    in >> phaseShift;
    if (in.version < 356) {
        quint16 x = 0;
        quint16 y = 0;
        quint16 storedRate = 0;
        in >> x >> y >> depth >> storedRate;
        xScale = x;
        yScale = y;
        rate = storedRate;
    } else {
        in >> xScale >> yScale >> rate >> depth;
    }
    if (in.version < 379)
        value1 = 0;
    else
        in >> value1;
    in >> seed;
    if (in.version <= 83 && depth > 8)
        depth = 8;
}

void PerlinNoiseParams::write(OutStream& out) const
{
    Archive::writeValue(out, gradient);
    period.write(out);
    out << quint16(phaseShift);
    out << float(xScale);
    out << float(yScale);
    out << float(rate);
    out << quint16(depth);
    out << quint8(value1);
    out << quint16(seed);
}

bool PerlinNoiseParams::operator==(const PerlinNoiseParams& other) const
{
    return gradient == other.gradient && period == other.period && phaseShift == other.phaseShift &&
           xScale == other.xScale && yScale == other.yScale && rate == other.rate &&
           depth == other.depth && value1 == other.value1 && seed == other.seed;
}

void PerlinNoiseParams::merge(const PerlinNoiseParams& other)
{
    mergeGradient(gradient, other.gradient);
    period.mergeMixed(other.period);
    mergeField(phaseShift, other.phaseShift, mixed16);
    mergeField(xScale, other.xScale, mixedFloatInfinity);
    mergeField(yScale, other.yScale, mixedFloatInfinity);
    mergeField(rate, other.rate, mixedFloatInfinity);
    mergeField(depth, other.depth, mixed16);
    mergeField(value1, other.value1, perlinNoiseMixedByte);
    mergeField(seed, other.seed, mixed16);
}

void PerlinNoiseParams::apply(const PerlinNoiseParams& merged)
{
    applyGradient(gradient, merged.gradient);
    period.applyDefined(merged.period);
    applyField(phaseShift, merged.phaseShift, mixed16);
    applyField(xScale, merged.xScale, mixedFloatInfinity);
    applyField(yScale, merged.yScale, mixedFloatInfinity);
    applyField(rate, merged.rate, mixedFloatInfinity);
    applyField(depth, merged.depth, mixed16);
    applyField(value1, merged.value1, perlinNoiseMixedByte);
    applyField(seed, merged.seed, mixed16);
}
