#include "helpers/interactions/integration_property_model.h"

#include "model/integrations/integration_property_registry.h"

#include "archive/object_access.h"

IntegrationPropertyModel::IntegrationPropertyModel(QObject* parent)
    : QAbstractListModel(parent),
      m_library(Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
          IntegrationPropertyLibrary::fixedId))
{
}

void IntegrationPropertyModel::setAccessor(IntegrationPropertyAccessor accessor)
{
    if (accessor == m_accessor)
        return;
    beginResetModel();
    m_accessor = accessor;
    endResetModel();
}

int IntegrationPropertyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_library ? 0 : m_library->kindCount(m_accessor);
}

QVariant IntegrationPropertyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    const QUuid kind = m_library->kindAt(m_accessor, index.row());
    if (role == Qt::DisplayRole)
        return integrationPropertyName(kind);
    if (role == KindRole)
        return QVariant::fromValue(kind);
    return {};
}
