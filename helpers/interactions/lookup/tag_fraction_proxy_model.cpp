#include "helpers/interactions/lookup/tag_fraction_proxy_model.h"

#include "models/tags/tag_model.h"

#include "model/integrations/tag_fraction_transform_definition.h"

namespace {
std::uint32_t tagIdOf(const QModelIndex& index)
{
    return index.data(TagModel::ObjectIdRole).toUInt();
}
} // namespace

TagFractionProxyModel::TagFractionProxyModel(QObject* parent) : QIdentityProxyModel(parent) {}

void TagFractionProxyModel::setDefinition(
    std::shared_ptr<TagFractionTransformDefinition> definition)
{
    beginResetModel();
    m_definition = std::move(definition);
    endResetModel();
}

QVariant TagFractionProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != LevelRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    if (!m_definition)
        return {};
    const auto level = m_definition->level(tagIdOf(index));
    return level ? QVariant(*level) : QVariant();
}

bool TagFractionProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != LevelRole || !index.isValid() || !m_definition)
        return QIdentityProxyModel::setData(index, value, role);
    const std::uint32_t tagId = tagIdOf(index);
    const auto stored = m_definition->level(tagId);
    if (!value.isValid()) {
        if (!stored)
            return QIdentityProxyModel::setData(index, value, role);
        m_definition->clearLevel(tagId);
    } else {
        const double level = value.toDouble();
        // Equal unless one is less or greater or either is NaN.
        if (stored && !(*stored < level) && !(*stored > level) && level == level &&
            *stored == *stored)
            return QIdentityProxyModel::setData(index, value, role);
        m_definition->setLevel(tagId, level);
    }
    const QModelIndex root = index.parent();
    emit dataChanged(this->index(0, 0, root),
                     this->index(rowCount(root) - 1, columnCount(root) - 1, root), {LevelRole});
    return true;
}

Qt::ItemFlags TagFractionProxyModel::flags(const QModelIndex& index) const
{
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
