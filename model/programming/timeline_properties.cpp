#include "model/programming/timeline_properties.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    timelinePropertiesRegistrar(TimelineProperties::staticTypeCode(),
                                &Archive::newInstance<TimelineProperties>);

constexpr quint16 firstVersionWithPropertiesFlag = 586;

} // namespace

void TimelineProperties::write(OutStream& out) const
{
    out << quint32(word) << qint32(length) << quint16(timecodeFormat) << flag;
}

void TimelineProperties::read(InStream& in)
{
    in >> word >> length >> timecodeFormat;
    if (timecodeFormat > highestTimecodeFormat)
        timecodeFormat = highestTimecodeFormat;
    if (in.version >= firstVersionWithPropertiesFlag)
        in >> flag;
    Archive::StreamDetail::checkElement(in);
}
