// The eleven pages of "Configure Device Interface" over the running application's project,
// opened for its last touch station over the main window (touch-helper-*.png); cancelled at
// the end, so the project stays as it was.
#pragma once

class QString;
class TovikApp;

bool writeTouchHelperImages(TovikApp& app, const QString& folder);
