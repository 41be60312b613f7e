#include "model/zrm_patch_record.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar zrmPatchRecordRegistrar(ZrmPatchRecord::staticTypeCode(),
                                                             &Archive::newInstance<ZrmPatchRecord>);

} // namespace

void ZrmPatchRecord::write(OutStream& out) const
{
    out << static_cast<quint32>(pixtureIndex) << static_cast<quint32>(patchGroup)
        << static_cast<quint16>(address) << static_cast<quint16>(channelCount);
}

void ZrmPatchRecord::read(InStream& in)
{
    quint32 index = 0;
    quint32 group = 0;
    quint16 first = 0;
    quint16 count = 0;
    in >> index >> group >> first >> count;
    Archive::StreamDetail::checkElement(in);
    *this = ZrmPatchRecord(index, group, first, count);
}
