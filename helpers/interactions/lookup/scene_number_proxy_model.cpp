#include "helpers/interactions/lookup/scene_number_proxy_model.h"

#include "model/integrations/scene_number_transform_definition.h"

namespace {
std::uint32_t sceneIdOf(const QModelIndex& index)
{
    // The scene list models give the object id under the role after Qt::UserRole.
    return index.data(Qt::UserRole + 1).toUInt();
}
} // namespace

SceneNumberProxyModel::SceneNumberProxyModel(QObject* parent) : QIdentityProxyModel(parent) {}

void SceneNumberProxyModel::setDefinition(
    std::shared_ptr<SceneNumberTransformDefinition> definition)
{
    beginResetModel();
    m_definition = std::move(definition);
    endResetModel();
}

QVariant SceneNumberProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != NumberRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    if (!m_definition)
        return {};
    const auto number = m_definition->number(sceneIdOf(index));
    return number ? QVariant(uint(*number)) : QVariant();
}

bool SceneNumberProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != NumberRole || !index.isValid() || !m_definition)
        return QIdentityProxyModel::setData(index, value, role);
    const std::uint32_t sceneId = sceneIdOf(index);
    const auto stored = m_definition->number(sceneId);
    if (!value.isValid()) {
        if (!stored)
            return QIdentityProxyModel::setData(index, value, role);
        m_definition->clearNumber(sceneId);
    } else {
        const auto number = std::int32_t(value.toUInt());
        if (stored && *stored == number)
            return QIdentityProxyModel::setData(index, value, role);
        m_definition->setNumber(sceneId, number);
    }
    const QModelIndex root = index.parent();
    emit dataChanged(this->index(0, 0, root),
                     this->index(rowCount(root) - 1, columnCount(root) - 1, root), {NumberRole});
    return true;
}

Qt::ItemFlags SceneNumberProxyModel::flags(const QModelIndex& index) const
{
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
