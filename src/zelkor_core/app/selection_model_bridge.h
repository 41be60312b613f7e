// A view's selection model that keeps the view's selection and the selection manager's in step
// in both directions. A subclass binds it to its model and array by implementing the pure
// virtual operations and connects the manager's selectionChanged to onSelectionChanged.
#pragma once

#include "zelkor_core/app/id_change_set.h"

#include <QItemSelectionModel>

class SelectionModelBridge : public QItemSelectionModel
{
    Q_OBJECT
public:
    using QItemSelectionModel::QItemSelectionModel;

    // One range per run of set rows under parent, in column 0, lowest run first.
    void buildItemSelection(const QModelIndex& parent, const bitvector& rows,
                            QItemSelection& selection) const;

public slots:
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override;
    void clear() override;
    // Brings the view's selection in line with a manager change; deselections first.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

protected:
    // Whether changes of this array concern the bridge.
    virtual bool handlesArray(Archive::ArrayId arrayId) = 0;
    // The model index of an object; invalid when it is not shown.
    virtual QModelIndex indexForObject(Archive::ArrayId arrayId, Archive::ObjectId objectId) = 0;
    // Applies one index to the manager with a SelectionManager::SelectionFlag mode.
    virtual void applyIndex(const QModelIndex& index, int mode) = 0;
    // Forgets the ids collected so far.
    virtual void beginCollect() = 0;
    // Notes the index's object id for the next commit; false when the index has no object.
    virtual bool collectIndex(const QModelIndex& index) = 0;
    // Applies the collected ids to the manager with mode; may add Clear to mode.
    virtual void commitCollected(int& mode) = 0;
    // Clears the manager's selection of the bridge's array.
    virtual void clearManagerSelection() = 0;

private:
    void applyChanges(const IdChangeSet& changes, QItemSelectionModel::SelectionFlags command);

    bool m_updating = false;
};
