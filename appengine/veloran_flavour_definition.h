// The maker's own edition (flavour code 1): its help pages follow the running version.
#pragma once

#include "project/flavour_definition.h"

#include <QString>

class VeloranFlavourDefinition : public FlavourDefinition
{
public:
    // The edition with the help and support hosts the build configured (none by default).
    VeloranFlavourDefinition();
    // The edition on the given hosts ("https://host"); an empty host leaves its page out.
    VeloranFlavourDefinition(const QString& helpHost, const QString& supportHost);

    int flavourCode() const override;
    void applyGuiFeatureDefaults(GuiFeatures& features) const override;
};
