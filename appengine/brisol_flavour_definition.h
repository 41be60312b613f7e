// The Brisol edition (flavour code 3): no web links; DALI, tags, stations and the Remote Site
// integration start switched off.
#pragma once

#include "project/flavour_definition.h"

class BrisolFlavourDefinition : public FlavourDefinition
{
public:
    BrisolFlavourDefinition();

    int flavourCode() const override;
    void applyGuiFeatureDefaults(GuiFeatures& features) const override;
};
