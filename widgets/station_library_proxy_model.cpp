#include "widgets/station_library_proxy_model.h"

StationLibraryProxyModel::StationLibraryProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

StationLibraryProxyModel::~StationLibraryProxyModel() = default;

Qt::ItemFlags StationLibraryProxyModel::flags(const QModelIndex& index) const
{
    return QSortFilterProxyModel::flags(index) | Qt::ItemIsDragEnabled;
}
