#include "helpers/interactions/integration_binding_editor_models.h"

#include "helpers/interactions/integration_property_instance_model.h"
#include "helpers/interactions/integration_property_model.h"
#include "helpers/interactions/integration_property_provider_model.h"

IntegrationBindingEditorModels::IntegrationBindingEditorModels(const FlavourDefinition* flavour)
    : m_propertyModel(new IntegrationPropertyModel(this)),
      m_providerModel(new IntegrationPropertyProviderModel(this)),
      m_instanceModel(new IntegrationPropertyInstanceModel(flavour, this))
{
}

IntegrationBindingEditorModels::~IntegrationBindingEditorModels() = default;

void IntegrationBindingEditorModels::setAccessor(IntegrationPropertyAccessor accessor)
{
    if (accessor == m_accessor)
        return;
    m_accessor = accessor;
    m_propertyModel->setAccessor(accessor);
    m_providerModel->setAccessor(accessor);
    m_instanceModel->setAccessor(accessor);
    emit accessorChanged(accessor);
}

void IntegrationBindingEditorModels::setPropertyId(const QUuid& propertyId)
{
    if (propertyId == m_propertyId)
        return;
    m_propertyId = propertyId;
    m_providerModel->setPropertyId(propertyId);
    m_instanceModel->setPropertyId(propertyId);
    emit propertyIdChanged(propertyId);
}

void IntegrationBindingEditorModels::setProvider(const IntegrationPropertyProvider& provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    m_instanceModel->setProvider(provider);
    emit propertyIdChanged(m_propertyId);
}

std::pair<IntegrationPropertyProvider, bool> IntegrationBindingEditorModels::uniqueProvider() const
{
    if (m_providerModel->rowCount() != 1)
        return {IntegrationPropertyProvider(), false};
    const QVariant value = m_providerModel->index(0, 0).data(Qt::UserRole);
    return {value.canConvert<IntegrationPropertyProvider>()
                ? value.value<IntegrationPropertyProvider>()
                : IntegrationPropertyProvider(),
            true};
}

std::pair<IntegrationPropertyKey, bool> IntegrationBindingEditorModels::uniqueKey() const
{
    if (m_instanceModel->rowCount() != 1)
        return {IntegrationPropertyKey(), false};
    return {m_instanceModel->index(0, 0)
                .data(IntegrationPropertyInstanceModel::KeyRole)
                .value<IntegrationPropertyKey>(),
            true};
}
