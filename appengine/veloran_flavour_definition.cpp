#include "appengine/veloran_flavour_definition.h"

#include "appengine/veloran_gpio_properties.h"
#include "appengine/veloran_rotary_dial_properties.h"

#include "model/gui_features.h"

#include "zelkor_core/software_version.h"

#ifndef TESSARO_VELORAN_HELP_HOST
#define TESSARO_VELORAN_HELP_HOST ""
#endif
#ifndef TESSARO_VELORAN_SUPPORT_HOST
#define TESSARO_VELORAN_SUPPORT_HOST ""
#endif

namespace {

// A page on a host; none without a host, so that an unconfigured build offers no address.
QUrl veloranPage(const QString& host, const QString& path)
{
    QString trimmed = host.trimmed();
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed.isEmpty())
        return QUrl();
    return QUrl(trimmed + path, QUrl::StrictMode);
}

FlavourDefinition::Links veloranLinks(const QString& helpHost, const QString& supportHost)
{
    FlavourDefinition::Links links;
    const QString version =
        SoftwareVersion::toDisplayString(SoftwareVersion::current(), QStringLiteral("M.m"));
    links.helpHomePage = veloranPage(helpHost, QStringLiteral("/software_help/tessaro/") + version +
                                                   QStringLiteral("/Content/Home.htm"));
    links.technicalSupportPage = veloranPage(supportHost, QStringLiteral("/support/tessaro/"));
    // No social pages: the About page shows no social row.
    return links;
}

} // namespace

VeloranFlavourDefinition::VeloranFlavourDefinition()
    : VeloranFlavourDefinition(QStringLiteral(TESSARO_VELORAN_HELP_HOST),
                               QStringLiteral(TESSARO_VELORAN_SUPPORT_HOST))
{
}

VeloranFlavourDefinition::VeloranFlavourDefinition(const QString& helpHost,
                                                   const QString& supportHost)
    : FlavourDefinition(std::make_unique<VeloranRotaryDialProperties>(),
                        std::make_unique<VeloranGpioProperties>(),
                        veloranLinks(helpHost, supportHost))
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
