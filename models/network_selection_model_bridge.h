// The network list's selection kept in step with the project selection: the controller row
// selects the controller, device rows select remote devices, and one commit never mixes the
// two kinds (the kind of the last row collected wins). The view's owner connects the selection
// manager's selectionChanged to onSelectionChanged.
#pragma once

#include "zelkor_core/app/selection_model_bridge.h"

#include "zelkor_core/containers/bitvector.h"

class NetworkModel;
class TovikAppEngine;
class TovikSelectionManager;

class NetworkSelectionModelBridge : public SelectionModelBridge
{
    Q_OBJECT
public:
    // model is what the view shows: the engine's network model or one proxy over it.
    NetworkSelectionModelBridge(TovikAppEngine& engine, QAbstractItemModel* model,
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
    // The array (19 or 20) and object id of a row; array -1 for anything else.
    std::pair<int, Archive::ObjectId> objectAt(const QModelIndex& index) const;

    NetworkModel* m_network;
    TovikSelectionManager* m_manager;
    bitvector m_controllers;
    bitvector m_devices;
};
