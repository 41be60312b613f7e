// The user-number directory of the project's DALI scenes (typed array 13): object 8 of typed
// array 0, registry code 201. DALI scene names and numbers are resolved through it.
#pragma once

#include "model/dali_scene.h"

#include "archive/archive_directory.h"

template <> int Archive::ArchiveDirectory<DaliScene, 13u>::staticTypeCode();

// Where the directory lives in typed array 0.
constexpr Archive::ObjectId daliSceneDirectoryId = 8;
