#include "operations/media_clip_operations.h"

#include "appengine/usage_tracker.h"
#include "project/resource_kind.h"

#include "model/media_clip.h"
#include "model/object_folder.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "zelkor_core/assertions.h"
#include "zelkor_core/resource_manager.h"

namespace PendaxOperations {

namespace {

Archive::ObjectTag mediaClipFolderKey(std::uint32_t clipId)
{
    return Archive::ObjectTag(0, getArrayIdForType<MediaClip>(), clipId);
}

Archive::ObjectPtr<ObjectFolder> editClipFolder(std::uint32_t folderId)
{
    auto folder = Archive::ObjectPtr<ObjectFolder>::edit(folderId);
    ZELKOR_ASSERT(folder);
    return folder;
}

void addClip(Archive::ObjectPtr<MediaClip> clip, MediaClipUndoData& record)
{
    clip->setUserId(UserObjectId(UsageTracker::takeMediaClipNumber(), clip->getUserName()));
    record.clipId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<MediaClip>(), record.clipId, clip);
    record.folderPosition =
        editClipFolder(record.folderId)
            ->insertItem(mediaClipFolderKey(record.clipId), std::uint32_t(record.folderPosition));
    UsageTracker::setMediaClipFolder(record.clipId, record.folderId);
}

} // namespace

void createMediaClip(const QString& sourcePath, const QString& name, ResourceManager& resources,
                     MediaClipUndoData& record)
{
    auto clip = Archive::ObjectPtr<MediaClip>::create();
    if (!name.isEmpty())
        clip->setUserName(name);
    const QUuid resourceId = resources.addFile(sourcePath);
    if (!resourceId.isNull())
        resources.addReference(resourceId, MediaClipResource, true);
    clip->setResourceId(resourceId);
    clip->setResourceName(sourcePath);
    addClip(clip, record);
}

void createBareMediaClip(MediaClipUndoData& record)
{
    addClip(Archive::ObjectPtr<MediaClip>::create(), record);
}

void deleteMediaClip(MediaClipUndoData& record, ResourceManager& resources)
{
    record.folderPosition =
        editClipFolder(record.folderId)->removeItem(mediaClipFolderKey(record.clipId));
    UsageTracker::removeMediaClipFolder(record.clipId);
    record.clip = Archive::ConstObjectPtr<MediaClip>::findCurrent(record.clipId);
    Archive::removeObject(
        getArrayIdForType<MediaClip>(),
        Archive::findCurrentObject(getArrayIdForType<MediaClip>(), record.clipId));
    if (record.clip && !record.clip->resourceId().isNull())
        resources.addReference(record.clip->resourceId(), MediaClipResource, false);
}

void restoreMediaClip(MediaClipUndoData& record, ResourceManager& resources)
{
    Archive::restoreObject(getArrayIdForType<MediaClip>(), record.clip, -1);
    editClipFolder(record.folderId)
        ->insertItem(mediaClipFolderKey(record.clipId), std::uint32_t(record.folderPosition));
    UsageTracker::setMediaClipFolder(record.clipId, record.folderId);
    if (!record.clip->resourceId().isNull())
        resources.addReference(record.clip->resourceId(), MediaClipResource, true);
    record.clip = Archive::ConstObjectPtr<MediaClip>();
}

void swapMediaClipFile(MediaClip& clip, QUuid& resourceId, QString& path,
                       ResourceManager& resources)
{
    const QUuid oldId = clip.resourceId();
    const QString oldPath = clip.resourceName();
    if (!oldId.isNull())
        resources.addReference(oldId, MediaClipResource, false);
    if (!path.isEmpty()) {
        const QUuid newId = resourceId.isNull() ? resources.addFile(path) : resourceId;
        clip.setResourceId(newId);
        resources.addReference(newId, MediaClipResource, true);
        clip.setResourceName(path);
    } else {
        clip.setResourceId(QUuid());
        clip.setResourceName(QString());
    }
    resourceId = oldId;
    path = oldPath;
}

} // namespace PendaxOperations
