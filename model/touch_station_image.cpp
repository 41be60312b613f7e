#include "model/touch_station_image.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    touchStationImageRegistrar(TouchStationImage::staticTypeCode(),
                               &Archive::newInstance<TouchStationImage>);

} // namespace

void TouchStationImage::write(OutStream& out) const
{
    out << resourceId << sourcePath;
}

void TouchStationImage::read(InStream& in)
{
    QUuid readId;
    QString readPath;
    in >> readId >> readPath;
    Archive::StreamDetail::checkElement(in);
    resourceId = readId;
    sourcePath = readPath;
}
