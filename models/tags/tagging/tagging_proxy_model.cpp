#include "models/tags/tagging/tagging_proxy_model.h"

#include "models/tags/tagging/display_data_cache.h"

namespace {

constexpr int tagSetKind = 46;
constexpr int tagKind = 47;

} // namespace

TaggingProxyModel::TaggingProxyModel(Tagging::DisplayDataCache* cache, int kindRole, int idRole,
                                     QObject* parent)
    : QIdentityProxyModel(parent), m_cache(cache), m_kindRole(kindRole), m_idRole(idRole)
{
}

int TaggingProxyModel::rowKind(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    bool ok = false;
    const int kind = QIdentityProxyModel::data(index, m_kindRole).toInt(&ok);
    return ok ? kind : -1;
}

std::uint32_t TaggingProxyModel::rowId(const QModelIndex& index) const
{
    bool ok = false;
    const uint id = QIdentityProxyModel::data(index, m_idRole).toUInt(&ok);
    return ok ? id : Archive::INVALID_OBJECT;
}

QVariant TaggingProxyModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case KindRole:
        return rowKind(index);
    case HighlightRole: {
        const int kind = rowKind(index);
        if (kind == tagKind)
            return m_cache->hoveredTag() != Archive::INVALID_OBJECT &&
                   m_cache->isHoveredTag(rowId(index));
        if (kind >= 0 && std::uint32_t(kind) == m_cache->arrayId())
            return m_cache->objectHasHoveredTag(rowId(index));
        return false;
    }
    case CheckStateRole: {
        const int kind = rowKind(index);
        Qt::CheckState state = Qt::Unchecked;
        if (kind == tagSetKind)
            state = m_cache->tagSetCheckState(rowId(index));
        else if (kind == tagKind)
            state = m_cache->tagCheckState(rowId(index));
        else if (kind >= 0 && std::uint32_t(kind) == m_cache->arrayId())
            state = m_cache->isObjectSelected(rowId(index)) ? Qt::Checked : Qt::Unchecked;
        return QVariant::fromValue(state);
    }
    case TagNamesRole: {
        const int kind = rowKind(index);
        if (kind >= 0 && std::uint32_t(kind) == m_cache->arrayId())
            return m_cache->tagNames(rowId(index));
        return QString();
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

void TaggingProxyModel::notifyDataChanged(const QModelIndex& index)
{
    if (checkIndex(index, CheckIndexOption::IndexIsValid))
        emit dataChanged(index, index, {});
}

void TaggingProxyModel::notifyDataChanged(const QModelIndex& first, const QModelIndex& last)
{
    if (checkIndex(first, CheckIndexOption::IndexIsValid) &&
        checkIndex(last, CheckIndexOption::IndexIsValid))
        emit dataChanged(first, last, {});
}
