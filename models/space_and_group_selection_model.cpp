#include "models/space_and_group_selection_model.h"

#include "models/space_and_group_model.h"

#include "appengine/tovik_selection_manager.h"

#include <QAbstractProxyModel>

#include <vector>

namespace {

constexpr Archive::ArrayId bridgeGroupArray = 5;
constexpr Archive::ArrayId bridgeSpaceArray = 45;
constexpr std::size_t bridgeSpaceBits = 30;
constexpr std::size_t bridgeGroupBits = 1867;
constexpr int bridgeClearFirst = 4;

// The index's array and id; false when either is missing or out of range.
bool bridgeArrayAndId(const QModelIndex& index, Archive::ArrayId& arrayId, Archive::ObjectId& id)
{
    bool arrayOk = false;
    bool idOk = false;
    const qint64 array = index.data(SpaceAndGroupModel::ArrayIdRole).toLongLong(&arrayOk);
    const qint64 object = index.data(SpaceAndGroupModel::ObjectIdRole).toLongLong(&idOk);
    if (!arrayOk || !idOk || object < 0 || object >= qint64(Archive::INVALID_OBJECT))
        return false;
    arrayId = Archive::ArrayId(array);
    id = Archive::ObjectId(object);
    return arrayId == bridgeGroupArray || arrayId == bridgeSpaceArray;
}

} // namespace

SpaceAndGroupSelectionModel::SpaceAndGroupSelectionModel(TovikSelectionManager& manager,
                                                         QAbstractItemModel* model, QObject* parent)
    : SelectionModelBridge(model, parent), m_manager(manager), m_collectedSpaces(bridgeSpaceBits),
      m_collectedGroups(bridgeGroupBits)
{
    connect(&manager, &SelectionManager::selectionChanged, this,
            &SpaceAndGroupSelectionModel::onSelectionChanged);
}

bool SpaceAndGroupSelectionModel::handlesArray(Archive::ArrayId arrayId)
{
    return arrayId == bridgeGroupArray || arrayId == bridgeSpaceArray;
}

QModelIndex SpaceAndGroupSelectionModel::indexForObject(Archive::ArrayId arrayId,
                                                        Archive::ObjectId objectId)
{
    std::vector<const QAbstractProxyModel*> proxies;
    const QAbstractItemModel* current = model();
    while (current) {
        if (const auto* combined = qobject_cast<const SpaceAndGroupModel*>(current)) {
            QModelIndex index = combined->indexFor(arrayId, objectId);
            for (auto proxy = proxies.rbegin(); proxy != proxies.rend() && index.isValid(); ++proxy)
                index = (*proxy)->mapFromSource(index);
            return index;
        }
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(current);
        if (!proxy)
            break;
        proxies.push_back(proxy);
        current = proxy->sourceModel();
    }
    return QModelIndex();
}

void SpaceAndGroupSelectionModel::applyIndex(const QModelIndex& index, int mode)
{
    Archive::ArrayId arrayId = 0;
    Archive::ObjectId id = 0;
    if (!bridgeArrayAndId(index, arrayId, id))
        return;
    if (arrayId == bridgeGroupArray)
        m_manager.selectGroup(id, mode);
    else
        m_manager.selectSpace(id, mode);
}

void SpaceAndGroupSelectionModel::beginCollect()
{
    m_collectedSpaces.reset();
    m_collectedGroups.reset();
}

bool SpaceAndGroupSelectionModel::collectIndex(const QModelIndex& index)
{
    Archive::ArrayId arrayId = 0;
    Archive::ObjectId id = 0;
    if (!bridgeArrayAndId(index, arrayId, id))
        return false;
    if (arrayId == bridgeGroupArray) {
        Zelkor::setBit(m_collectedGroups, id, false);
        m_collectedSpaces.reset();
    } else {
        Zelkor::setBit(m_collectedSpaces, id, false);
        m_collectedGroups.reset();
    }
    return true;
}

void SpaceAndGroupSelectionModel::commitCollected(int& mode)
{
    if (m_collectedSpaces.any()) {
        if (m_manager.isSelected(bridgeGroupArray, Archive::INVALID_OBJECT))
            mode |= bridgeClearFirst;
        m_manager.selectSpaces(m_collectedSpaces, mode);
    } else if (m_collectedGroups.any()) {
        if (m_manager.isSelected(bridgeSpaceArray, Archive::INVALID_OBJECT))
            mode |= bridgeClearFirst;
        m_manager.selectGroups(m_collectedGroups, mode);
    } else {
        clearManagerSelection();
    }
}

void SpaceAndGroupSelectionModel::clearManagerSelection()
{
    m_manager.lock();
    m_manager.clearSelection(bridgeSpaceArray);
    m_manager.clearSelection(bridgeGroupArray);
    m_manager.unlock();
}
