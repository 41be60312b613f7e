#include "helpers/update_software_helper.h"

#include "helpers/available_software_releases_page.h"
#include "helpers/software_release_details_page.h"
#include "helpers/software_release_pages.h"

#include "widgets/util/product_constants.h"

#include "appengine/tovik_app_engine.h"

UpdateSoftwareHelper::UpdateSoftwareHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent)
{
    const SoftwareReleasePages pages = SoftwareReleasePages::add(
        *this, engine.onlineNotificationMonitor(), ReleasesPageId, DetailsPageId);
    m_releasesPage = pages.list;
    m_detailsPage = pages.details;
    if (m_releasesPage) {
        m_releasesPage->setButtonMask(HelperNavigation::Finish);
        m_detailsPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish);
    } else {
        m_detailsPage->setButtonMask(HelperNavigation::Finish);
    }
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
