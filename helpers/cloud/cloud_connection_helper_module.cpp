#include "helpers/cloud/cloud_connection_helper_module.h"

#include "helpers/cloud/cloud_connection_configurator.h"
#include "helpers/cloud/cloud_connection_pages.h"
#include "helpers/wait_for_predicate_page.h"

#include "cloud/online_cloud_provider_library.h"
#include "models/cloud_site_model.h"

#include "widgets/util/helper/helper_widget.h"

CloudConnectionHelperModule::CloudConnectionHelperModule(HelperWidget* helper,
                                                         TovikAppEngine& engine)
    : HelperModule(helper, helper),
      m_configurator(new CloudConnectionConfigurator(engineCloudProviderLibrary(engine), this))
{
    createPages();
    connect(m_configurator, &CloudConnectionConfigurator::stateChanged, this,
            [this](CloudConnectionConfigurator::State state) { followState(state); });
    retranslate();
}

CloudConnectionHelperModule::~CloudConnectionHelperModule() = default;

void CloudConnectionHelperModule::createPages()
{
    HelperWidget* owner = helper();
    CloudConnectionConfigurator& configurator = *m_configurator;

    m_summaryPage = new ConfigureCloudConnectionPage(owner, configurator);
    m_summaryPage->setButtonMask(HelperNavigationMask(12));
    m_summaryPage->setFinishHandler([this] { return m_commitHandler ? m_commitHandler() : true; });
    m_summaryPage->setCancelHandler(
        [this] { return m_discardHandler ? m_discardHandler() : true; });
    addPage(SummaryPage, m_summaryPage);

    m_portalPage = new SelectCloudPortalPage(owner, configurator);
    connect(m_portalPage, &SelectCloudPortalPage::activated, m_portalPage,
            &SelectCloudPortalPage::acceptPortal);
    m_portalPage->setNextHandler([this] { m_portalPage->acceptPortal(); });
    m_portalPage->setCancelHandler([this] { return cancelSequence(); });
    addPage(PortalPage, m_portalPage);

    m_loginPage = new CloudLoginPage(owner, configurator);
    connect(m_loginPage, &CloudLoginPage::activated, m_loginPage, &CloudLoginPage::submit);
    m_loginPage->setNextHandler([this] { m_loginPage->submit(); });
    m_loginPage->setFinishHandler([this] {
        m_loginPage->submit();
        return false;
    });
    m_loginPage->setCancelHandler([this] { return cancelSequence(); });
    addPage(LoginPage, m_loginPage);

    m_waitPage = new WaitForPredicatePage(owner);
    m_waitPage->setPredicate(Predicate::wrap([] { return false; }));
    m_waitPage->pageFlags |= HelperPageFlag::SkipOnBack;
    m_waitPage->setButtonMask(HelperNavigationMask(8));
    m_waitPage->setCancelHandler([this] { return cancelSequence(); });
    addPage(WaitPage, m_waitPage);

    m_sitePage = new SelectCloudSitePage(owner, configurator);
    m_sitePage->setFinishHandler([this] {
        m_sitePage->selectCurrentSite();
        goBackToPage(SummaryPage);
        return false;
    });
    m_sitePage->setCancelHandler([this] { return cancelSequence(); });
    addPage(SitePage, m_sitePage);
}

bool CloudConnectionHelperModule::cancelSequence()
{
    m_configurator->cancel();
    return false;
}

void CloudConnectionHelperModule::followState(int state)
{
    if (state == CloudConnectionConfigurator::Idle)
        goBackToPage(SummaryPage);
    else
        showPage(state);
}

void CloudConnectionHelperModule::start(const std::shared_ptr<const CloudConnection>& connection)
{
    m_configurator->setConnection(connection);
    showPage(SummaryPage);
}

void CloudConnectionHelperModule::setCommitHandler(std::function<bool()> handler)
{
    m_commitHandler = std::move(handler);
}

void CloudConnectionHelperModule::setDiscardHandler(std::function<bool()> handler)
{
    m_discardHandler = std::move(handler);
}

const std::shared_ptr<CloudConnection>& CloudConnectionHelperModule::connection() const
{
    return m_configurator->currentConnection();
}

void CloudConnectionHelperModule::retranslate()
{
    m_configurator->retranslate();
    m_waitPage->setTitle(tr("Getting sites..."));
    m_summaryPage->setFinishButtonText(tr("Commit"));
}
