#include "appengine/nimbra_flavour_definition.h"

#include "appengine/nimbra_rotary_dial_properties.h"

#include "model/gui_features.h"

namespace {

// The firm's fixed pages, set when the edition is built.
FlavourDefinition::Links nimbraLinks()
{
    FlavourDefinition::Links links;
    links.helpHomePage = QUrl(QStringLiteral("https://help.solvanter.example/create/index.html"));
    links.technicalSupportPage =
        QUrl(QStringLiteral("https://www.solvanter.example/support/create/"));
    // No social pages: the About page shows no social row.
    return links;
}

} // namespace

NimbraFlavourDefinition::NimbraFlavourDefinition()
    : FlavourDefinition(std::make_unique<NimbraRotaryDialProperties>(), nullptr, nimbraLinks())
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
