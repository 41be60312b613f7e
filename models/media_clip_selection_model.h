// The selection bridge of the media list: rows of TovikItemModels::MediaClips (or a proxy over
// it) and the media clips of the selection manager, in step in both directions.
#pragma once

#include "models/tovik_selection_model_bridge.h"

class MediaClipSelectionModel : public TovikSelectionModelBridge
{
    Q_OBJECT
public:
    MediaClipSelectionModel(TovikSelectionManager& manager, QAbstractItemModel* model,
                            QObject* parent = nullptr);

protected:
    QModelIndex indexForObject(Archive::ArrayId arrayId, Archive::ObjectId objectId) override;
    void selectObject(Archive::ObjectId objectId, int mode) override;
    void selectObjects(const bitvector& ids, int mode) override;
};
