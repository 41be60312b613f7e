#include "model/fixture_overrides.h"

#include "model/fixture.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    fixtureOverridesRegistrar(FixtureOverrides::staticTypeCode(),
                              &Archive::newInstance<FixtureOverrides, Archive::ObjectBase>);

} // namespace

const FixtureOverrideEntry* FixtureOverrides::findEntry(std::uint32_t fixtureId) const
{
    const auto found = m_entries.find(fixtureId);
    return found == m_entries.end() ? nullptr : &found->second;
}

void FixtureOverrides::setUids(std::uint32_t fixtureId, const std::vector<std::uint64_t>& uids)
{
    FixtureOverrideEntry& entry = m_entries[fixtureId];
    entry.uids = uids;
    entry.check = FixtureOverrideEntry::noRevision;
    // Without a default database holding fixtures there is no revision to record.
    if (Archive::getArray(getArrayIdForType<Fixture>()) == nullptr)
        return;
    const Archive::ConstObjectPtr<Fixture> fixture =
        Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (fixture)
        entry.check = fixture.sequence();
}

std::vector<std::uint64_t>
FixtureOverrides::effectiveRdmUids(const Archive::ConstObjectPtr<Fixture>& fixture,
                                   const FixtureOverrides* overrides)
{
    if (!fixture)
        return {};
    if (overrides != nullptr) {
        const FixtureOverrideEntry* entry = overrides->findEntry(fixture->id);
        if (entry != nullptr && entry->matchesRevision(fixture.sequence()))
            return entry->uids;
    }
    return fixture->rdmUids();
}

void FixtureOverrides::readWithoutChecks(InStream& in)
{
    Entries entries;
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        FixtureOverrideEntry entry;
        in >> key;
        Archive::readValue(in, entry.uids);
        Archive::StreamDetail::checkElement(in);
        entries.insert_or_assign(key, std::move(entry));
    }
    in.readClosingTag(Archive::Codes::Map);
    m_entries = std::move(entries);
}

void FixtureOverrides::streamIn(InStream& in)
{
    if (in.version <= lastVersionWithoutCheck) {
        readWithoutChecks(in);
        return;
    }
    Entries entries;
    Archive::readValue(in, entries);
    m_entries = std::move(entries);
}

void FixtureOverrides::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_entries);
}

FixtureOverrides* FixtureOverrides::clone() const
{
    auto* copy = new FixtureOverrides(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
