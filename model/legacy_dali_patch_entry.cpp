#include "model/legacy_dali_patch_entry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    legacyDaliPatchEntryRegistrar(LegacyDaliPatchEntry::staticTypeCode(),
                                  &Archive::newInstance<LegacyDaliPatchEntry>);

} // namespace

void LegacyDaliPatchEntry::streamIn(InStream& in)
{
    quint32 storedFixture = noFixture;
    quint32 storedSlot = 0;
    in >> storedFixture >> storedSlot;
    Archive::StreamDetail::checkElement(in);
    fixtureId = storedFixture;
    slot = storedSlot;
}
