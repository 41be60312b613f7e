// The controller's pages: properties-controller.png, the main window with the project's
// controller selected in the network context and its properties page; output-settings-sacn.png,
// the configure-outputs helper's settings page for sACN.
#pragma once

class QString;
class TovikApp;

bool writeControllerImages(TovikApp& app, const QString& folder);
