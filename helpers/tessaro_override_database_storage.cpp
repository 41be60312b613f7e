#include "helpers/tessaro_override_database_storage.h"

#include "commands/apply_rdm_uid_overrides_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/fixture_overrides.h"

#include "archive/object_access.h"

#include <memory>

TessaroOverrideDatabaseStorage::TessaroOverrideDatabaseStorage(TovikAppEngine& engine)
    : m_engine(engine)
{
}

TessaroOverrideDatabaseStorage::~TessaroOverrideDatabaseStorage() = default;

RdmUidOverrideMap TessaroOverrideDatabaseStorage::overrideMap(const FixtureOverrides& overrides)
{
    RdmUidOverrideMap map;
    for (const auto& [fixtureId, entry] : overrides.entries()) {
        RdmUidOverride record;
        record.uids = entry.uids;
        record.sequence = entry.check == FixtureOverrideEntry::noRevision
                              ? RdmUidOverride::noSequence
                              : std::int64_t(entry.check);
        map.emplace(fixtureId, std::move(record));
    }
    return map;
}

bool TessaroOverrideDatabaseStorage::apply()
{
    const auto overrides =
        Archive::findObject<FixtureOverrides>(FixtureOverrides::singletonId, databaseId());
    if (!overrides)
        return true;
    auto command = std::make_unique<ApplyRdmUidOverridesCommand>(overrideMap(*overrides));
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->push(command);
    return true;
}
