// The Nimbra edition (flavour code 4), sold under the Solvanter name: no contact-closure labels;
// DALI and the digital/analog IO start switched off.
#pragma once

#include "project/flavour_definition.h"

#include <QUrl>

class NimbraFlavourDefinition : public FlavourDefinition
{
public:
    // The edition with the manual and support pages the build configured (none by default).
    NimbraFlavourDefinition();
    // The edition with the given pages; an empty address leaves its page out.
    NimbraFlavourDefinition(const QUrl& helpPage, const QUrl& supportPage);

    int flavourCode() const override;
    void applyGuiFeatureDefaults(GuiFeatures& features) const override;
};
