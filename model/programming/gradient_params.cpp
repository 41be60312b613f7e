#include "model/programming/gradient_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    gradientParamsRegistrar(GradientPresetType,
                            &PresetParameterRecords::makeRecord<GradientParams>);

} // namespace

void GradientParams::read(InStream& in)
{
    Archive::readValue(in, gradient);
    in >> value1;
    in >> value2;
}

void GradientParams::write(OutStream& out) const
{
    Archive::writeValue(out, gradient);
    out << quint16(value1);
    out << quint16(value2);
}

bool GradientParams::operator==(const GradientParams& other) const
{
    return gradient == other.gradient && value1 == other.value1 && value2 == other.value2;
}

void GradientParams::merge(const GradientParams& other)
{
    mergeGradient(gradient, other.gradient);
    mergeField(value1, other.value1, mixed16);
    mergeField(value2, other.value2, mixed16);
}

void GradientParams::apply(const GradientParams& merged)
{
    applyGradient(gradient, merged.gradient);
    applyField(value1, merged.value1, mixed16);
    applyField(value2, merged.value2, mixed16);
}
