// The content of one object folder (or, recursively, of the folder and everything below it) of
// an ObjectFolderModel, folders first (last when recursive), then by natural order of the names;
// drops on a folder row or on the empty area go to the model's dropOnFolder.
#pragma once

#include <QSortFilterProxyModel>

#include <cstdint>
#include <set>
#include <utility>

class ObjectFolderFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ObjectFolderFilterModel(QObject* parent = nullptr);

    void setFolder(std::uint32_t folderId);
    std::uint32_t folder() const { return m_folderId; }
    void setRecursive(bool recursive);

    QModelIndex indexForEntry(std::pair<std::uint32_t, std::uint32_t> key) const;
    std::pair<std::uint32_t, std::uint32_t> entryKeyAt(const QModelIndex& index) const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void collectFolders(std::uint32_t folderId, int depth);

    std::uint32_t m_folderId = 0xFFFFFFFFu;
    std::set<std::uint32_t> m_folders;
    bool m_recursive = false;
};
