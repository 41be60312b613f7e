// Media clips of the project: creating, deleting and restoring a clip so that the uses of its
// file (resource kind 4), its folder membership and the usage records stay together, and
// exchanging a clip's file. They run inside the caller's open edit transaction; database errors
// pass to the caller.
#pragma once

#include "operations/media_clip_undo_data.h"

#include <QString>
#include <QUuid>

class MediaClip;
class ResourceManager;

namespace PendaxOperations {

// A new clip of the file (one more use of it) named `name` (may be empty), numbered from the
// media-clip counter and filed in `record.folderId` at `record.folderPosition` (-1 appends);
// writes the clip id and the position used into the record.
void createMediaClip(const QString& sourcePath, const QString& name, ResourceManager& resources,
                     MediaClipUndoData& record);
// The same without name, file or path.
void createBareMediaClip(MediaClipUndoData& record);
// Removes the clip `record.clipId` from `record.folderId` and the project and gives up one use
// of its file; the record keeps the clip and its former position (-1 when not listed).
void deleteMediaClip(MediaClipUndoData& record, ResourceManager& resources);
// Undoes deleteMediaClip with its record.
void restoreMediaClip(MediaClipUndoData& record, ResourceManager& resources);
// Gives the writable clip the file at `path` (under `resourceId`, or registered anew when it
// is null; no file for an empty path) and hands its former id and path back through the two
// arguments, so that a second call with them restores the clip.
void swapMediaClipFile(MediaClip& clip, QUuid& resourceId, QString& path,
                       ResourceManager& resources);

} // namespace PendaxOperations
