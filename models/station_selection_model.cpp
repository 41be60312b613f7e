#include "models/station_selection_model.h"

#include "appengine/tovik_selection_manager.h"

#include "zelkor_core/app/archive_object_model.h"

namespace {

constexpr Archive::ArrayId bridgedStationArray = 50;
constexpr std::size_t bridgedStationWidth = 100;

} // namespace

StationSelectionModel::StationSelectionModel(TovikSelectionManager& manager,
                                             QAbstractItemModel* model, QObject* parent)
    : TovikSelectionModelBridge(manager, model, bridgedStationArray, bridgedStationWidth,
                                ArchiveObjectModel::ObjectIdRole, parent)
{
}

QModelIndex StationSelectionModel::indexForObject(Archive::ArrayId, Archive::ObjectId objectId)
{
    return ArchiveObjectModel::indexForObjectId(model(), objectId);
}

void StationSelectionModel::selectObject(Archive::ObjectId objectId, int mode)
{
    manager().selectStation(objectId, mode);
}

void StationSelectionModel::selectObjects(const bitvector& ids, int mode)
{
    manager().selectStations(ids, mode);
}
