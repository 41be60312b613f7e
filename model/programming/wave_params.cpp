#include "model/programming/wave_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    waveRecordRegistrar(WavePresetType, &PresetParameterRecords::makeRecord<WaveParams>);

constexpr std::uint16_t waveFullDensity = 100;

} // namespace

void WaveParams::read(InStream& in)
{
    readColour(in, colour1, 0);
    readColour(in, colour0, 1);
    period.read(in);
    in >> value1 >> repeatCount;
    if (in.version < 353)
        value2 = 1;
    else
        in >> value2;
    in >> shape >> direction >> density >> value3 >> flag;
    if (density == 0)
        density = waveFullDensity;
}

void WaveParams::write(OutStream& out) const
{
    out << colour1 << colour0;
    period.write(out);
    out << quint16(value1) << quint16(repeatCount) << quint32(value2) << quint16(shape)
        << quint8(direction) << quint16(density) << quint16(value3) << quint8(flag);
}

bool WaveParams::operator==(const WaveParams& other) const
{
    return colour1 == other.colour1 && colour0 == other.colour0 && period == other.period &&
           value1 == other.value1 && repeatCount == other.repeatCount && value2 == other.value2 &&
           shape == other.shape && direction == other.direction && density == other.density &&
           value3 == other.value3 && flag == other.flag;
}

void WaveParams::merge(const WaveParams& other)
{
    mergeColour(colour1, other.colour1);
    mergeColour(colour0, other.colour0);
    period.mergeMixed(other.period);
    mergeField(value1, other.value1, mixed16);
    mergeField(repeatCount, other.repeatCount, mixed16);
    mergeField(value2, other.value2, mixed32);
    mergeField(shape, other.shape, mixedShape);
    mergeField(direction, other.direction, mixedMode);
    mergeField(density, other.density, mixed16);
    mergeField(value3, other.value3, mixed16);
    mergeField(flag, other.flag, mixedFlag);
}

void WaveParams::apply(const WaveParams& merged)
{
    applyColour(colour1, merged.colour1);
    applyColour(colour0, merged.colour0);
    period.applyDefined(merged.period);
    applyField(value1, merged.value1, mixed16);
    applyField(repeatCount, merged.repeatCount, mixed16);
    applyField(value2, merged.value2, mixed32);
    applyField(shape, merged.shape, mixedShape);
    applyField(direction, merged.direction, mixedMode);
    applyField(density, merged.density, mixed16);
    applyField(value3, merged.value3, mixed16);
    applyField(flag, merged.flag, mixedFlag);
}
