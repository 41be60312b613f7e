#include "model/station_model.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar stationModelRegistrar(StationModel::staticTypeCode(),
                                                           &Archive::newInstance<StationModel>);

// The first archive version whose station models carry a screen size, and the size of the
// screens before it.
constexpr quint16 firstVersionWithScreenSize = 388;
const QSize legacyScreenSize(800, 480);

} // namespace

void StationModel::write(OutStream& out) const
{
    out << name << id << static_cast<quint8>(deviceType) << screenSize;
}

void StationModel::read(InStream& in)
{
    QString storedName;
    QUuid storedId;
    quint8 type = noDeviceType;
    QSize size = legacyScreenSize;
    in >> storedName >> storedId >> type;
    if (in.version >= firstVersionWithScreenSize)
        in >> size;
    Archive::StreamDetail::checkElement(in);
    name = storedName;
    id = storedId;
    deviceType = type;
    screenSize = size;
}
