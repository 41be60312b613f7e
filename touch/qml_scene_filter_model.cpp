#include "touch/qml_scene_filter_model.h"

namespace Touch {
namespace V1 {

namespace {

constexpr int sceneRole = 257;
constexpr int numberRole = 259;
constexpr int spaceRole = 260;

} // namespace

QmlSceneFilterModel::QmlSceneFilterModel(QObject* parent)
    : QmlSortFilterModel(Sorting::Sorted, parent)
{
}

void QmlSceneFilterModel::setSpaceId(int id)
{
    setFilterValue(m_spaceId, id);
}

void QmlSceneFilterModel::setOffVisible(bool visible)
{
    setFilterValue(m_offVisible, visible);
}

bool QmlSceneFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (m_spaceId == -1)
        return false;
    if (!m_offVisible && sourceUInt(sourceRow, numberRole) == 0)
        return false;
    return sourceUInt(sourceRow, spaceRole) == uint(m_spaceId);
}

bool QmlSceneFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const uint a = left.data(numberRole).toUInt();
    const uint b = right.data(numberRole).toUInt();
    return a != 0 && (b == 0 || a < b);
}

QVariant QmlSceneFilterModel::offScene() const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return {};
    for (int row = 0; row < source->rowCount(); ++row)
        if (sourceUInt(row, spaceRole) == uint(m_spaceId) && sourceUInt(row, numberRole) == 0)
            return source->index(row, 0).data(sceneRole);
    return {};
}

} // namespace V1
} // namespace Touch
