#include "helpers/software_release_pages.h"

#include "helpers/available_software_releases_page.h"
#include "helpers/software_release_details_page.h"

#include "widgets/util/helper/helper_widget.h"

#include "appengine/online_notification_monitor.h"

SoftwareReleasePages SoftwareReleasePages::add(HelperWidget& helper,
                                               const OnlineNotificationMonitor& monitor,
                                               HelperPageId listId, HelperPageId detailsId)
{
    SoftwareReleasePages pages;
    const auto& releases = monitor.availableReleases();
    pages.details = new SoftwareReleaseDetailsPage(&helper, monitor);
    if (releases.size() == 1) {
        pages.details->setVersion(releases.front());
    } else {
        pages.list = new AvailableSoftwareReleasesPage(&helper, monitor);
        helper.addPage(listId, pages.list);
        SoftwareReleaseDetailsPage* details = pages.details;
        QObject::connect(pages.list, &HelperMenuPage::activated, &helper,
                         [&helper, details, detailsId](const QVariant& value) {
                             details->setVersion(
                                 AvailableSoftwareReleasesPage::versionFromValue(value.toUInt()));
                             helper.showPage(detailsId);
                         });
    }
    helper.addPage(detailsId, pages.details);
    return pages;
}
