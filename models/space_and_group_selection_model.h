// The selection bridge of the combined spaces-and-groups list (or a proxy over it): a selection
// holds spaces or groups, never both; the kind collected last in one gesture wins.
#pragma once

#include "zelkor_core/app/selection_model_bridge.h"

class TovikSelectionManager;

class SpaceAndGroupSelectionModel : public SelectionModelBridge
{
    Q_OBJECT
public:
    SpaceAndGroupSelectionModel(TovikSelectionManager& manager, QAbstractItemModel* model,
                                QObject* parent = nullptr);

protected:
    bool handlesArray(Archive::ArrayId arrayId) override;
    QModelIndex indexForObject(Archive::ArrayId arrayId, Archive::ObjectId objectId) override;
    void applyIndex(const QModelIndex& index, int mode) override;
    void beginCollect() override;
    bool collectIndex(const QModelIndex& index) override;
    void commitCollected(int& mode) override;
    void clearManagerSelection() override;

private:
    TovikSelectionManager& m_manager;
    bitvector m_collectedSpaces;
    bitvector m_collectedGroups;
};
