// List model of the recently opened project files of a RecentFiles store, with a "browse" row in
// place of the list while the store is empty.
#pragma once

#include <QAbstractListModel>

class RecentFiles;

class RecentFilesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { PathRole = 257, FirstRowNumberRole = 258 };

    // The store is not owned; each change of it resets the model.
    explicit RecentFilesModel(RecentFiles* store, QObject* parent = nullptr);

    void setShowBrowseRow(bool show);
    bool showBrowseRow() const { return m_showBrowseRow; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only FirstRowNumberRole on row 0 is writable.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Removes stored files; the range must lie within the list.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    int fileCount() const;

    RecentFiles* m_store;
    unsigned m_firstRowNumber = 0;
    bool m_showBrowseRow = true;
};
