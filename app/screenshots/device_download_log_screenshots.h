// The download, log and display helpers over the main window: download-controllers.png, the
// download helper's list with a controller that runs a project beside one that runs none;
// log-viewer.png, that controller's log as the log viewer shows it; station-display.png, the
// display page of a touch station placed in the project and found on the network, with a change
// made. The controller is the simulated controller in-process on 127.0.0.1, the station a beacon
// handed to the node controller as discovery hands it over.
#pragma once

class QString;
class TovikApp;

bool writeDownloadLogAndDisplayImages(TovikApp& app, const QString& folder);
