#include "model/space_group_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar spaceGroupDataRegistrar(SpaceGroupData::staticTypeCode(),
                                                             &Archive::newInstance<SpaceGroupData>);

// The first archive version whose space groups own a pixel matrix.
constexpr quint16 firstVersionWithGroupPixelMatrix = 731;

} // namespace

void SpaceGroupData::write(OutStream& out) const
{
    out << static_cast<quint32>(spaceId) << static_cast<quint32>(pixelMatrixId);
}

void SpaceGroupData::read(InStream& in)
{
    quint32 space = 0;
    in >> space;
    quint32 matrix = Archive::INVALID_OBJECT;
    if (in.version >= firstVersionWithGroupPixelMatrix)
        in >> matrix;
    Archive::StreamDetail::checkElement(in);
    spaceId = space;
    pixelMatrixId = matrix;
}
