// A selection bridge bound to one typed array of the application's selection manager: a view's
// row selection goes to the manager as ids read from the rows' id role, and the manager's changes
// of that array come back as row selections. Subclasses name the model lookup and the manager's
// calls for one id and for a set of ids.
#pragma once

#include "zelkor_core/app/selection_model_bridge.h"

#include "zelkor_core/containers/bitvector.h"

class TovikSelectionManager;

class TovikSelectionModelBridge : public SelectionModelBridge
{
    Q_OBJECT
public:
    // width is the id capacity of the collecting set: larger ids are never collected.
    TovikSelectionModelBridge(TovikSelectionManager& manager, QAbstractItemModel* model,
                              Archive::ArrayId arrayId, std::size_t width, int idRole,
                              QObject* parent);

protected:
    bool handlesArray(Archive::ArrayId arrayId) override;
    void applyIndex(const QModelIndex& index, int mode) override;
    void beginCollect() override;
    bool collectIndex(const QModelIndex& index) override;
    void commitCollected(int& mode) override;
    void clearManagerSelection() override;

    virtual void selectObject(Archive::ObjectId objectId, int mode) = 0;
    virtual void selectObjects(const bitvector& ids, int mode) = 0;

    TovikSelectionManager& manager() const { return m_manager; }

private:
    // The index's id, or -1 for an invalid index or one without an id.
    qint64 idAt(const QModelIndex& index) const;

    TovikSelectionManager& m_manager;
    Archive::ArrayId m_arrayId;
    bitvector m_collected;
    int m_idRole;
};
