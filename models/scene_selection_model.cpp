#include "models/scene_selection_model.h"

#include "appengine/tovik_selection_manager.h"

#include "zelkor_core/app/archive_object_model.h"

namespace {

constexpr Archive::ArrayId bridgedSceneArray = 48;
constexpr std::size_t bridgedSceneWidth = 500;

} // namespace

SceneSelectionModel::SceneSelectionModel(TovikSelectionManager& manager, QAbstractItemModel* model,
                                         QObject* parent)
    : TovikSelectionModelBridge(manager, model, bridgedSceneArray, bridgedSceneWidth,
                                ArchiveObjectModel::ObjectIdRole, parent)
{
}

QModelIndex SceneSelectionModel::indexForObject(Archive::ArrayId, Archive::ObjectId objectId)
{
    return ArchiveObjectModel::indexForObjectId(model(), objectId);
}

void SceneSelectionModel::selectObject(Archive::ObjectId objectId, int mode)
{
    manager().selectScene(objectId, mode);
}

void SceneSelectionModel::selectObjects(const bitvector& ids, int mode)
{
    manager().selectScenes(ids, mode);
}
