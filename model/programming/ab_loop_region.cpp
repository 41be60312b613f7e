#include "model/programming/ab_loop_region.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar abLoopRegionRegistrar(AbLoopRegion::staticTypeCode(),
                                                           &Archive::newInstance<AbLoopRegion>);

} // namespace

void AbLoopRegion::write(OutStream& out) const
{
    out << qint32(start) << qint32(end);
}

void AbLoopRegion::read(InStream& in)
{
    in >> start >> end;
    Archive::StreamDetail::checkElement(in);
}
