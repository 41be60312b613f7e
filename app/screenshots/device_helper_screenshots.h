// The device helpers' pages over the main window: upload-clock.png, the upload helper's clock
// choice for the project's controller; assign-controller.png, "Change controller" listing one
// found controller that needs configuration (its configure action shown); validate-patch.png,
// the patch validation page for a found controller whose capacity is below the project's patch.
// The controllers are beacons handed to the node controller as discovery hands them over.
#pragma once

class QString;
class TovikApp;

bool writeDeviceHelperImages(TovikApp& app, const QString& folder);
