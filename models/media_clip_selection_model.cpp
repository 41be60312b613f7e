#include "models/media_clip_selection_model.h"

#include "appengine/tovik_selection_manager.h"

#include "zelkor_core/app/archive_object_model.h"

namespace {

constexpr Archive::ArrayId mediaClipArray = 7;
constexpr std::size_t mediaClipIdWidth = 256;

} // namespace

MediaClipSelectionModel::MediaClipSelectionModel(TovikSelectionManager& manager,
                                                 QAbstractItemModel* model, QObject* parent)
    : TovikSelectionModelBridge(manager, model, mediaClipArray, mediaClipIdWidth,
                                ArchiveObjectModel::ObjectIdRole, parent)
{
}

QModelIndex MediaClipSelectionModel::indexForObject(Archive::ArrayId, Archive::ObjectId objectId)
{
    return ArchiveObjectModel::indexForObjectId(model(), objectId);
}

void MediaClipSelectionModel::selectObject(Archive::ObjectId objectId, int mode)
{
    manager().selectMediaClip(objectId, mode);
}

void MediaClipSelectionModel::selectObjects(const bitvector& ids, int mode)
{
    manager().selectMediaClips(ids, mode);
}
