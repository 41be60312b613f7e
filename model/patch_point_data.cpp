#include "model/patch_point_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar registrar(PatchPointData::staticTypeCode(),
                                               &Archive::newInstance<PatchPointData>);

} // namespace

void PatchPointData::write(OutStream& out) const
{
    out << static_cast<quint8>(group) << static_cast<quint16>(channels);
}

void PatchPointData::read(InStream& in)
{
    quint8 storedGroup = 0;
    quint16 storedChannels = 0;
    in >> storedGroup;
    if (in.version <= 119) {
        qint16 dropped = 0;
        in >> dropped;
    }
    in >> storedChannels;
    group = storedGroup;
    channels = storedChannels;
}
