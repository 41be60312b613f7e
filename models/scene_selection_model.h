// The selection bridge of a scene list: rows of the scene model (or a proxy over it) and the
// scenes of the selection manager, in step in both directions.
#pragma once

#include "models/tovik_selection_model_bridge.h"

class SceneSelectionModel : public TovikSelectionModelBridge
{
    Q_OBJECT
public:
    SceneSelectionModel(TovikSelectionManager& manager, QAbstractItemModel* model,
                        QObject* parent = nullptr);

protected:
    QModelIndex indexForObject(Archive::ArrayId arrayId, Archive::ObjectId objectId) override;
    void selectObject(Archive::ObjectId objectId, int mode) override;
    void selectObjects(const bitvector& ids, int mode) override;
};
