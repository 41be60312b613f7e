#include "helpers/download_and_apply_overrides_helper.h"

#include "helpers/download_overrides_pages.h"
#include "helpers/node_login_page.h"
#include "helpers/remote_archive_overrides.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"

DownloadAndApplyOverridesHelper::DownloadAndApplyOverridesHelper(TovikAppEngine& engine,
                                                                 const QString& serial,
                                                                 QWidget* parent)
    : HelperWidget(parent), m_overrides(std::make_unique<RemoteArchiveOverrides>(
                                engine, engineNodeController(engine), serial))
{
    createPages(engine);
}

DownloadAndApplyOverridesHelper::~DownloadAndApplyOverridesHelper() = default;

void DownloadAndApplyOverridesHelper::createPages(TovikAppEngine& engine)
{
    NodeController* nodes = engineNodeController(engine);

    m_startPage = new DownloadAndApplyOverridesStartPage(this, m_overrides->watcher());
    m_startPage->setButtonMask(HelperNavigationMask(10));
    m_startPage->setNextHandler([this] { onStartNext(); });
    addPage(StartPage, m_startPage);

    if (nodes) {
        m_loginPage = new NodeLoginPage(this, *nodes);
        m_loginPage->setButtonMask(HelperNavigationMask(11));
        m_loginPage->watcher().setNodeKey(m_overrides->key());
        connect(m_loginPage, &NodeLoginPage::authenticated, this,
                [this] { showPage(ProgressPage); });
        addPage(LoginPage, m_loginPage);
    }

    m_progressPage = new DownloadOverridesProgressPage(this, *m_overrides);
    m_progressPage->setButtonMask(HelperNavigationMask(8));
    connect(m_progressPage, &AbstractHelperProgressPage::complete, this,
            [this] { showPage(m_overrides->succeeded() ? ApplyPage : FailedPage); });
    addPage(ProgressPage, m_progressPage);

    m_failedPage = new DownloadOverridesFailedPage(this, *m_overrides);
    m_failedPage->setButtonMask(HelperNavigationMask(10));
    m_failedPage->setNextHandler([this] { goBackToPage(ProgressPage); });
    addPage(FailedPage, m_failedPage);

    m_applyPage = new ApplyOverridesPage(this, *m_overrides);
    m_applyPage->setButtonMask(HelperNavigationMask(12));
    addPage(ApplyPage, m_applyPage);
}

void DownloadAndApplyOverridesHelper::onStartNext()
{
    if (m_overrides->watcher().isAuthenticated() || !m_loginPage)
        showPage(ProgressPage);
    else
        showPage(LoginPage);
}

void DownloadAndApplyOverridesHelper::retranslate()
{
    setTitle(tr("Download And Apply Overrides"));
    if (m_loginPage)
        m_loginPage->setMessage(tr("You must log in to download the overrides."));
    HelperWidget::retranslate();
}
