// Object folders of static scenes and media clips, the media-clip number counter and the
// compositions of each parent.
#include "appengine/usage_tracker_access.h"

using namespace UsageAccess;

namespace {

using FolderMap = std::map<std::uint32_t, std::uint32_t>;

std::uint32_t folderOf(FolderMap ObjectFolderUsage::*member, std::uint32_t objectId)
{
    const Archive::ConstObjectPtr<ObjectFolderUsage> record = current<ObjectFolderUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const FolderMap& folders = (*record).*member;
    const auto found = folders.find(objectId);
    return found == folders.end() ? Archive::INVALID_OBJECT : found->second;
}

void setFolderOf(FolderMap ObjectFolderUsage::*member, std::uint32_t objectId,
                 std::uint32_t folderId)
{
    if (const Archive::ObjectPtr<ObjectFolderUsage> record = edit<ObjectFolderUsage>())
        ((*record).*member)[objectId] = folderId;
}

void removeFolderOf(FolderMap ObjectFolderUsage::*member, std::uint32_t objectId)
{
    if (const Archive::ObjectPtr<ObjectFolderUsage> record = edit<ObjectFolderUsage>())
        ((*record).*member).erase(objectId);
}

} // namespace

std::uint32_t UsageTracker::getStaticSceneFolder(std::uint32_t staticSceneId)
{
    return folderOf(&ObjectFolderUsage::staticSceneFolders, staticSceneId);
}

std::uint32_t UsageTracker::getMediaClipFolder(std::uint32_t mediaClipId)
{
    return folderOf(&ObjectFolderUsage::mediaClipFolders, mediaClipId);
}

void UsageTracker::setStaticSceneFolder(std::uint32_t staticSceneId, std::uint32_t folderId)
{
    setFolderOf(&ObjectFolderUsage::staticSceneFolders, staticSceneId, folderId);
}

void UsageTracker::setMediaClipFolder(std::uint32_t mediaClipId, std::uint32_t folderId)
{
    setFolderOf(&ObjectFolderUsage::mediaClipFolders, mediaClipId, folderId);
}

void UsageTracker::removeStaticSceneFolder(std::uint32_t staticSceneId)
{
    removeFolderOf(&ObjectFolderUsage::staticSceneFolders, staticSceneId);
}

void UsageTracker::removeMediaClipFolder(std::uint32_t mediaClipId)
{
    removeFolderOf(&ObjectFolderUsage::mediaClipFolders, mediaClipId);
}

std::uint32_t UsageTracker::takeMediaClipNumber()
{
    const Archive::ObjectPtr<MediaClipUsage> record = edit<MediaClipUsage>();
    if (!record)
        return 0;
    return record->nextNumber++;
}

const std::set<std::uint32_t>& UsageTracker::getCompositionsOfParent(std::uint32_t parentId)
{
    const Archive::ConstObjectPtr<CompositionUsage> record = current<CompositionUsage>();
    if (!record)
        return emptyIdSet();
    const auto found = record->childrenByParent.find(parentId);
    // The database keeps the record alive until it next changes.
    return found == record->childrenByParent.end() ? emptyIdSet() : found->second;
}
