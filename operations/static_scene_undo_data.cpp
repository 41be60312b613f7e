#include "operations/static_scene_undo_data.h"

#include "appengine/usage_tracker.h"

namespace PendaxOperations {

StaticSceneUndoData::StaticSceneUndoData(std::uint32_t id)
    : sceneId(id), folderId(UsageTracker::getStaticSceneFolder(id))
{
}

} // namespace PendaxOperations
