#include "helpers/prepare_controller_helper_module.h"

#include "helpers/configure_device_network_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/node_login_page.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/security_initialisation_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/node_configuration_checklist.h"
#include "network/node_controller.h"
#include "network/node_editor.h"

#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/util/product_constants.h"

#include "zelkor_core/clocks.h"

#include <QPointer>

namespace {

// The controller's firmware image (type 7) on the firmware search path.
QString controllerFirmwarePath()
{
    return QStringLiteral("firmware:") + ProductConstants::firmwareImageNames[2];
}

HelperNavigationMask mask(int bits)
{
    return HelperNavigationMask(bits);
}

} // namespace

PrepareControllerHelperModule::PrepareControllerHelperModule(HelperWidget* helper,
                                                             NodeController& controller)
    : HelperModule(helper, helper), m_editor(new NodeEditor(&controller)),
      m_checklist(new NodeConfigurationChecklist(m_editor))
{
    m_editor->setParent(this);
    m_checklist->setParent(this);
    createPages(controller);
    connect(m_editor, &NodeWatcher::nodeChanged, this,
            &PrepareControllerHelperModule::validityChanged);
    connect(m_editor, &NodeWatcher::nodeKeyChanged, this,
            &PrepareControllerHelperModule::retranslate);
    retranslate();
}

PrepareControllerHelperModule::~PrepareControllerHelperModule() = default;

WaitForPredicatePage* PrepareControllerHelperModule::addWaitPage(int key)
{
    auto* page = new WaitForPredicatePage(helper());
    page->setButtonMask(mask(9));
    page->setCancelHandler([this] { return backToChecklist(); });
    connect(page, &AbstractHelperProgressPage::complete, this, [this] { backToChecklist(); });
    addPage(key, page);
    return page;
}

void PrepareControllerHelperModule::createPages(NodeController& controller)
{
    HelperWidget* owner = helper();
    m_checklistPage = new ConfigureNodeChecklistPage(owner, *m_checklist);
    connect(m_checklistPage, &ConfigureNodeChecklistPage::activated, this,
            &PrepareControllerHelperModule::runCurrentStep);
    addPage(ChecklistPage, m_checklistPage);

    m_securityPage = new SecurityInitialisationPage(owner, *m_editor);
    m_securityPage->setButtonMask(mask(12));
    m_securityPage->setFinishHandler([this] {
        showPage(SecurityWaitPage);
        return false;
    });
    m_securityPage->setCancelHandler([this] { return backToChecklist(); });
    addPage(SecurityPage, m_securityPage);

    m_securityWait = addWaitPage(SecurityWaitPage);
    m_securityWait->setPredicate(Predicate::wrap([this] { return m_editor->isUsable(); }));

    m_loginPage = new NodeLoginPage(owner, controller);
    m_loginPage->pageFlags |= HelperPageFlag::SkipOnBack;
    m_loginPage->setButtonMask(mask(11));
    m_loginPage->setCancelHandler([this] { return backToChecklist(); });
    connect(m_loginPage, &NodeLoginPage::authenticated, this,
            &PrepareControllerHelperModule::runCurrentStep);
    addPage(LoginPage, m_loginPage);

    m_networkPage = new ConfigureDeviceNetworkPage(owner, *m_editor);
    m_networkPage->setButtonMask(mask(12));
    m_networkPage->setFinishHandler([this] {
        m_networkWait->setPredicate(makeWaitForConfigReplyPredicate());
        showPage(NetworkWaitPage);
        return false;
    });
    m_networkPage->setCancelHandler([this] { return backToChecklist(); });
    addPage(NetworkPage, m_networkPage);

    m_networkWait = addWaitPage(NetworkWaitPage);

    m_firmwarePage = new ReloadFirmwarePage(owner, controller, controllerFirmwarePath());
    m_firmwarePage->pageFlags |= HelperPageFlag::SkipOnBack;
    m_firmwarePage->setButtonMask(mask(9));
    m_firmwarePage->setCancelHandler([this] { return backToChecklist(); });
    connect(m_firmwarePage, &AbstractHelperProgressPage::complete, this,
            &PrepareControllerHelperModule::onFirmwareReloaded);
    addPage(FirmwarePage, m_firmwarePage);

    m_rebootWait = addWaitPage(RebootWaitPage);
}

