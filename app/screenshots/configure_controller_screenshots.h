// The configure controller helper over the main window: configure-menu.png, its settings menu for
// a controller (the simulated controller in-process on 127.0.0.1, logged in) with two user
// accounts and 4 GB of storage. The project's controller stays as it was.
#pragma once

class QString;
class TovikApp;

bool writeConfigureControllerImages(TovikApp& app, const QString& folder);
