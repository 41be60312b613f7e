#include "helpers/update_software_helper.h"

#include "helpers/available_software_releases_page.h"
#include "helpers/software_release_details_page.h"

#include "widgets/util/product_constants.h"

#include "appengine/online_notification_monitor.h"
#include "appengine/tovik_app_engine.h"

UpdateSoftwareHelper::UpdateSoftwareHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent)
{
    const OnlineNotificationMonitor& monitor = engine.onlineNotificationMonitor();
    const auto& releases = monitor.availableReleases();
    const bool single = releases.size() == 1;
    if (!single) {
        m_releasesPage = new AvailableSoftwareReleasesPage(this, monitor);
        m_releasesPage->setButtonMask(HelperNavigation::Finish);
        addPage(ReleasesPageId, m_releasesPage);
        connect(m_releasesPage, &HelperMenuPage::activated, this,
                &UpdateSoftwareHelper::onReleaseActivated);
    }
    m_detailsPage = new SoftwareReleaseDetailsPage(this, monitor);
    m_detailsPage->setButtonMask(single ? HelperNavigationMask(HelperNavigation::Finish)
                                        : HelperNavigation::Back | HelperNavigation::Finish);
    addPage(DetailsPageId, m_detailsPage);
    if (single)
        m_detailsPage->setVersion(releases.front());
}

int UpdateSoftwareHelper::run(TovikAppEngine& engine)
{
    UpdateSoftwareHelper helper(engine, nullptr);
    return helper.exec();
}

void UpdateSoftwareHelper::retranslate()
{
    setTitle(tr("Update %1").arg(ProductConstants::applicationName));
    HelperWidget::retranslate();
}

void UpdateSoftwareHelper::onReleaseActivated(const QVariant& value)
{
    m_detailsPage->setVersion(AvailableSoftwareReleasesPage::versionFromValue(value.toUInt()));
    showPage(DetailsPageId);
}
