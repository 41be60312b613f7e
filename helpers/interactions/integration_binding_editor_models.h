// The three choices made so far while an endpoint of an interaction is chosen (which end, which
// kind, which provider) and the three lists that show what can be chosen next: the kinds, their
// providers and the provider's endpoints. The interactions helper sets the choices; the endpoint
// selection pages show the lists.
#pragma once

#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_property_library.h"

#include <QObject>
#include <QUuid>

#include <utility>

class FlavourDefinition;
class IntegrationPropertyInstanceModel;
class IntegrationPropertyModel;
class IntegrationPropertyProviderModel;

class IntegrationBindingEditorModels : public QObject
{
    Q_OBJECT

public:
    explicit IntegrationBindingEditorModels(const FlavourDefinition* flavour);
    ~IntegrationBindingEditorModels() override;

    // Each does nothing when the value is unchanged.
    void setAccessor(IntegrationPropertyAccessor accessor);
    void setPropertyId(const QUuid& propertyId);
    // Also emits propertyIdChanged with the kind, so that listeners of the kind refresh.
    void setProvider(const IntegrationPropertyProvider& provider);

    IntegrationPropertyAccessor accessor() const { return m_accessor; }
    const QUuid& propertyId() const { return m_propertyId; }
    const IntegrationPropertyProvider& provider() const { return m_provider; }

    // The only row of the provider or instance list, and whether there is exactly one.
    std::pair<IntegrationPropertyProvider, bool> uniqueProvider() const;
    std::pair<IntegrationPropertyKey, bool> uniqueKey() const;

    IntegrationPropertyModel* propertyModel() const { return m_propertyModel; }
    IntegrationPropertyProviderModel* providerModel() const { return m_providerModel; }
    IntegrationPropertyInstanceModel* instanceModel() const { return m_instanceModel; }

signals:
    void accessorChanged(IntegrationPropertyAccessor accessor);
    void propertyIdChanged(const QUuid& propertyId);

private:
    IntegrationPropertyAccessor m_accessor = IntegrationSourceList;
    QUuid m_propertyId;
    IntegrationPropertyProvider m_provider;
    IntegrationPropertyModel* m_propertyModel;
    IntegrationPropertyProviderModel* m_providerModel;
    IntegrationPropertyInstanceModel* m_instanceModel;
};
