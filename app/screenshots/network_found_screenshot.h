// network-found.png: the Network tab of a new project once the node controller has found a
// controller on the network and its session is ready, the project's controller assigned to it.
// scripts/screenshots renders it inside a network namespace of its own, with the simulated
// controller answering from the far end.
#pragma once

class QString;
class TovikApp;

// new-project-controller.png: the Device step of "Create a new project", opened from the landing
// page, listing the controller the network already has and a second one that this program starts
// in the far namespace on a network that does not suit this computer ("Requires
// configuration"); the second one is ended and forgotten again before this returns.
bool writeFoundControllersImage(TovikApp& app, const QString& folder, const QString& farNamespace,
                                const QString& simulator);

// prepare-checklist.png, security-initialisation.png and network-settings.png: a new controller
// this program starts in the far namespace, uninitialised and on a network that does not suit
// this computer, prepared from the Device step of "Create a new project" up to its network
// settings; ended and forgotten again before this returns.
bool writePrepareControllerImages(TovikApp& app, const QString& folder, const QString& farNamespace,
                                  const QString& simulator);

bool writeNetworkFoundImage(TovikApp& app, const QString& folder);

// live-output.png: the Network tab with "Live Output" available, once a second simulated
// controller, started by this program in the far namespace with an account of its own and
// running the open project, is assigned and logged into.
bool writeLiveOutputImage(TovikApp& app, const QString& folder, const QString& farNamespace,
                          const QString& simulator);
