// The selection bridge of a station list: rows of the station model (or a proxy over it) and
// the stations of the selection manager, in step in both directions; selecting a station also
// selects the remote device bound to it.
#pragma once

#include "models/tovik_selection_model_bridge.h"

class StationSelectionModel : public TovikSelectionModelBridge
{
    Q_OBJECT
public:
    StationSelectionModel(TovikSelectionManager& manager, QAbstractItemModel* model,
                          QObject* parent = nullptr);

protected:
    QModelIndex indexForObject(Archive::ArrayId arrayId, Archive::ObjectId objectId) override;
    void selectObject(Archive::ObjectId objectId, int mode) override;
    void selectObjects(const bitvector& ids, int mode) override;
};
