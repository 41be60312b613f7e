#include "helpers/interactions/lookup/scene_lookup_model.h"

#include "helpers/interactions/lookup/object_id_mime_data.h"

#include "model/object_display_names.h"

SceneLookupModel::SceneLookupModel(QObject* parent) : TransformLookupModel(sceneIdsMimeType, parent)
{
    connect(this, &TransformLookupModel::objectIdsChanged, this,
            &SceneLookupModel::sceneIdsChanged);
}

QVariant SceneLookupModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const Archive::ObjectId id = objectIds()[index.row()];
    if (id == Archive::ObjectId(-1))
        return {};
    return sceneListName(id);
}
