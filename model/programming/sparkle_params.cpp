#include "model/programming/sparkle_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    sparkleRecordRegistrar(SparklePresetType, &PresetParameterRecords::makeRecord<SparkleParams>);

} // namespace

void SparkleParams::read(InStream& in)
{
    readColour(in, colour1, 0);
    readColour(in, colour0, 1);
    in >> time >> density;
}

void SparkleParams::write(OutStream& out) const
{
    out << colour1 << colour0 << qint32(time) << quint32(density);
}

bool SparkleParams::operator==(const SparkleParams& other) const
{
    return colour1 == other.colour1 && colour0 == other.colour0 && time == other.time &&
           density == other.density;
}

void SparkleParams::merge(const SparkleParams& other)
{
    mergeColour(colour1, other.colour1);
    mergeColour(colour0, other.colour0);
    mergeField(time, other.time, mixedTime);
    mergeField(density, other.density, mixed32);
}

void SparkleParams::apply(const SparkleParams& merged)
{
    applyColour(colour1, merged.colour1);
    applyColour(colour0, merged.colour0);
    applyField(time, merged.time, mixedTime);
    applyField(density, merged.density, mixed32);
}
