#include "model/programming/rainbow_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    rainbowRecordRegistrar(RainbowPresetType, &PresetParameterRecords::makeRecord<RainbowParams>);

constexpr std::uint32_t rainbowMixedLast = 0;

} // namespace

void RainbowParams::read(InStream& in)
{
    readColour(in, colour, 0);
    period.read(in);
    in >> value1 >> direction >> value2 >> value3 >> mode;
    if (in.version < 29)
        value4 = 65536;
    else
        in >> value4;
}

void RainbowParams::write(OutStream& out) const
{
    out << colour;
    period.write(out);
    out << quint32(value1) << quint8(direction) << quint16(value2) << quint16(value3)
        << quint8(mode) << quint32(value4);
}

bool RainbowParams::operator==(const RainbowParams& other) const
{
    return colour == other.colour && period == other.period && value1 == other.value1 &&
           direction == other.direction && value2 == other.value2 && value3 == other.value3 &&
           mode == other.mode && value4 == other.value4;
}

void RainbowParams::merge(const RainbowParams& other)
{
    mergeColour(colour, other.colour);
    period.mergeMixed(other.period);
    mergeField(value1, other.value1, mixed32);
    mergeField(direction, other.direction, mixedFlag);
    mergeField(value2, other.value2, mixed16);
    mergeField(value3, other.value3, mixed16);
    mergeField(mode, other.mode, mixedMode);
    mergeField(value4, other.value4, rainbowMixedLast);
}

void RainbowParams::apply(const RainbowParams& merged)
{
    applyColour(colour, merged.colour);
    period.applyDefined(merged.period);
    applyField(value1, merged.value1, mixed32);
    applyField(direction, merged.direction, mixedFlag);
    applyField(value2, merged.value2, mixed16);
    applyField(value3, merged.value3, mixed16);
    applyField(mode, merged.mode, mixedMode);
    applyField(value4, merged.value4, rainbowMixedLast);
}
