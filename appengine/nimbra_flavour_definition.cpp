#include "appengine/nimbra_flavour_definition.h"

#include "appengine/nimbra_rotary_dial_properties.h"

#include "model/gui_features.h"

#ifndef TESSARO_NIMBRA_HELP_PAGE
#define TESSARO_NIMBRA_HELP_PAGE ""
#endif
#ifndef TESSARO_NIMBRA_SUPPORT_PAGE
#define TESSARO_NIMBRA_SUPPORT_PAGE ""
#endif

namespace {

FlavourDefinition::Links nimbraLinks(const QUrl& helpPage, const QUrl& supportPage)
{
    FlavourDefinition::Links links;
    links.helpHomePage = helpPage;
    links.technicalSupportPage = supportPage;
    // No social pages: the About page shows no social row.
    return links;
}

QUrl configuredPage(const QString& address)
{
    const QString trimmed = address.trimmed();
    return trimmed.isEmpty() ? QUrl() : QUrl(trimmed, QUrl::StrictMode);
}

} // namespace

NimbraFlavourDefinition::NimbraFlavourDefinition()
    : NimbraFlavourDefinition(configuredPage(QStringLiteral(TESSARO_NIMBRA_HELP_PAGE)),
                              configuredPage(QStringLiteral(TESSARO_NIMBRA_SUPPORT_PAGE)))
{
}

NimbraFlavourDefinition::NimbraFlavourDefinition(const QUrl& helpPage, const QUrl& supportPage)
    : FlavourDefinition(std::make_unique<NimbraRotaryDialProperties>(), nullptr,
                        nimbraLinks(helpPage, supportPage))
{
}

int NimbraFlavourDefinition::flavourCode() const
{
    return 4;
}

void NimbraFlavourDefinition::applyGuiFeatureDefaults(GuiFeatures& features) const
{
    for (const GuiFeature feature :
         {FeatureStations, FeatureTags, FeatureScheduling, FeatureDynamicScene,
          FeatureTimelineScene, FeatureInteractions})
        features.setState(feature, GuiFeatures::Enabled);
    features.setState(FeatureDali, GuiFeatures::Disabled);
    features.setState(FeatureDigitalAnalogIo, GuiFeatures::Disabled);
}
