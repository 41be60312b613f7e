// The device properties page in the project that writeMainWindowImage opened, in the Devices
// context: properties-remote-device.png (a MUV G4 selected: the device form with its
// hold-last-look row) and properties-station.png (a touch panel selected: the device form with
// the station form under it).
#pragma once

class QString;
class TovikApp;

bool writeDevicePropertiesImages(TovikApp& app, const QString& folder);
