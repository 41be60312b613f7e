#include "helpers/touch_station/checkable_tag_set_proxy_model.h"

namespace {

// A row without a tag set answers -1; growing a bit set that far would take gigabytes.
constexpr std::uint32_t maxTagSetId = 0xFFFF;

} // namespace

QVariant CheckableTagSetProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::data(index, role);
    const std::uint32_t id = tagSetIdOfRow(index);
    std::size_t hiding = 0;
    for (const auto& entry : excludedTagSets)
        if (id < entry.second.size() && entry.second.test(id))
            ++hiding;
    if (hiding == 0)
        return Qt::Checked;
    return hiding == excludedTagSets.size() ? Qt::Unchecked : Qt::PartiallyChecked;
}

bool CheckableTagSetProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::setData(index, value, role);
    const std::uint32_t id = tagSetIdOfRow(index);
    const bool shown = Qt::CheckState(value.toInt()) == Qt::Checked;
    for (auto& entry : excludedTagSets) {
        bitvector& hidden = entry.second;
        if (shown) {
            if (id < hidden.size())
                hidden.reset(id);
        } else if (id <= maxTagSetId) {
            if (id >= hidden.size())
                hidden.resize(std::size_t(id) + 1);
            hidden.set(id);
        }
    }
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CheckableTagSetProxyModel::flags(const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return Qt::NoItemFlags;
    return QIdentityProxyModel::flags(index) | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

std::uint32_t CheckableTagSetProxyModel::tagSetIdOfRow(const QModelIndex& index) const
{
    return QIdentityProxyModel::data(index, Qt::UserRole).toUInt();
}
