// The controller's firmware reload over the main window: reload-firmware.png, the start page for
// a controller running other firmware, with the version it runs and the one a reload installs.
// The controller is a beacon handed to the node controller as discovery hands it over; a
// stand-in image is the firmware search path's while the page is shown.
#pragma once

class QString;
class TovikApp;

bool writeFirmwareReloadImages(TovikApp& app, const QString& folder);
