#include "model/programming/custom_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    customRecordRegistrar(CustomPresetType, &PresetParameterRecords::makeRecord<CustomParams>);

} // namespace

void CustomParams::read(InStream& in)
{
    in >> mapKey;
    period.read(in);
    Archive::readValue(in, parameters);
}

void CustomParams::write(OutStream& out) const
{
    out << quint32(mapKey);
    period.write(out);
    Archive::writeValue(out, parameters);
}

bool CustomParams::operator==(const CustomParams& other) const
{
    return mapKey == other.mapKey && period == other.period && parameters == other.parameters;
}

bool CustomParams::frameArrayDiffers(const PresetParameterRecord& other) const
{
    const auto& record = static_cast<const CustomParams&>(other);
    return !(period == record.period) || parameters != record.parameters;
}

void CustomParams::merge(const CustomParams& other)
{
    period.mergeMixed(other.period);
    mergeField(mapKey, other.mapKey, mixed32);
    if (mapKey != mixed32)
        markDifferences(parameters, other.parameters);
    else
        parameters.values.clear();
}

void CustomParams::apply(const CustomParams& merged)
{
    period.applyDefined(merged.period);
    applyField(mapKey, merged.mapKey, mixed32);
    applyEdits(parameters, merged.parameters);
}
