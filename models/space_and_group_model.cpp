#include "models/space_and_group_model.h"

#include "models/groups.h"
#include "models/item_model_engine_services.h"
#include "models/space_group_filter_model.h"
#include "models/space_model.h"

namespace {

constexpr int combinedGroupArray = 5;
constexpr int combinedSpaceArray = 45;

// The source role of each combined role, for space rows and for group rows.
struct CombinedRoleMap
{
    int role;
    int spaceRole;
    int groupRole;
};

constexpr CombinedRoleMap combinedRoleMap[] = {
    {SpaceAndGroupModel::ObjectIdRole, ArchiveObjectModel::ObjectIdRole,
     ArchiveObjectModel::ObjectIdRole},
    {SpaceAndGroupModel::OrderKeyRole, SpaceModel::SpaceOrderRole,
     TovikItemModels::Groups::SpaceOrderRole},
    {SpaceAndGroupModel::UserNumberRole, SpaceModel::UserNumberRole,
     TovikItemModels::Groups::UserNumberRole},
    {SpaceAndGroupModel::OrderIndexRole, SpaceModel::SpaceOrderIndexRole,
     TovikItemModels::Groups::SpaceOrderIndexRole},
    {SpaceAndGroupModel::ColoursRole, SpaceModel::SpaceColoursRole,
     TovikItemModels::Groups::SpaceColoursRole},
    {SpaceAndGroupModel::ColourRole, SpaceModel::SpaceColourRole,
     TovikItemModels::Groups::GroupColourRole},
    {SpaceAndGroupModel::UnderMouseRole, SpaceModel::UnderMouseRole,
     TovikItemModels::Groups::UnderMouseRole},
};

} // namespace

SpaceAndGroupModel::SpaceAndGroupModel(TovikAppEngine& engine, QObject* parent)
    : QConcatenateTablesProxyModel(parent), m_spaces(engineSpaceModel(engine)),
      m_groups(engineGroupsModel(engine)), m_spaceGroups(new SpaceGroupFilterModel(this))
{
    if (m_spaces)
        addSourceModel(m_spaces);
    if (m_groups) {
        m_spaceGroups->setSourceModel(m_groups);
        addSourceModel(m_spaceGroups);
    }
}

QModelIndex SpaceAndGroupModel::indexFor(Archive::ArrayId arrayId, Archive::ObjectId objectId) const
{
    if (arrayId == Archive::ArrayId(combinedSpaceArray) && m_spaces) {
        const int row = m_spaces->rowForObjectId(objectId);
        return row < 0 ? QModelIndex() : mapFromSource(m_spaces->index(row, 0));
    }
    if (arrayId == Archive::ArrayId(combinedGroupArray) && m_groups) {
        const int row = m_groups->rowForObjectId(objectId);
        if (row < 0)
            return QModelIndex();
        const QModelIndex filtered = m_spaceGroups->mapFromSource(m_groups->index(row, 0));
        return filtered.isValid() ? mapFromSource(filtered) : QModelIndex();
    }
    return QModelIndex();
}

int SpaceAndGroupModel::arrayIdOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const QAbstractItemModel* source = mapToSource(index).model();
    if (source && source == m_spaces)
        return combinedSpaceArray;
    if (source && source == m_spaceGroups)
        return combinedGroupArray;
    return -1;
}

QVariant SpaceAndGroupModel::data(const QModelIndex& index, int role) const
{
    const int arrayId = arrayIdOf(index);
    if (arrayId < 0)
        return QVariant();
    if (role == ArrayIdRole)
        return arrayId;
    if (role == IsGroupRole)
        return arrayId == combinedGroupArray;
    const QModelIndex source = mapToSource(index);
    for (const CombinedRoleMap& map : combinedRoleMap)
        if (map.role == role)
            return source.data(arrayId == combinedGroupArray ? map.groupRole : map.spaceRole);
    return source.data(role);
}
