#include "helpers/interactions/integration_property_provider_page.h"

#include "helpers/interactions/integration_binding_editor_models.h"
#include "helpers/interactions/integration_property_page.h"
#include "helpers/interactions/integration_property_provider_model.h"

#include "model/integrations/tessaro_integration.h"

IntegrationPropertyProviderPage::IntegrationPropertyProviderPage(
    QWidget* helper, IntegrationBindingEditor* editor, IntegrationBindingEditorModels* models)
    : HelperListPage(helper), m_models(models),
      m_waypoints(IntegrationPropertyPage::setUpEndpointList(this, editor, models,
                                                             models->providerModel(), Qt::UserRole))
{
    connect(this, &HelperListPage::activated, this,
            [this](const QVariant& value) { emit propertyProviderActivated(providerOf(value)); });
    connect(models, &IntegrationBindingEditorModels::accessorChanged, this,
            &IntegrationPropertyProviderPage::updateTitle);
    connect(models, &IntegrationBindingEditorModels::propertyIdChanged, this,
            &IntegrationPropertyProviderPage::updateTitle);
}

void IntegrationPropertyProviderPage::retranslate()
{
    updateTitle();
}

void IntegrationPropertyProviderPage::updateTitle()
{
    setTitle(endpointTitle(*m_models, &IntegrationPropertyProviderPage::tr));
}

QString IntegrationPropertyProviderPage::endpointTitle(const IntegrationBindingEditorModels& models,
                                                       Translate translate)
{
    const QUuid& kind = models.propertyId();
    if (kind == TessaroIntegration::ActiveScene || kind == TessaroIntegration::IntensityMaster)
        return translate("Select a space", nullptr, -1);
    if (kind == TessaroIntegration::ActiveTag)
        return translate("Select a tag set", nullptr, -1);
    if (kind == TessaroIntegration::AnalogInput || kind == TessaroIntegration::DigitalInput)
        return translate("Select an input port", nullptr, -1);
    if (kind == TessaroIntegration::DigitalOutput)
        return translate("Select an output port", nullptr, -1);
    return models.accessor() != IntegrationSourceList ? translate("Select an output", nullptr, -1)
                                                      : translate("Select an input", nullptr, -1);
}

IntegrationPropertyProvider IntegrationPropertyProviderPage::providerOf(const QVariant& value)
{
    if (value.canConvert<IntegrationPropertyProvider>())
        return value.value<IntegrationPropertyProvider>();
    return {};
}
