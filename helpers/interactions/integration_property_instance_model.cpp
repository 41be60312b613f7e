#include "helpers/interactions/integration_property_instance_model.h"

#include "widgets/util/integration_description_texts.h"

#include "archive/object_access.h"

IntegrationPropertyInstanceModel::IntegrationPropertyInstanceModel(const FlavourDefinition* flavour,
                                                                   QObject* parent)
    : QAbstractListModel(parent),
      m_library(Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
          IntegrationPropertyLibrary::fixedId)),
      m_flavour(flavour)
{
}

void IntegrationPropertyInstanceModel::setAccessor(IntegrationPropertyAccessor accessor)
{
    if (accessor == m_accessor)
        return;
    beginResetModel();
    m_accessor = accessor;
    recompute();
    endResetModel();
}

void IntegrationPropertyInstanceModel::setPropertyId(const QUuid& propertyId)
{
    if (propertyId == m_propertyId)
        return;
    beginResetModel();
    m_propertyId = propertyId;
    recompute();
    endResetModel();
}

void IntegrationPropertyInstanceModel::setProvider(const IntegrationPropertyProvider& provider)
{
    if (provider == m_provider)
        return;
    beginResetModel();
    m_provider = provider;
    recompute();
    endResetModel();
}

void IntegrationPropertyInstanceModel::recompute()
{
    m_keys = m_library ? m_library->keys(m_accessor, m_propertyId, m_provider) : decltype(m_keys)();
}

int IntegrationPropertyInstanceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_keys.size());
}

QVariant IntegrationPropertyInstanceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    const IntegrationPropertyKey& key = m_keys[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return describeIntegrationPropertyInstance(key, m_flavour);
    if (role == KeyRole)
        return QVariant::fromValue(key);
    return {};
}
