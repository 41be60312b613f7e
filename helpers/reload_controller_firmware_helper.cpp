#include "helpers/reload_controller_firmware_helper.h"

#include "helpers/node_login_page.h"
#include "helpers/predicate.h"
#include "helpers/reload_controller_firmware_finish_page.h"
#include "helpers/reload_controller_firmware_start_page.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "widgets/util/product_constants.h"

#include "zelkor_core/clocks.h"

namespace {

constexpr std::uint8_t firmwareControllerType = 7;

HelperNavigationMask controllerFirmwareButtons(int bits)
{
    return HelperNavigationMask(bits);
}

} // namespace

ReloadControllerFirmwareHelper::ReloadControllerFirmwareHelper(TovikAppEngine& engine,
                                                               const QString& serial,
                                                               QWidget* parent)
    : HelperWidget(parent), m_key(firmwareControllerType, serial),
      m_watcher(new NodeWatcher(engineNodeController(engine)))
{
    m_watcher->setParent(this);
    m_watcher->setNodeKey(m_key);
    NodeController* nodes = engineNodeController(engine);
    const QString path = firmwarePath();

    m_startPage = new ReloadControllerFirmwareStartPage(this, *m_watcher, path);
    m_startPage->setButtonMask(controllerFirmwareButtons(10));
    addPage(StartPage, m_startPage);

    if (nodes) {
        m_loginPage = new NodeLoginPage(this, *nodes);
        m_loginPage->setButtonMask(controllerFirmwareButtons(11));
        m_loginPage->watcher().setNodeKey(m_key);
        connect(m_loginPage, &NodeLoginPage::authenticated, this, [this] { showPage(UploadPage); });
        addPage(LoginPage, m_loginPage);

        m_uploadPage = new ReloadFirmwarePage(this, *nodes, path);
        m_uploadPage->setNodeKey(m_key);
        m_uploadPage->setButtonMask(controllerFirmwareButtons(8));
        connect(m_uploadPage, &AbstractHelperProgressPage::complete, this,
                &ReloadControllerFirmwareHelper::onFirmwareSent);
        addPage(UploadPage, m_uploadPage);
    }

    m_waitPage = new WaitForPredicatePage(this);
    m_waitPage->setButtonMask(controllerFirmwareButtons(4));
    connect(m_waitPage, &AbstractHelperProgressPage::complete, this, [this] {
        m_finishPage->setResult(m_uploadPage ? m_uploadPage->result() : 0);
        showPage(FinishPage);
    });
    addPage(WaitPage, m_waitPage);

    m_finishPage = new ReloadControllerFirmwareFinishPage(this, *m_watcher);
    m_finishPage->setButtonMask(controllerFirmwareButtons(4));
    addPage(FinishPage, m_finishPage);
    retranslate();
}

ReloadControllerFirmwareHelper::~ReloadControllerFirmwareHelper() = default;

QString ReloadControllerFirmwareHelper::firmwarePath()
{
    return QStringLiteral("firmware:") + ProductConstants::firmwareImageNames[2];
}

void ReloadControllerFirmwareHelper::retranslate()
{
    setTitle(tr("Reload Firmware"));
    if (m_loginPage)
        m_loginPage->setMessage(tr("You must log in to reload the firmware."));
    m_waitPage->setTitle(tr("Waiting for %1 to reboot...").arg(m_key.serial));
    m_waitPage->setDetail(
        tr("This might take a little while. You can press Finish if you don't want to wait."));
    HelperWidget::retranslate();
}

void ReloadControllerFirmwareHelper::onNext(HelperPageId current)
{
    if (!m_uploadPage)
        return;
    if (current == StartPage)
        showPage(m_watcher->isAuthenticated() ? UploadPage : LoginPage);
    else if (current == FinishPage)
        goBackToPage(UploadPage);
}

void ReloadControllerFirmwareHelper::onFirmwareSent()
{
    const int code = m_uploadPage->result();
    if (code != ReloadFirmwarePage::Success) {
        m_finishPage->setResult(code);
        showPage(FinishPage);
        return;
    }
    waitForReboot();
}

void ReloadControllerFirmwareHelper::waitForReboot()
{
    const std::int64_t since = millisecondsSinceBoot();
    NodeWatcher* watcher = m_watcher;
    m_waitPage->setPredicate(
        Predicate::wrap([watcher, since] { return watcher->nodeInfo().lastSeen > since; }));
    showPage(WaitPage);
}
