#include "model/programming/cells_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    cellsParamsRegistrar(CellsPresetType, &PresetParameterRecords::makeRecord<CellsParams>);

constexpr std::uint8_t cellsMixedByte = 255;

} // namespace

void CellsParams::read(InStream& in)
{
    Archive::readValue(in, gradient);
    period.read(in);
    in >> value1;
    in >> value2;
    in >> value3;
    in >> value4;
}

void CellsParams::write(OutStream& out) const
{
    Archive::writeValue(out, gradient);
    period.write(out);
    out << quint16(value1);
    out << quint8(value2);
    out << quint16(value3);
    out << quint16(value4);
}

bool CellsParams::operator==(const CellsParams& other) const
{
    return gradient == other.gradient && period == other.period && value1 == other.value1 &&
           value2 == other.value2 && value3 == other.value3 && value4 == other.value4;
}

void CellsParams::merge(const CellsParams& other)
{
    mergeGradient(gradient, other.gradient);
    period.mergeMixed(other.period);
    mergeField(value1, other.value1, mixed16);
    mergeField(value2, other.value2, cellsMixedByte);
    mergeField(value3, other.value3, mixed16);
    mergeField(value4, other.value4, mixed16);
}

void CellsParams::apply(const CellsParams& merged)
{
    applyGradient(gradient, merged.gradient);
    period.applyDefined(merged.period);
    applyField(value1, merged.value1, mixed16);
    applyField(value2, merged.value2, cellsMixedByte);
    applyField(value3, merged.value3, mixed16);
    applyField(value4, merged.value4, mixed16);
}
