// The user-number directory of the project's triggers (typed array 16): object 7 of typed array
// 0, registry code 170. Triggers are added, removed and restored through it so that numbering
// changes undo together with the triggers.
#pragma once

#include "model/trigger.h"

#include "archive/archive_directory.h"

template <> int Archive::ArchiveDirectory<Trigger, 16u>::staticTypeCode();

// Where the directory lives in typed array 0.
constexpr Archive::ObjectId triggerDirectoryId = 7;
