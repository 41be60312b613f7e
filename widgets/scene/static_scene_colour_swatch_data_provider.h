// StaticSceneColourSwatchDataProvider: binds the saved-colours panel to the fixture selection of
// the static scene editor through IcmyEditor: a swatch sets the selection's colour, and the
// selection's colour can be saved while it has exactly one.
#pragma once

#include "widgets/scene/colour_swatch_data_provider.h"

class IcmyEditor;

class StaticSceneColourSwatchDataProvider : public ColourSwatchDataProvider
{
public:
    StaticSceneColourSwatchDataProvider(IcmyEditor* adapter, ColourPalette* palette,
                                        QObject* parent = nullptr);

    ColourPalette* palette() override { return m_palette; }
    void applyColour(const RGBData& colour) override;
    bool canSaveColour() override;
    void saveColour() override;
    void removeColour(const RGBData& colour) override;

private:
    IcmyEditor* m_adapter;
    ColourPalette* m_palette;
};
