#include "widgets/scene/static_scene_colour_swatch_data_provider.h"

#include "widgets/scene/scene_palette_colours.h"

#include "editor/icmy_editor.h"

StaticSceneColourSwatchDataProvider::StaticSceneColourSwatchDataProvider(IcmyEditor* adapter,
                                                                         ColourPalette* palette,
                                                                         QObject* parent)
    : ColourSwatchDataProvider(parent), m_adapter(adapter), m_palette(palette)
{
    connect(m_adapter, &IcmyEditor::valuesChanged, this, &ColourSwatchDataProvider::colourChanged);
}

void StaticSceneColourSwatchDataProvider::applyColour(const RGBData& colour)
{
    m_adapter->setColour(colour);
}

bool StaticSceneColourSwatchDataProvider::canSaveColour()
{
    return m_adapter->colours().size() == 1;
}

void StaticSceneColourSwatchDataProvider::saveColour()
{
    if (!canSaveColour())
        return;
    const RGBData colour = m_adapter->colours().front();
    addPaletteColour(*m_palette, colour);
    emit colourSavedToPalette(colour);
}

void StaticSceneColourSwatchDataProvider::removeColour(const RGBData& colour)
{
    removePaletteColour(*m_palette, colour);
}
