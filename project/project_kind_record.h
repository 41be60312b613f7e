// The project kind records: what a project database of this application (the Pendax kind) or
// of the second project model (the Vob kind) looks like on disk. Together with a kind table
// they are what the object database is created from.
#pragma once

#include "archive/database_settings.h"

#include <cstdint>

// The archive format version this build writes into every data file, and the newest it reads.
constexpr std::uint16_t projectArchiveVersion = 738;

// The delays are in milliseconds; 2147483647 for both switches autosave off.
Archive::DatabaseSettings makePendaxKindRecord(int autoSaveDelay, int autoSaveMaxDelay);
Archive::DatabaseSettings makeVobKindRecord(int autoSaveDelay, int autoSaveMaxDelay);
