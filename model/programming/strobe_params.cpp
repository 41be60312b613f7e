#include "model/programming/strobe_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    strobeRecordRegistrar(StrobePresetType, &PresetParameterRecords::makeRecord<StrobeParams>);

} // namespace

void StrobeParams::read(InStream& in)
{
    readColour(in, colour, 0);
    in >> loopTime >> onTime >> flag;
}

void StrobeParams::write(OutStream& out) const
{
    out << colour << qint32(loopTime) << qint32(onTime) << quint8(flag);
}

bool StrobeParams::operator==(const StrobeParams& other) const
{
    return colour == other.colour && loopTime == other.loopTime && onTime == other.onTime &&
           flag == other.flag;
}

void StrobeParams::merge(const StrobeParams& other)
{
    mergeColour(colour, other.colour);
    mergeField(loopTime, other.loopTime, mixedTime);
    mergeField(onTime, other.onTime, mixedTime);
    mergeField(flag, other.flag, mixedFlag);
}

void StrobeParams::apply(const StrobeParams& merged)
{
    applyColour(colour, merged.colour);
    applyField(loopTime, merged.loopTime, mixedTime);
    applyField(onTime, merged.onTime, mixedTime);
    applyField(flag, merged.flag, mixedFlag);
}
