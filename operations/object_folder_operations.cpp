#include "operations/object_folder_operations.h"

#include "operations/media_clip_undo_data.h"
#include "operations/static_scene_undo_data.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "zelkor_core/assertions.h"

#include <QObject>

namespace PendaxOperations {

namespace {

Archive::ObjectPtr<ObjectFolder> editParentFolder(std::uint32_t parentId)
{
    auto parent = Archive::ObjectPtr<ObjectFolder>::edit(parentId);
    ZELKOR_ASSERT(parent);
    return parent;
}

} // namespace

void createFolder(FolderUndoData& record)
{
    createNamedFolder(QObject::tr("New Folder"), record);
}

void createNamedFolder(const QString& name, FolderUndoData& record)
{
    auto folder = Archive::ObjectPtr<ObjectFolder>::create();
    folder->setParentId(record.parentId);
    folder->setName(name);
    record.folderId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<ObjectFolder>(), record.folderId, folder);
    editParentFolder(record.parentId)->insertChild(record.folderId, std::uint32_t(-1));
}

void deleteFolder(FolderUndoData& record)
{
    record.folder = Archive::ConstObjectPtr<ObjectFolder>::findCurrent(record.folderId);
    ZELKOR_ASSERT(record.folder);
    record.childPosition =
        editParentFolder(record.folder->parentId())->removeChild(record.folderId);
    Archive::removeObject(getArrayIdForType<ObjectFolder>(), record.folder);
}

void restoreFolder(FolderUndoData& record)
{
    Archive::restoreObject(getArrayIdForType<ObjectFolder>(), record.folder, -1);
    editParentFolder(record.folder->parentId())
        ->insertChild(record.folderId, std::uint32_t(record.childPosition));
    record.folder = Archive::ConstObjectPtr<ObjectFolder>();
}

std::list<std::uint32_t>::iterator insertFolderInOrder(std::list<std::uint32_t>& order,
                                                       std::uint32_t folderId)
{
    auto position = order.begin();
    while (position != order.end() &&
           !ObjectFolder::isAncestor(getArrayIdForType<ObjectFolder>(), folderId, *position))
        ++position;
    return order.insert(position, folderId);
}

std::unique_ptr<UndoData> createUndoData(const Archive::ObjectTag& member)
{
    if (member.arrayId == 7)
        return std::make_unique<MediaClipUndoData>(member.objectId);
    if (member.arrayId == 6)
        return std::make_unique<StaticSceneUndoData>(member.objectId);
    return nullptr;
}

} // namespace PendaxOperations
