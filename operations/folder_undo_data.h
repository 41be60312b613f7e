// The undo record of one user folder of the project browser.
#pragma once

#include "model/object_folder.h"

#include "archive/const_object_ptr.h"

#include <cstdint>

namespace PendaxOperations {

struct FolderUndoData
{
    // Written by the creation.
    std::uint32_t folderId = Archive::INVALID_OBJECT;
    // The folder as the deletion removed it; null otherwise.
    Archive::ConstObjectPtr<ObjectFolder> folder;
    // Set by the caller before a creation.
    std::uint32_t parentId = Archive::INVALID_OBJECT;
    // The folder's former place among its parent's children, -1 when it was not listed.
    std::int32_t childPosition = -1;
};

} // namespace PendaxOperations
