// The property panels' place in the main window: installs the factories of the panel slots that
// this library fills (the Network tab's device strip, the remote-device library, the remote device
// page). The application calls it at start-up, before the main window is built.
#pragma once

void registerPropertyPanels();
