#include "appengine/veloran_flavour_definition.h"

#include "appengine/veloran_gpio_properties.h"
#include "appengine/veloran_rotary_dial_properties.h"

#include "model/gui_features.h"

#include "zelkor_core/software_version.h"

namespace {

// The edition's web hosts, fixed when the edition is built.
const char veloranHelpHost[] = "https://help.veloran.example";
const char veloranSupportHost[] = "https://www.veloran.example";

FlavourDefinition::Links veloranLinks()
{
    FlavourDefinition::Links links;
    const QString version =
        SoftwareVersion::toDisplayString(SoftwareVersion::current(), QStringLiteral("M.m"));
    links.helpHomePage =
        QUrl(QLatin1String(veloranHelpHost) + QStringLiteral("/software_help/tessaro/") + version +
             QStringLiteral("/Content/Home.htm"));
    links.technicalSupportPage =
        QUrl(QLatin1String(veloranSupportHost) + QStringLiteral("/support/tessaro/"));
    // No social pages: the About page shows no social row.
    return links;
}

} // namespace

VeloranFlavourDefinition::VeloranFlavourDefinition()
    : FlavourDefinition(std::make_unique<VeloranRotaryDialProperties>(),
                        std::make_unique<VeloranGpioProperties>(), veloranLinks())
{
}

int VeloranFlavourDefinition::flavourCode() const
{
    return 1;
}

void VeloranFlavourDefinition::applyGuiFeatureDefaults(GuiFeatures& features) const
{
    features.setState(FeatureDali, GuiFeatures::Enabled);
    for (const GuiFeature feature : {FeatureStations, FeatureTags, FeatureScheduling,
                                     FeatureDynamicScene, FeatureTimelineScene})
        features.setState(feature, GuiFeatures::Enabled);
    features.setState(FeatureInteractions, GuiFeatures::Enabled);
}
