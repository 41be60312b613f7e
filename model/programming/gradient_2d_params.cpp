#include "model/programming/gradient_2d_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    gradient2DParamsRegistrar(Gradient2DPresetType,
                              &PresetParameterRecords::makeRecord<Gradient2DParams>);

} // namespace

void Gradient2DParams::read(InStream& in)
{
    Archive::readValue(in, gradient);
    Archive::readValue(in, contour);
}

void Gradient2DParams::write(OutStream& out) const
{
    Archive::writeValue(out, gradient);
    Archive::writeValue(out, contour);
}

bool Gradient2DParams::operator==(const Gradient2DParams& other) const
{
    return gradient == other.gradient && contour == other.contour;
}

void Gradient2DParams::merge(const Gradient2DParams& other)
{
    mergeGradient(gradient, other.gradient);
    contour.mergeMixed(other.contour);
}

void Gradient2DParams::apply(const Gradient2DParams& merged)
{
    applyGradient(gradient, merged.gradient);
    contour.applyDefined(merged.contour);
}
