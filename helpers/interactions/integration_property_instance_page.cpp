#include "helpers/interactions/integration_property_instance_page.h"

#include "helpers/interactions/integration_binding_editor_models.h"
#include "helpers/interactions/integration_property_instance_model.h"
#include "helpers/interactions/integration_property_page.h"
#include "helpers/interactions/integration_property_provider_page.h"

IntegrationPropertyInstancePage::IntegrationPropertyInstancePage(
    QWidget* helper, IntegrationBindingEditor* editor, IntegrationBindingEditorModels* models)
    : HelperListPage(helper), m_models(models),
      m_waypoints(IntegrationPropertyPage::setUpEndpointList(
          this, editor, models, models->instanceModel(), IntegrationPropertyInstanceModel::KeyRole))
{
    connect(this, &HelperListPage::activated, this, [this](const QVariant& value) {
        emit propertyProviderActivated(qvariant_cast<IntegrationPropertyKey>(value));
    });
    connect(models, &IntegrationBindingEditorModels::accessorChanged, this,
            &IntegrationPropertyInstancePage::updateTitle);
    connect(models, &IntegrationBindingEditorModels::propertyIdChanged, this,
            &IntegrationPropertyInstancePage::updateTitle);
}

void IntegrationPropertyInstancePage::retranslate()
{
    updateTitle();
}

void IntegrationPropertyInstancePage::updateTitle()
{
    setTitle(IntegrationPropertyProviderPage::endpointTitle(*m_models,
                                                            &IntegrationPropertyInstancePage::tr));
}
