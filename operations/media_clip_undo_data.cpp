#include "operations/media_clip_undo_data.h"

#include "appengine/usage_tracker.h"

namespace PendaxOperations {

MediaClipUndoData::MediaClipUndoData(std::uint32_t id)
    : clipId(id), folderId(UsageTracker::getMediaClipFolder(id))
{
}

} // namespace PendaxOperations
