// The "Configure Canvas" helper's pages over the main window of the open project: the canvas
// questions, the list of background images and the image file page.
#pragma once

class QString;
class TovikApp;

// Writes configure-canvas-properties.png, configure-canvas-backgrounds.png and
// configure-canvas-image.png; false when a page was not reached or an image not written.
bool writeConfigureCanvasImages(TovikApp& app, const QString& folder);
