// The override storage of the download-and-apply helper: once the downloaded database is open it
// takes the `FixtureOverrides` object at id 0 of typed array 0 and pushes one "Apply RDM UID
// Overrides" command with its entries on the engine's undo manager. A database without that
// object (or with another class there) applies nothing and still succeeds.
#pragma once

#include "project/override_database_storage.h"

#include "model/rdm_uid_override.h"

class FixtureOverrides;
class TovikAppEngine;

class TessaroOverrideDatabaseStorage : public OverrideDatabaseStorage
{
public:
    explicit TessaroOverrideDatabaseStorage(TovikAppEngine& engine);
    ~TessaroOverrideDatabaseStorage() override;

    // The command's map from the database's entries: the check becomes the sequence, an entry
    // without a recorded revision gets none.
    static RdmUidOverrideMap overrideMap(const FixtureOverrides& overrides);

protected:
    bool apply() override;

private:
    TovikAppEngine& m_engine;
};
