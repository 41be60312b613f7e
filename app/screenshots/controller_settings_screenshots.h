// The controller settings helpers over the main window: gpio-inputs.png, "Configure Tessaro
// Control inputs" with the first input an analog one from 2.5 to 12.5 V and the second a contact
// closure (its thresholds hidden);
// ethernet-api.png, "Configure the Ethernet API" with the API and its feedback switched on, so
// every row shows; apply-overrides.png, "Download And Apply Overrides" on its apply page after
// downloading the overrides of a simulated controller in this program on 127.0.0.1, which runs
// the open project and holds overrides for its fixtures. Nothing is committed or applied; the
// project's controller keeps its serial number.
#pragma once

class QString;
class TovikApp;

bool writeControllerSettingsImages(TovikApp& app, const QString& folder);
