#include "model/fixture_override_entry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    fixtureOverrideEntryRegistrar(FixtureOverrideEntry::staticTypeCode(),
                                  &Archive::newInstance<FixtureOverrideEntry>);

} // namespace

void FixtureOverrideEntry::write(OutStream& out) const
{
    Archive::writeValue(out, uids);
    out << static_cast<quint32>(check);
}

void FixtureOverrideEntry::read(InStream& in)
{
    std::vector<std::uint64_t> readUids;
    quint32 readCheck = noRevision;
    Archive::readValue(in, readUids);
    in >> readCheck;
    Archive::StreamDetail::checkElement(in);
    uids = std::move(readUids);
    check = readCheck;
}
