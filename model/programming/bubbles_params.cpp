#include "model/programming/bubbles_params.h"

#include "model/programming/timeline_el_type.h"

#include <cmath>

namespace {

const PresetParameterRecords::Registrar
    bubblesRecordRegistrar(BubblesPresetType, &PresetParameterRecords::makeRecord<BubblesParams>);

} // namespace

std::uint32_t oldSpawnWord(float real)
{
    const float quotient = 3525.0f / real;
    if (!std::isfinite(quotient) || quotient < 0.0f || quotient >= 4294967296.0f)
        return 0;
    return std::uint32_t(quotient);
}

void BubblesParams::read(InStream& in)
{
    readColour(in, colour, 0);
    period.read(in);
    in >> value1 >> real1 >> real2;
    if (in.version <= 88)
        word = oldSpawnWord(real2);
    else
        in >> word;
    in >> flag >> value2;
}

void BubblesParams::write(OutStream& out) const
{
    out << colour;
    period.write(out);
    out << quint16(value1) << real1 << real2 << quint32(word) << quint8(flag) << quint16(value2);
}

bool BubblesParams::operator==(const BubblesParams& other) const
{
    return colour == other.colour && period == other.period && value1 == other.value1 &&
           real1 == other.real1 && real2 == other.real2 && word == other.word &&
           flag == other.flag && value2 == other.value2;
}

void BubblesParams::merge(const BubblesParams& other)
{
    mergeColour(colour, other.colour);
    period.mergeMixed(other.period);
    mergeField(value1, other.value1, mixed16);
    mergeField(real1, other.real1, mixedFloatMax);
    mergeField(real2, other.real2, mixedFloatMax);
    mergeField(word, other.word, mixed32);
    mergeField(flag, other.flag, mixedFlag);
    mergeField(value2, other.value2, mixed16);
}

void BubblesParams::apply(const BubblesParams& merged)
{
    applyColour(colour, merged.colour);
    period.applyDefined(merged.period);
    applyField(value1, merged.value1, mixed16);
    applyField(real1, merged.real1, mixedFloatMax);
    applyField(real2, merged.real2, mixedFloatMax);
    applyField(word, merged.word, mixed32);
    applyField(flag, merged.flag, mixedFlag);
    applyField(value2, merged.value2, mixed16);
}
