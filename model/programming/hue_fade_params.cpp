#include "model/programming/hue_fade_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    hueFadeRecordRegistrar(HueFadePresetType, &PresetParameterRecords::makeRecord<HueFadeParams>);

} // namespace

void HueFadeParams::read(InStream& in)
{
    readColour(in, firstColour, 0);
    readColour(in, secondColour, 1);
    in >> flag;
}

void HueFadeParams::write(OutStream& out) const
{
    out << firstColour << secondColour << quint8(flag);
}

bool HueFadeParams::operator==(const HueFadeParams& other) const
{
    return firstColour == other.firstColour && secondColour == other.secondColour &&
           flag == other.flag;
}

void HueFadeParams::merge(const HueFadeParams& other)
{
    mergeColour(firstColour, other.firstColour);
    mergeColour(secondColour, other.secondColour);
    mergeField(flag, other.flag, mixedFlag);
}

void HueFadeParams::apply(const HueFadeParams& merged)
{
    applyColour(firstColour, merged.firstColour);
    applyColour(secondColour, merged.secondColour);
    applyField(flag, merged.flag, mixedFlag);
}
