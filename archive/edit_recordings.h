// Undo built on recorded object versions. A recording collects, over any number of commits of
// the calling thread, the version each changed object had before its first change; a capture
// takes the committed versions of everything the open transaction has pending. Applying the
// data in a transaction puts each object back into its recorded version.
#pragma once

#include "archive/edit_undo_data.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

namespace Archive {

// Recordings nest; no transaction is needed.
void startRecordingEdits(int dbId = 0);
// Ends the innermost recording and answers it; code 33 when none is open.
EditUndoData stopRecordingEdits(int dbId = 0);
// The committed versions of every object the calling thread's transaction has pending.
EditUndoData capturePendingEdits(int dbId = 0);
// Restores, replaces or removes each recorded object inside the open transaction; the first
// failure propagates.
void applyEditUndoData(const EditUndoData& data, int dbId = 0);
// Ids of the array recorded as not existing that hold an object in the default database now.
boost::dynamic_bitset<std::uint64_t> addedObjects(const EditUndoData& data, ArrayId arrayId);

} // namespace Archive
