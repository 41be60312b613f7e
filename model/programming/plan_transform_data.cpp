#include "model/programming/plan_transform_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    planTransformDataRegistrar(PlanTransformData::staticTypeCode(),
                               &Archive::newInstance<PlanTransformData>);

constexpr quint16 firstVersionWithHasPosition = 32;

} // namespace

void PlanTransformData::write(OutStream& out) const
{
    out << quint32(zoom) << position << hasPosition;
}

void PlanTransformData::read(InStream& in)
{
    quint32 storedZoom = 0;
    in >> storedZoom >> position;
    zoom = storedZoom;
    if (in.version >= firstVersionWithHasPosition)
        in >> hasPosition;
    else
        hasPosition = true;
}
