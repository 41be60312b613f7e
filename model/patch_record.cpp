#include "model/patch_record.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar patchRecordRegistrar(PatchRecord::staticTypeCode(),
                                                          &Archive::newInstance<PatchRecord>);

} // namespace

void PatchRecord::write(OutStream& out) const
{
    out << static_cast<quint32>(elementId) << static_cast<quint32>(slot)
        << static_cast<quint16>(startChannel) << static_cast<quint16>(channelCount);
}

void PatchRecord::read(InStream& in)
{
    quint32 element = 0;
    quint32 storedSlot = 0;
    quint16 start = 0;
    quint16 count = 0;
    in >> element >> storedSlot >> start >> count;
    Archive::StreamDetail::checkElement(in);
    *this = PatchRecord(element, storedSlot, start, count);
}
