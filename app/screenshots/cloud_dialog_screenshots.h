// The remote-site dialogs over the main window: cloud-summary.png, the summary of "Configure
// Remote Site connection" for a new project; cloud-portal.png, the portal page with the default
// portal typed; cloud-login.png, the login page's credentials; cloud-code.png, its two-factor
// code entry; cloud-site.png, the site page with three sites, one checked; add-to-site.png, the
// start page of "Add to Remote Site" for the project's controller; cloud-icons.png, the three
// states of "Configure remote site..." (connected, not logged in, not configured). No portal is
// contacted: the pages are shown as they stand and the site list is filled in place.
#pragma once

class QString;
class TovikApp;

bool writeCloudDialogImages(TovikApp& app, const QString& folder);
