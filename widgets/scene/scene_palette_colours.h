// Changes of the project's saved colours for the colour swatch providers: each marks the project
// modified after a change and does nothing when there is none to make.
#pragma once

class ColourPalette;
class RGBData;

// Appends the colour unless an equal one (all six bytes) is there already.
void addPaletteColour(ColourPalette& palette, const RGBData& colour);
// Removes every entry equal to the colour.
void removePaletteColour(ColourPalette& palette, const RGBData& colour);
