#include "helpers/interactions/integration_property_provider_model.h"

#include "widgets/util/integration_description_texts.h"

#include "archive/object_access.h"

IntegrationPropertyProviderModel::IntegrationPropertyProviderModel(QObject* parent)
    : QAbstractListModel(parent),
      m_library(Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
          IntegrationPropertyLibrary::fixedId))
{
}

void IntegrationPropertyProviderModel::setAccessor(IntegrationPropertyAccessor accessor)
{
    if (accessor == m_accessor)
        return;
    beginResetModel();
    m_accessor = accessor;
    recompute();
    endResetModel();
}

void IntegrationPropertyProviderModel::setPropertyId(const QUuid& propertyId)
{
    if (propertyId == m_propertyId)
        return;
    beginResetModel();
    m_propertyId = propertyId;
    recompute();
    endResetModel();
}

void IntegrationPropertyProviderModel::recompute()
{
    m_providers =
        m_library ? m_library->providers(m_accessor, m_propertyId) : decltype(m_providers)();
}

int IntegrationPropertyProviderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_providers.size());
}

QVariant IntegrationPropertyProviderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    const IntegrationPropertyProvider& provider = m_providers[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return describeIntegrationPropertyProvider(m_propertyId, provider.arrayId,
                                                   provider.objectId);
    if (role == Qt::UserRole)
        return QVariant::fromValue(provider);
    return {};
}
