// User folders of the project browser (typed array 28): creating, deleting and restoring a
// folder below an existing one, keeping folder ids in parents-first order, and making the undo
// record of a folder member. They run inside the caller's open edit transaction; the parent
// folder must exist; database errors pass to the caller.
#pragma once

#include "operations/folder_undo_data.h"
#include "operations/undo_data.h"

#include "archive/object_tag.h"

#include <QString>

#include <cstdint>
#include <list>
#include <memory>

namespace PendaxOperations {

// A folder named "New Folder" below `record.parentId`.
void createFolder(FolderUndoData& record);
// A folder of that name, appended to the children of `record.parentId`; its id goes into the
// record.
void createNamedFolder(const QString& name, FolderUndoData& record);
// Removes the folder `record.folderId` from its parent and the project, keeping it and its
// former place in the record. Members and sub-folders are the caller's.
void deleteFolder(FolderUndoData& record);
// Undoes deleteFolder with its record.
void restoreFolder(FolderUndoData& record);
// Inserts the folder in front of the first listed folder that lies below it, or at the end;
// the position of the new element.
std::list<std::uint32_t>::iterator insertFolderInOrder(std::list<std::uint32_t>& order,
                                                       std::uint32_t folderId);
// The undo record of a folder member: a media-clip record (array 7) or a static-scene record
// (array 6) of the member's current folder; null for any other array.
std::unique_ptr<UndoData> createUndoData(const Archive::ObjectTag& member);

} // namespace PendaxOperations
