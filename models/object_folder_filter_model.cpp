#include "models/object_folder_filter_model.h"

#include "models/object_folder_model.h"

#include "model/object_folder.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/natural_compare.h"

namespace {

constexpr int deepestFolder = 1000;

} // namespace

ObjectFolderFilterModel::ObjectFolderFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void ObjectFolderFilterModel::setFolder(std::uint32_t folderId)
{
    if (folderId == m_folderId)
        return;
    m_folderId = folderId;
    m_folders.clear();
    collectFolders(folderId, 0);
    invalidate();
}

void ObjectFolderFilterModel::collectFolders(std::uint32_t folderId, int depth)
{
    if (depth > deepestFolder || !m_folders.insert(folderId).second)
        return;
    if (const auto folder = Archive::ConstObjectPtr<ObjectFolder>::find(folderId))
        for (std::uint32_t child : folder->childIds())
            collectFolders(child, depth + 1);
}

void ObjectFolderFilterModel::setRecursive(bool recursive)
{
    if (recursive == m_recursive)
        return;
    m_recursive = recursive;
    invalidate();
}

QModelIndex
ObjectFolderFilterModel::indexForEntry(std::pair<std::uint32_t, std::uint32_t> key) const
{
    const auto* folders = qobject_cast<const ObjectFolderModel*>(sourceModel());
    return folders ? mapFromSource(folders->indexForEntry(key, 0)) : QModelIndex();
}

std::pair<std::uint32_t, std::uint32_t>
ObjectFolderFilterModel::entryKeyAt(const QModelIndex& index) const
{
    if (!qobject_cast<const ObjectFolderModel*>(sourceModel()))
        return {0xFFFFFFFFu, 0xFFFFFFFFu};
    return ObjectFolderModel::entryKey(mapToSource(index));
}

Qt::ItemFlags ObjectFolderFilterModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    return m_recursive ? flags & ~Qt::ItemIsDropEnabled : flags;
}

bool ObjectFolderFilterModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int,
                                           int column, const QModelIndex& parent)
{
    auto* folders = qobject_cast<ObjectFolderModel*>(sourceModel());
    if (!folders || action == Qt::IgnoreAction || column > 0)
        return false;
    std::uint32_t target = m_folderId;
    if (parent.isValid() &&
        parent.data(ObjectFolderModel::EntryArrayRole).toUInt() == ObjectFolderModel::folderArray)
        target = parent.data(ObjectFolderModel::EntryObjectRole).toUInt();
    return folders->dropOnFolder(data, target, -1, action);
}

bool ObjectFolderFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    const std::uint32_t parent = sourceModel()
                                     ->index(sourceRow, 0, sourceParent)
                                     .data(ObjectFolderModel::EntryParentRole)
                                     .toUInt();
    return m_recursive ? m_folders.count(parent) != 0 : parent == m_folderId;
}

bool ObjectFolderFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const std::uint32_t leftArray = left.data(ObjectFolderModel::EntryArrayRole).toUInt();
    const std::uint32_t rightArray = right.data(ObjectFolderModel::EntryArrayRole).toUInt();
    if (leftArray != rightArray)
        return m_recursive ? rightArray == ObjectFolderModel::folderArray
                           : leftArray == ObjectFolderModel::folderArray;
    return Zelkor::naturalCompareMode1(left.data().toString(), right.data().toString()) < 0;
}
