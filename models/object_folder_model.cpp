#include "models/object_folder_model.h"

#include "commands/set_property_command.h"

#include "zelkor_widgets/undo_controller.h"

#include "model/object_display_names.h"
#include "model/object_folder.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"

#include <QUndoStack>

#include <memory>

namespace {

// Deeper chains are taken for a broken tree (a folder reached again).
constexpr int maxFolderDepth = 1000;

} // namespace

ObjectFolderModel::ObjectFolderModel(std::uint32_t rootFolderId, QObject* parent)
    : QAbstractListModel(parent), m_rootId(rootFolderId)
{
    m_folderIcon.addFile(QStringLiteral("vlrn:/icons/object_folder.svg"), QSize(32, 32));
}

void ObjectFolderModel::rebuild()
{
    beginResetModel();
    m_entries.clear();
    addContents(m_rootId, 0);
    rebuilt();
    endResetModel();
}

void ObjectFolderModel::clear()
{
    beginResetModel();
    m_entries.clear();
    cleared();
    endResetModel();
}

void ObjectFolderModel::rebuilt() {}

void ObjectFolderModel::cleared() {}

bool ObjectFolderModel::dropOnFolder(const QMimeData*, std::uint32_t, int, Qt::DropAction)
{
    return false;
}

void ObjectFolderModel::addContents(std::uint32_t folderId, int depth)
{
    const auto folder = Archive::ConstObjectPtr<ObjectFolder>::find(folderId);
    if (!folder || depth > maxFolderDepth)
        return;
    for (std::uint32_t child : folder->childIds()) {
        const bool added =
            m_entries.push_back(Entry{folderArray, child, folderId, folderDisplayName(child)})
                .second;
        // A child listed twice, or a folder met again, is not walked a second time.
        if (added)
            addContents(child, depth + 1);
    }
    for (const Archive::ObjectTag& member : folder->items()) {
        Entry entry = memberEntry(member);
        entry.parentId = folderId;
        m_entries.push_back(std::move(entry));
    }
}

int ObjectFolderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int ObjectFolderModel::rowOf(std::pair<std::uint32_t, std::uint32_t> key) const
{
    const auto& byKey = m_entries.get<ByKey>();
    const auto found = byKey.find(std::make_tuple(key.first, key.second));
    if (found == byKey.end())
        return -1;
    return static_cast<int>(m_entries.iterator_to(*found) - m_entries.begin());
}

QModelIndex ObjectFolderModel::indexForFolder(std::uint32_t folderId, int column) const
{
    return indexForEntry({folderArray, folderId}, column);
}

QModelIndex ObjectFolderModel::indexForEntry(std::pair<std::uint32_t, std::uint32_t> key,
                                             int column) const
{
    const int row = rowOf(key);
    return row < 0 ? QModelIndex() : index(row, column);
}

std::pair<std::uint32_t, std::uint32_t> ObjectFolderModel::entryKey(const QModelIndex& index)
{
    return {index.data(EntryArrayRole).toUInt(), index.data(EntryObjectRole).toUInt()};
}

std::uint32_t ObjectFolderModel::entryArray(const QModelIndex& index)
{
    return index.data(EntryArrayRole).toUInt();
}

QVariant ObjectFolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return QVariant();
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry.name;
    case Qt::DecorationRole:
        return entry.arrayId == folderArray ? QVariant(m_folderIcon) : QVariant();
    case EntryArrayRole:
        return entry.arrayId;
    case EntryObjectRole:
        return entry.objectId;
    case EntryParentRole:
        return entry.parentId;
    default:
        return QVariant();
    }
}

bool ObjectFolderModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || entryArray(index) != folderArray)
        return false;
    auto command = std::make_unique<SetPropertyCommand<ObjectFolder, QString, const QString&>>(
        Archive::ObjectId(index.data(EntryObjectRole).toUInt()), value.toString(),
        &ObjectFolder::getUserName, tr("Set Folder Name"), &ObjectFolder::setName, false);
    // An unchanged name holds no change: nothing is pushed, yet the edit counts as done.
    if (command->prepare() && UndoController::isValid(command.get()))
        UndoController::instance().undoStack()->push(command.release());
    return true;
}

Qt::ItemFlags ObjectFolderModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

bool ObjectFolderModel::dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&)
{
    return false;
}

Qt::DropActions ObjectFolderModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions ObjectFolderModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

bool ObjectFolderModel::isBelowRoot(const ObjectFolder& folder) const
{
    std::uint32_t parent = folder.parentId();
    for (int depth = 0; depth <= maxFolderDepth && parent != noFolder; ++depth) {
        if (parent == m_rootId)
            return true;
        const auto above = Archive::ConstObjectPtr<ObjectFolder>::find(parent);
        if (!above)
            return false;
        parent = above->parentId();
    }
    return false;
}

void ObjectFolderModel::applyFolderChanges(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<ObjectFolder> change(signal);
    std::vector<std::uint32_t> removed;
    for (const auto& folder : change.removed)
        removed.push_back(folder.id());
    removeFolders(removed);
    for (const auto& folder : change.added) {
        if (folder.id() == m_rootId || !isBelowRoot(*folder) ||
            rowOf({folderArray, folder.id()}) >= 0)
            continue;
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        m_entries.push_back(
            Entry{folderArray, folder.id(), folder->parentId(), folderDisplayName(folder.id())});
        endInsertRows();
    }
    for (const auto& [before, after] : change.changed)
        changeFolder(*before, *after);
}

void ObjectFolderModel::removeFolders(const std::vector<std::uint32_t>& ids)
{
    if (ids.empty())
        return;
    bitvector bits = Zelkor::makeBitvector(256);
    for (std::uint32_t id : ids) {
        if (id >= bits.size())
            bits.resize(std::size_t(id) + 1);
        bits.set(id);
    }
    emit aboutToRemoveFolders(bits);
    for (std::uint32_t id : ids) {
        const int row = rowOf({folderArray, id});
        if (row < 0)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_entries.erase(m_entries.begin() + row);
        endRemoveRows();
    }
}

void ObjectFolderModel::changeFolder(const ObjectFolder& before, const ObjectFolder& after)
{
    const std::uint32_t id = after.id;
    if (before.items().size() != after.items().size()) {
        emit layoutAboutToBeChanged();
        auto& byKey = m_entries.get<ByKey>();
        for (const Archive::ObjectTag& member : after.items()) {
            const auto found = byKey.find(std::make_tuple(member.arrayId, member.objectId));
            if (found != byKey.end())
                byKey.modify(found, [id](Entry& entry) { entry.parentId = id; });
        }
        emit layoutChanged();
    }
    const int row = rowOf({folderArray, id});
    if (row < 0)
        return;
    const bool renamed = before.getUserName() != after.getUserName();
    const bool moved = before.parentId() != after.parentId();
    if (!renamed && !moved)
        return;
    m_entries.modify(m_entries.begin() + row, [&](Entry& entry) {
        if (renamed)
            entry.name = folderDisplayName(id);
        if (moved)
            entry.parentId = after.parentId();
    });
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell);
}
