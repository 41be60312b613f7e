// The selection bridge of the fixture lists: rows of TovikItemModels::Fixtures (or of any proxy
// chain over it) and the fixtures of the selection manager, in step in both directions. The
// owner creates it with the view as parent, installs it on the view and forwards the manager's
// selectionChanged to onSelectionChanged.
#pragma once

#include "models/tovik_selection_model_bridge.h"

class FixtureSelectionModel : public TovikSelectionModelBridge
{
    Q_OBJECT
public:
    FixtureSelectionModel(TovikSelectionManager& manager, QAbstractItemModel* model,
                          QObject* parent = nullptr);

protected:
    QModelIndex indexForObject(Archive::ArrayId arrayId, Archive::ObjectId objectId) override;
    void selectObject(Archive::ObjectId objectId, int mode) override;
    void selectObjects(const bitvector& ids, int mode) override;
};
