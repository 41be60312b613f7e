// The maker's own edition (flavour code 1): its help pages follow the running version.
#pragma once

#include "project/flavour_definition.h"

class VeloranFlavourDefinition : public FlavourDefinition
{
public:
    VeloranFlavourDefinition();

    int flavourCode() const override;
    void applyGuiFeatureDefaults(GuiFeatures& features) const override;
};
