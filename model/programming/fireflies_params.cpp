#include "model/programming/fireflies_params.h"

#include "model/programming/bubbles_params.h"
#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    firefliesRecordRegistrar(FirefliesPresetType,
                             &PresetParameterRecords::makeRecord<FirefliesParams>);
const PresetParameterRecords::Registrar
    nebulaRecordRegistrar(NebulaPresetType, &PresetParameterRecords::makeRecord<FirefliesParams>);

} // namespace

void FirefliesParams::read(InStream& in)
{
    readColour(in, firstColour, 1);
    readColour(in, secondColour, 2);
    readColour(in, thirdColour, 0);
    period.read(in);
    in >> density >> real1 >> real2;
    if (in.version <= 88)
        word = oldSpawnWord(real2);
    else
        in >> word;
    in >> flag >> value1;
}

void FirefliesParams::write(OutStream& out) const
{
    out << firstColour << secondColour << thirdColour;
    period.write(out);
    out << quint16(density) << real1 << real2 << quint32(word) << quint8(flag) << quint16(value1);
}

bool FirefliesParams::operator==(const FirefliesParams& other) const
{
    return firstColour == other.firstColour && secondColour == other.secondColour &&
           thirdColour == other.thirdColour && period == other.period && density == other.density &&
           real1 == other.real1 && real2 == other.real2 && word == other.word &&
           flag == other.flag && value1 == other.value1;
}

void FirefliesParams::merge(const FirefliesParams& other)
{
    mergeColour(firstColour, other.firstColour);
    mergeColour(secondColour, other.secondColour);
    mergeColour(thirdColour, other.thirdColour);
    period.mergeMixed(other.period);
    mergeField(density, other.density, mixed16);
    mergeField(real1, other.real1, mixedFloatMax);
    mergeField(real2, other.real2, mixedFloatMax);
    mergeField(word, other.word, mixed32);
    mergeField(flag, other.flag, mixedFlag);
    mergeField(value1, other.value1, mixed16);
}

void FirefliesParams::apply(const FirefliesParams& merged)
{
    applyColour(firstColour, merged.firstColour);
    applyColour(secondColour, merged.secondColour);
    applyColour(thirdColour, merged.thirdColour);
    period.applyDefined(merged.period);
    applyField(density, merged.density, mixed16);
    applyField(real1, merged.real1, mixedFloatMax);
    applyField(real2, merged.real2, mixedFloatMax);
    applyField(word, merged.word, mixed32);
    applyField(flag, merged.flag, mixedFlag);
    applyField(value1, merged.value1, mixed16);
}
