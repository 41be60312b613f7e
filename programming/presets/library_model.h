// The item model of the preset template registry for the template pickers: one row per registry
// entry in registry order, with the entry's name, icon, id, tags and element type. It follows
// the registry's add and remove signals row by row; a change of names or ids repaints all rows.
#pragma once

#include <QAbstractListModel>

namespace PresetTemplates {

class Library;

class LibraryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { IdRole = 257, TagsRole = 258, ElementTypeRole = 259 };

    explicit LibraryModel(const Library& library, QObject* parent = nullptr);
    ~LibraryModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The first row of the template; invalid when no entry has the id.
    QModelIndex modelIndexOf(unsigned short id) const;

protected:
    const Library& library() const { return m_library; }

private:
    void announceAllRowsChanged();

    const Library& m_library;
};

} // namespace PresetTemplates
