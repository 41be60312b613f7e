#include "appengine/station_library_model.h"

#include "appengine/station_library.h"

StationLibraryModel::StationLibraryModel(const StationLibrary& library, QObject* parent)
    : QAbstractListModel(parent), m_library(library)
{
}

StationLibraryModel::~StationLibraryModel() = default;

int StationLibraryModel::rowCount(const QModelIndex&) const
{
    return m_library.count();
}

int StationLibraryModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant StationLibraryModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role == Qt::DisplayRole && section == 0)
        return tr("Name");
    return QVariant();
}

QVariant StationLibraryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const StationModel* model = m_library.entryAt(index.row());
    if (!model)
        return QVariant();
    if (role == modelKeyRole)
        return model->id;
    if (role == Qt::DisplayRole && index.column() == 0)
        return model->name;
    return QVariant();
}
