#include "model/patch_map_entry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar patchMapEntryRegistrar(PatchMapEntry::staticTypeCode(),
                                                            &Archive::newInstance<PatchMapEntry>);

} // namespace

void PatchMapEntry::write(OutStream& out) const
{
    out << static_cast<quint8>(PatchPointData::storedGroup(group))
        << static_cast<quint16>(position);
}

void PatchMapEntry::read(InStream& in)
{
    quint8 storedGroup = 0;
    quint16 storedPosition = 0;
    in >> storedGroup >> storedPosition;
    group = storedGroup;
    position = storedPosition;
}
