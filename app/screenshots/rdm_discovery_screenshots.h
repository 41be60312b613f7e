// The "Discover Fixtures" helper over the main window, against the simulated controller run in
// this program on 127.0.0.1 with four scripted RDM devices on an Art-Net universe of the open
// project: rdm-devices.png (the devices found), rdm-fixture-types.png (the device kinds, one not
// in the library), rdm-readdress.png (the clashing device to readdress) and rdm-patch.png (the
// fixtures to patch). The helper is cancelled afterwards, so the project keeps no patch of it.
#pragma once

class QString;
class TovikApp;

bool writeRdmDiscoveryImages(TovikApp& app, const QString& folder);
