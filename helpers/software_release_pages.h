// The pages about the newer releases that the notification monitor offers, as the update helper
// and the notifications helper both show them: the details page, and, unless exactly one release
// is offered, the list of releases before it, whose choice shows that release on the details page
// and opens it. With one release the details page shows it at once.
#pragma once

#include "widgets/util/helper/helper_types.h"

class AvailableSoftwareReleasesPage;
class HelperWidget;
class OnlineNotificationMonitor;
class SoftwareReleaseDetailsPage;

struct SoftwareReleasePages
{
    // Null when the monitor offers exactly one release.
    AvailableSoftwareReleasesPage* list = nullptr;
    SoftwareReleaseDetailsPage* details = nullptr;

    // Builds the pages into the helper under the two ids; the callers set their buttons.
    static SoftwareReleasePages add(HelperWidget& helper, const OnlineNotificationMonitor& monitor,
                                    HelperPageId listId, HelperPageId detailsId);
};
