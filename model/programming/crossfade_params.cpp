#include "model/programming/crossfade_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    crossfadeRecordRegistrar(CrossfadePresetType,
                             &PresetParameterRecords::makeRecord<CrossfadeParams>);

} // namespace

void CrossfadeParams::read(InStream& in)
{
    readColour(in, startColour, 0);
    readColour(in, endColour, 1);
}

void CrossfadeParams::write(OutStream& out) const
{
    out << startColour << endColour;
}

bool CrossfadeParams::operator==(const CrossfadeParams& other) const
{
    return startColour == other.startColour && endColour == other.endColour;
}

void CrossfadeParams::merge(const CrossfadeParams& other)
{
    mergeColour(startColour, other.startColour);
    mergeColour(endColour, other.endColour);
}

void CrossfadeParams::apply(const CrossfadeParams& merged)
{
    applyColour(startColour, merged.startColour);
    applyColour(endColour, merged.endColour);
}
