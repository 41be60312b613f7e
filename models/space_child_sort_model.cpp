#include "models/space_child_sort_model.h"

#include <cstdint>

namespace {

std::int32_t sortSignedKey(const QModelIndex& index, int role)
{
    const QVariant value = index.data(role);
    return value.isValid() ? std::int32_t(value.toUInt()) : -1;
}

} // namespace

SpaceChildSortModel::SpaceChildSortModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void SpaceChildSortModel::replaceRole(int& current, int role)
{
    if (current == role)
        return;
    current = role;
    invalidate();
}

void SpaceChildSortModel::setPrimaryRole(int role)
{
    replaceRole(m_primaryRole, role);
}

void SpaceChildSortModel::setSecondaryRole(int role)
{
    replaceRole(m_secondaryRole, role);
}

void SpaceChildSortModel::setTertiaryRole(int role)
{
    replaceRole(m_tertiaryRole, role);
}

bool SpaceChildSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const std::int32_t leftFirst = sortSignedKey(left, m_primaryRole);
    const std::int32_t rightFirst = sortSignedKey(right, m_primaryRole);
    if (leftFirst != rightFirst)
        return leftFirst < rightFirst;
    if (m_secondaryRole != -1) {
        const unsigned leftSecond = left.data(m_secondaryRole).toUInt();
        const unsigned rightSecond = right.data(m_secondaryRole).toUInt();
        if (leftSecond != rightSecond)
            return leftSecond < rightSecond;
    }
    const unsigned leftThird = left.data(m_tertiaryRole).toUInt();
    const unsigned rightThird = right.data(m_tertiaryRole).toUInt();
    if (leftThird != rightThird)
        return leftThird < rightThird;
    return QSortFilterProxyModel::lessThan(left, right);
}
