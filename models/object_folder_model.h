// The object folders below one root folder, flattened with the objects they hold into one list
// (depth first: a folder's sub-folders, each followed by its own contents, then its members),
// kept in step with the folder array's changes; folders are renamed through undo commands. A
// subclass for one kind of member object names its members and takes drops on a folder.
#pragma once

#include "archive/array_change_signal.h"

#include "zelkor_core/containers/bitvector.h"

#include <QAbstractListModel>
#include <QIcon>

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <utility>

class QMimeData;
class ObjectFolder;

namespace Archive {
class ObjectTag;
}

class ObjectFolderModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { EntryArrayRole = 257, EntryObjectRole = 258, EntryParentRole = 259 };
    static constexpr std::uint32_t folderArray = 28;
    static constexpr std::uint32_t noFolder = 0xFFFFFFFFu;

    struct Entry
    {
        std::uint32_t arrayId = 0;
        std::uint32_t objectId = 0;
        std::uint32_t parentId = noFolder;
        QString name;

        std::pair<std::uint32_t, std::uint32_t> key() const { return {arrayId, objectId}; }
    };

    explicit ObjectFolderModel(std::uint32_t rootFolderId, QObject* parent = nullptr);

    std::uint32_t rootFolder() const { return m_rootId; }
    void rebuild();
    void clear();
    void applyFolderChanges(const Archive::ArrayChangeSignal& signal);

    QModelIndex indexForFolder(std::uint32_t folderId, int column = 0) const;
    QModelIndex indexForEntry(std::pair<std::uint32_t, std::uint32_t> key, int column = 0) const;
    static std::pair<std::uint32_t, std::uint32_t> entryKey(const QModelIndex& index);
    static std::uint32_t entryArray(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

    // Drops on a folder row or on the folder a filter shows; false here.
    virtual bool dropOnFolder(const QMimeData* data, std::uint32_t folderId, int row,
                              Qt::DropAction action);

signals:
    // Before any of the folders' rows go; all ids of one change at once.
    void aboutToRemoveFolders(bitvector folderIds);

protected:
    // Called at the end of a rebuild and of a clear; nothing here.
    virtual void rebuilt();
    virtual void cleared();
    // The entry (array id, object id, name) of one member object; the parent is set here.
    virtual Entry memberEntry(const Archive::ObjectTag& member) const = 0;

private:
    struct ByKey
    {
    };
    using EntrySet = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::random_access<>,
                   boost::multi_index::ordered_unique<
                       boost::multi_index::tag<ByKey>,
                       boost::multi_index::composite_key<
                           Entry, boost::multi_index::member<Entry, std::uint32_t, &Entry::arrayId>,
                           boost::multi_index::member<Entry, std::uint32_t, &Entry::objectId>>>>>;

    void addContents(std::uint32_t folderId, int depth);
    bool isBelowRoot(const ObjectFolder& folder) const;
    int rowOf(std::pair<std::uint32_t, std::uint32_t> key) const;
    void removeFolders(const std::vector<std::uint32_t>& ids);
    void changeFolder(const ObjectFolder& before, const ObjectFolder& after);

    EntrySet m_entries;
    std::uint32_t m_rootId;
    QIcon m_folderIcon;
};
