#include "model/programming/timeline_transform_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    timelineTransformDataRegistrar(TimelineTransformData::staticTypeCode(),
                                   &Archive::newInstance<TimelineTransformData>);

} // namespace

void TimelineTransformData::write(OutStream& out) const
{
    out << qint32(viewStart) << qint32(viewEnd);
}

void TimelineTransformData::read(InStream& in)
{
    qint32 start = 0;
    qint32 end = 0;
    in >> start >> end;
    viewStart = start;
    viewEnd = end;
}
