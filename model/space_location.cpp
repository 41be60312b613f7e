#include "model/space_location.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar spaceLocationRegistrar(SpaceLocation::staticTypeCode(),
                                                            &Archive::newInstance<SpaceLocation>);

} // namespace

void SpaceLocation::write(OutStream& out) const
{
    out << static_cast<quint32>(spaceId) << position;
}

void SpaceLocation::read(InStream& in)
{
    quint32 space = 0;
    QPointF point;
    in >> space >> point;
    Archive::StreamDetail::checkElement(in);
    spaceId = space;
    position = point;
}
