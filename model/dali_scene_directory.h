// The project's DALI scene table: the persisted directory that numbers the DALI scenes of typed
// array 13 with real numbers, object 8 of typed array 0. Adding a scene under a number the table
// holds raises archive_exception code 28. The DALI scene operations edit it; DALI commissioning
// looks scenes up by number.
#pragma once

#include "model/dali_scene.h"

#include "archive/archive_directory.h"

namespace DaliSceneTable {

constexpr Archive::ObjectId tableId = 8;

} // namespace DaliSceneTable

template <> int Archive::ArchiveDirectory<DaliScene, 13u>::staticTypeCode();

template <> inline Archive::ArrayId getArrayIdForType<Archive::ArchiveDirectory<DaliScene, 13u>>()
{
    return 0;
}
