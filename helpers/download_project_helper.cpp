#include "helpers/download_project_helper.h"

#include "helpers/download_project_helper_model.h"
#include "helpers/download_project_pages.h"
#include "helpers/node_login_page.h"

#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "appengine/tovik_app_engine.h"

namespace {

HelperNavigationMask downloadButtons(int bits)
{
    return HelperNavigationMask(bits);
}

} // namespace

DownloadProjectHelper::DownloadProjectHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent),
      m_model(std::make_unique<DownloadProjectHelperModel>(*engineNodeController(engine))),
      m_controllerPage(new DownloadProjectControllerPage(this, engine, *m_model)),
      m_loginPage(new NodeLoginPage(this, *engineNodeController(engine))),
      m_savePathPage(new DownloadProjectSavePathPage(this, *m_model)),
      m_progressPage(new DownloadProjectProgressPage(this, *m_model)),
      m_failedPage(new DownloadProjectFailedPage(this, *m_model)),
      m_succeededPage(new DownloadProjectSucceededPage(this, *m_model))
{
    m_controllerPage->setButtonMask(downloadButtons(8));
    addPage(ControllerPage, m_controllerPage);
    m_loginPage->setButtonMask(downloadButtons(11));
    addPage(LoginPage, m_loginPage);
    m_savePathPage->setButtonMask(downloadButtons(11));
    addPage(SavePathPage, m_savePathPage);
    m_progressPage->setButtonMask(downloadButtons(9));
    addPage(ProgressPage, m_progressPage);
    m_failedPage->setButtonMask(downloadButtons(11));
    addPage(FailedPage, m_failedPage);
    m_succeededPage->setButtonMask(downloadButtons(4));
    addPage(SucceededPage, m_succeededPage);

    connect(m_controllerPage, &DownloadProjectControllerPage::activated, this, &HelperWidget::next);
    connect(m_loginPage, &NodeLoginPage::authenticated, this, [this] { showPage(SavePathPage); });
    connect(m_progressPage, &AbstractHelperProgressPage::complete, this, &HelperWidget::next);
}

DownloadProjectHelper::~DownloadProjectHelper() = default;

void DownloadProjectHelper::retranslate()
{
    setTitle(tr("Download Project"));
    m_loginPage->setMessage(tr("You must log in to download the project."));
    HelperWidget::retranslate();
}

void DownloadProjectHelper::onNext(HelperPageId current)
{
    switch (current) {
    case ControllerPage:
        if (m_model->watcher().isAuthenticated()) {
            showPage(SavePathPage);
        } else {
            m_loginPage->watcher().setNodeKey(m_model->nodeKey());
            showPage(LoginPage);
        }
        break;
    case SavePathPage:
        showPage(ProgressPage);
        break;
    case ProgressPage:
        showPage(m_model->succeeded() ? SucceededPage : FailedPage);
        break;
    case FailedPage:
        goBackToPage(ProgressPage);
        break;
    default:
        break;
    }
}
