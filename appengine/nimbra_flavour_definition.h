// The Nimbra edition (flavour code 4), sold under the Solvanter name: no contact-closure labels;
// DALI and the digital/analog IO start switched off.
#pragma once

#include "project/flavour_definition.h"

class NimbraFlavourDefinition : public FlavourDefinition
{
public:
    NimbraFlavourDefinition();

    int flavourCode() const override;
    void applyGuiFeatureDefaults(GuiFeatures& features) const override;
};
