#include "models/tovik_selection_model_bridge.h"

#include "appengine/tovik_selection_manager.h"

TovikSelectionModelBridge::TovikSelectionModelBridge(TovikSelectionManager& manager,
                                                     QAbstractItemModel* model,
                                                     Archive::ArrayId arrayId, std::size_t width,
                                                     int idRole, QObject* parent)
    : SelectionModelBridge(model, parent), m_manager(manager), m_arrayId(arrayId),
      m_collected(width), m_idRole(idRole)
{
}

bool TovikSelectionModelBridge::handlesArray(Archive::ArrayId arrayId)
{
    return arrayId == m_arrayId;
}

qint64 TovikSelectionModelBridge::idAt(const QModelIndex& index) const
{
    if (!model() || index.row() < 0 || index.column() < 0)
        return -1;
    bool ok = false;
    const qint64 id = index.data(m_idRole).toLongLong(&ok);
    return ok && id >= 0 && id < qint64(Archive::INVALID_OBJECT) ? id : -1;
}

void TovikSelectionModelBridge::applyIndex(const QModelIndex& index, int mode)
{
    const qint64 id = idAt(index);
    if (id >= 0)
        selectObject(Archive::ObjectId(id), mode);
}

void TovikSelectionModelBridge::beginCollect()
{
    m_collected.reset();
}

bool TovikSelectionModelBridge::collectIndex(const QModelIndex& index)
{
    const qint64 id = idAt(index);
    if (id < 0 || std::size_t(id) >= m_collected.size())
        return false;
    m_collected.set(std::size_t(id));
    return true;
}

void TovikSelectionModelBridge::commitCollected(int& mode)
{
    selectObjects(m_collected, mode);
}

void TovikSelectionModelBridge::clearManagerSelection()
{
    m_manager.clearSelection(m_arrayId);
}
