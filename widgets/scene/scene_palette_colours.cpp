#include "widgets/scene/scene_palette_colours.h"

#include "widgets/set_project_modified_event.h"

#include "zelkor_widgets/colour_palette.h"

void addPaletteColour(ColourPalette& palette, const RGBData& colour)
{
    if (palette.contains(colour))
        return;
    palette.addColour(colour);
    postSetProjectModified();
}

void removePaletteColour(ColourPalette& palette, const RGBData& colour)
{
    if (!palette.contains(colour))
        return;
    palette.removeColour(colour);
    postSetProjectModified();
}
