// The static scene editor's colour widgets, for scene-colour-widgets.png: the intensity card, the
// colour-mix card, the saved-colour panel with 7 colours, the colour temperature column and the
// colour picker popup open under a colour button, over a recording intensity/colour adapter.
#pragma once

class QString;

// Clicks the intensity card's 75 % button (the adapter records 191), deletes a swatch through
// its context menu and types 180 into the picker's hue box before writing the image.
bool writeSceneColourWidgetsImage(const QString& folder);
