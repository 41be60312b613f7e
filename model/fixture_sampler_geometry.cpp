#include "model/fixture_sampler_geometry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    fixtureSamplerGeometryRegistrar(FixtureSamplerGeometry::staticTypeCode(),
                                    &Archive::newInstance<FixtureSamplerGeometry>);

} // namespace

void FixtureSamplerGeometry::write(OutStream& out) const
{
    out << centre << size << angle;
}

void FixtureSamplerGeometry::read(InStream& in)
{
    QPointF readCentre;
    QSizeF readSize;
    double readAngle = 0.0;
    in >> readCentre >> readSize >> readAngle;
    Archive::StreamDetail::checkElement(in);
    centre = readCentre;
    size = readSize;
    angle = readAngle;
}
