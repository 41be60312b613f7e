#include "programming/presets/library_model.h"

#include "programming/presets/library.h"

namespace PresetTemplates {

LibraryModel::LibraryModel(const Library& library, QObject* parent)
    : QAbstractListModel(parent), m_library(library)
{
    connect(&library, &Library::aboutToAddPresetTemplate, this,
            [this](index_t row) { beginInsertRows(QModelIndex(), row, row); });
    connect(&library, &Library::addedPresetTemplate, this, [this] { endInsertRows(); });
    connect(&library, &Library::aboutToRemovePresetTemplate, this,
            [this](index_t row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(&library, &Library::removedPresetTemplate, this, [this] { endRemoveRows(); });
    connect(&library, &Library::presetDataChanged, this, &LibraryModel::announceAllRowsChanged);
    connect(&library, &Library::idsChanged, this, &LibraryModel::announceAllRowsChanged);
}

LibraryModel::~LibraryModel() = default;

int LibraryModel::rowCount(const QModelIndex&) const
{
    return int(m_library.entries().size());
}

QVariant LibraryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Library::Entry& entry = m_library.entries()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return entry.name();
    case Qt::DecorationRole:
        return entry.icon();
    case IdRole:
        return int(entry.id);
    case TagsRole:
        return entry.tags();
    case ElementTypeRole:
        return static_cast<unsigned int>(entry.elementType());
    default:
        return {};
    }
}

QModelIndex LibraryModel::modelIndexOf(unsigned short id) const
{
    const int row = m_library.rowOfTemplate(id);
    return row < 0 ? QModelIndex() : index(row, 0);
}

void LibraryModel::announceAllRowsChanged()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {});
}

} // namespace PresetTemplates