WaitForPredicatePage* PrepareControllerHelperModule::waitPage(int key) const
{
    switch (key) {
    case SecurityWaitPage:
        return m_securityWait;
    case NetworkWaitPage:
        return m_networkWait;
    case RebootWaitPage:
        return m_rebootWait;
    default:
        return nullptr;
    }
}

void PrepareControllerHelperModule::setNodeKey(const NodeKey& key)
{
    m_editor->setNodeKey(key);
    m_loginPage->watcher().setNodeKey(key);
    m_firmwarePage->setNodeKey(key);
}

bool PrepareControllerHelperModule::isReady() const
{
    return m_checklist->isReady();
}

void PrepareControllerHelperModule::start()
{
    showPage(ChecklistPage);
}

void PrepareControllerHelperModule::setFirstPageButtonMask(HelperNavigationMask buttons)
{
    m_checklistPage->setButtonMask(buttons);
}

void PrepareControllerHelperModule::setFirstPageNextHandler(std::function<void()> handler)
{
    m_checklistPage->setNextHandler(std::move(handler));
}

void PrepareControllerHelperModule::setFirstPageFinishHandler(std::function<bool()> handler)
{
    m_checklistPage->setFinishHandler(std::move(handler));
}

void PrepareControllerHelperModule::retranslate()
{
    updateLoginMessage();
    m_securityWait->setTitle(tr("Initialising security..."));
    m_networkWait->setTitle(tr("Configuring network..."));
    m_rebootWait->setTitle(
        tr("Waiting for %1 to reboot...").arg(m_editor->displayNameWithSerial()));
    m_rebootWait->setDetail(tr("This might take a little while."));
}

std::unique_ptr<Predicate::AbstractPredicate>
PrepareControllerHelperModule::makeWaitForConfigReplyPredicate() const
{
    const std::int64_t committedAt = millisecondsSinceBoot();
    const QPointer<const PrepareControllerHelperModule> module(this);
    return Predicate::wrap([module, committedAt] {
        return module && module->m_editor->nodeInfo().lastSeen > committedAt;
    });
}

void PrepareControllerHelperModule::runCurrentStep()
{
    switch (m_checklist->nextStep()) {
    case NodeConfigurationChecklist::InitialiseSecurity:
        m_checklist->setCurrent(NodeConfigurationChecklist::InitialiseSecurity);
        showPage(SecurityPage);
        break;
    case NodeConfigurationChecklist::FixNetworkSettings:
        runAuthenticatedStep(NodeConfigurationChecklist::FixNetworkSettings, NetworkPage);
        break;
    case NodeConfigurationChecklist::ReloadFirmware:
        runAuthenticatedStep(NodeConfigurationChecklist::ReloadFirmware, FirmwarePage);
        break;
    default:
        break;
    }
}

void PrepareControllerHelperModule::runAuthenticatedStep(std::uint32_t step, int key)
{
    if (m_editor->isAuthenticated() || m_loginPage->isCurrent()) {
        if (showPage(key))
            m_checklist->setCurrent(step);
        return;
    }
    updateLoginMessage();
    showPage(LoginPage);
}

void PrepareControllerHelperModule::updateLoginMessage()
{
    switch (m_checklist->nextStep()) {
    case NodeConfigurationChecklist::ReloadFirmware:
        m_loginPage->setMessage(tr("You must log in to reload the firmware."));
        break;
    case NodeConfigurationChecklist::FixNetworkSettings:
        m_loginPage->setMessage(
            tr("You must log in to configure the %1.").arg(m_editor->typeDisplayName()));
        break;
    default:
        m_loginPage->setMessage(QString());
        break;
    }
}

void PrepareControllerHelperModule::onFirmwareReloaded()
{
    const int result = m_firmwarePage->result();
    if (result != ReloadFirmwarePage::Success) {
        QString reason;
        if (result == ReloadFirmwarePage::RemoteError || result == ReloadFirmwarePage::Refused ||
            result == ReloadFirmwarePage::Rejected)
            reason = tr("There was a remote error.");
        else if (result == ReloadFirmwarePage::ConnectionFailed)
            reason = tr("The connection failed.");
        else if (result == ReloadFirmwarePage::TimedOut)
            reason = tr("The upload timed out.");
        execNotice(tr("The firmware reload failed."), reason, tr("Ok"));
        backToChecklist();
        return;
    }
    m_rebootWait->setPredicate(makeWaitForConfigReplyPredicate());
    showPage(RebootWaitPage);
}

bool PrepareControllerHelperModule::backToChecklist()
{
    goBackToPage(ChecklistPage);
    return false;
}
