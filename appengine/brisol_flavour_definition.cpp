#include "appengine/brisol_flavour_definition.h"

#include "appengine/brisol_gpio_properties.h"
#include "appengine/brisol_rotary_dial_properties.h"

#include "model/gui_features.h"

BrisolFlavourDefinition::BrisolFlavourDefinition()
    : FlavourDefinition(std::make_unique<BrisolRotaryDialProperties>(),
                        std::make_unique<BrisolGpioProperties>(), Links())
{
}

int BrisolFlavourDefinition::flavourCode() const
{
    return 3;
}

void BrisolFlavourDefinition::applyGuiFeatureDefaults(GuiFeatures& features) const
{
    features.setState(FeatureDali, GuiFeatures::Disabled);
    features.setState(FeatureRemoteSiteIntegration, GuiFeatures::Disabled);
    features.setState(FeatureTags, GuiFeatures::Disabled);
    features.setState(FeatureStations, GuiFeatures::Disabled);
    features.setState(FeatureDynamicScene, GuiFeatures::Enabled);
    features.setState(FeatureTimelineScene, GuiFeatures::Enabled);
}
