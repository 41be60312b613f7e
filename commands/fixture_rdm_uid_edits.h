// The two edits of a fixture's RDM UIDs that the RDM UID commands are made of, inside the
// caller's edit transaction: the fixture's sorted list and the usage records, which map each
// UID to the one fixture that holds it, change together. A missing fixture is left alone.
#pragma once

#include "archive/object_key.h"

#include <cstdint>

namespace FixtureRdmUidEdits {

// Inserts the UID at its sorted place (once) and records it as the fixture's.
void addUid(Archive::ObjectId fixtureId, std::uint64_t uid);
// Removes the UID from the fixture's list and, when the fixture held it, from the records.
void removeUid(Archive::ObjectId fixtureId, std::uint64_t uid);

} // namespace FixtureRdmUidEdits
