#include "helpers/configure_controller_helper.h"

#include "helpers/configure_controller_pages.h"
#include "helpers/configure_device_network_page.h"
#include "helpers/edit_guest_user_page.h"
#include "helpers/edit_user_page.h"
#include "helpers/node_login_page.h"
#include "helpers/predicate.h"
#include "helpers/security_initialisation_page.h"
#include "helpers/set_node_clock_page.h"
#include "helpers/user_database_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/editors/node_user_editor.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"

#include "appengine/tovik_app_engine.h"

#include "zelkor_core/clocks.h"

#include <QPointer>

namespace {

constexpr std::uint8_t controllerType = 7;

HelperNavigationMask configureMask(int bits)
{
    return HelperNavigationMask(bits);
}

} // namespace

// ---- Model ----

ConfigureControllerHelperModel::ConfigureControllerHelperModel(NodeController* controller)
    : m_controller(controller), m_editor(std::make_unique<NodeEditor>(controller)),
      m_userEditor(std::make_unique<NodeUserEditor>(m_editor.get()))
{
}

ConfigureControllerHelperModel::~ConfigureControllerHelperModel() = default;

void ConfigureControllerHelperModel::setControllerSerial(const QString& serial)
{
    m_editor->setNodeKey(NodeKey(controllerType, serial));
}

bool ConfigureControllerHelperModel::formatStorage()
{
    if (!m_controller || m_editor->nodeKey().serial.isEmpty())
        return false;
    return m_controller->formatStorage(m_editor->nodeKey());
}

// ---- Helper ----

ConfigureControllerHelper::ConfigureControllerHelper(TovikAppEngine& engine,
                                                     const QString& serial, QWidget* parent)
    : HelperWidget(parent),
      m_model(std::make_unique<ConfigureControllerHelperModel>(engineNodeController(engine)))
{
    m_model->setControllerSerial(serial);
    createPages(engine);
    connect(&m_model->editor(), &NodeWatcher::nodeChanged, this,
            &ConfigureControllerHelper::onNodeChanged);
    connect(&m_model->userEditor(), &NodeUserEditor::editStarted, this, [this] {
        showPage(m_model->userEditor().mode() == NodeUserEditor::Guest ? EditGuestUserPage
                                                                        : EditUserPage);
    });
}

ConfigureControllerHelper::~ConfigureControllerHelper() = default;

void ConfigureControllerHelper::createPages(TovikAppEngine& engine)
{
    NodeEditor& editor = m_model->editor();
    const auto backTo = [this](HelperPageId id) {
        return [this, id] {
            goBackToPage(id);
            return false;
        };
    };
    const auto addWait = [this](HelperPageId id, int buttons) {
        auto* page = new WaitForPredicatePage(this);
        page->setButtonMask(configureMask(buttons));
        addPage(id, page);
        return page;
    };

    auto* start = new ConfigureControllerStartPage(this, editor);
    start->setButtonMask(configureMask(8));
    addPage(StartPage, start);

    m_rebootWait = addWait(RebootWaitPage, 4);
    connect(m_rebootWait, &AbstractHelperProgressPage::complete, this, &HelperWidget::back);

    auto* security = new SecurityInitialisationPage(this, editor);
    security->setButtonMask(configureMask(12));
    security->setFinishHandler([this] {
        showPage(SecurityWaitPage);
        return false;
    });
    security->setCancelHandler([this] {
        if (!m_model->editor().isUsable())
            return true;
        goBackToPage(MenuPage);
        return false;
    });
    addPage(SecurityPage, security);

    m_securityWait = addWait(SecurityWaitPage, 9);
    QPointer<NodeEditor> watched(&editor);
    m_securityWait->setPredicate(
        Predicate::wrap([watched] { return watched && watched->isUsable(); }));
    connect(m_securityWait, &AbstractHelperProgressPage::complete, this,
            [this] { goBackToPage(MenuPage); });

    if (NodeController* nodes = m_model->nodeController()) {
        m_loginPage = new NodeLoginPage(this, *nodes);
        m_loginPage->setButtonMask(configureMask(10));
        m_loginPage->watcher().setNodeKey(editor.nodeKey());
        connect(m_loginPage, &NodeLoginPage::authenticated, this, [this] { showPage(MenuPage); });
        addPage(LoginPage, m_loginPage);
    }

    auto* menu = new ConfigureControllerMenuPage(this, *m_model);
    menu->setButtonMask(configureMask(4));
    connect(menu, &ConfigureControllerMenuPage::activated, this,
            [this](HelperPageId id) { showPage(id); });
    addPage(MenuPage, menu);

    auto* network = new ConfigureDeviceNetworkPage(this, editor);
    network->setButtonMask(configureMask(12));
    network->setFinishHandler([this] {
        waitForNetworkConfiguration();
        return false;
    });
    network->setCancelHandler(backTo(MenuPage));
    addPage(NetworkPage, network);

    m_networkWait = addWait(NetworkWaitPage, 9);
    m_networkWait->setCancelHandler(backTo(MenuPage));
    connect(m_networkWait, &AbstractHelperProgressPage::complete, this,
            [this] { goBackToPage(MenuPage); });

    auto* users = new ::UserDatabasePage(this, *m_model);
    users->setButtonMask(configureMask(5));
    addPage(UserDatabasePage, users);

    auto* editUser = new ::EditUserPage(this, m_model->userEditor());
    editUser->setButtonMask(configureMask(12));
    editUser->setFinishHandler(backTo(UserDatabasePage));
    editUser->setCancelHandler(backTo(UserDatabasePage));
    // A refused new account: the list says so once it is shown again.
    connect(editUser, &::EditUserPage::createFailed, users, &::UserDatabasePage::showCreateFailed);
    addPage(EditUserPage, editUser);

    auto* editGuest = new ::EditGuestUserPage(this, m_model->userEditor());
    editGuest->setButtonMask(configureMask(12));
    editGuest->setFinishHandler(backTo(UserDatabasePage));
    editGuest->setCancelHandler(backTo(UserDatabasePage));
    addPage(EditGuestUserPage, editGuest);

    auto* clock = new ConfigureControllerClockPage(this, *m_model);
    clock->setButtonMask(configureMask(5));
    connect(clock, &HelperMenuPage::activated, this,
            [this](const QVariant& value) { showPage(HelperPageId(value.toUInt())); });
    addPage(ClockMenuPage, clock);

    auto* setClock = new SetNodeClockPage(this, editor);
    setClock->setButtonMask(configureMask(12));
    setClock->setFinishHandler([this] {
        verifyClockChange();
        return false;
    });
    setClock->setCancelHandler(backTo(ClockMenuPage));
    addPage(SetClockPage, setClock);

    m_clockWait = addWait(ClockWaitPage, 9);
    m_clockWait->setCancelHandler(backTo(SetClockPage));
    connect(m_clockWait, &AbstractHelperProgressPage::complete, this,
            [this] { goBackToPage(ClockMenuPage); });

    auto* sntp = new ConfigureControllerSntpPage(this, editor);
    sntp->setButtonMask(configureMask(12));
    sntp->setFinishHandler(backTo(ClockMenuPage));
    sntp->setCancelHandler(backTo(ClockMenuPage));
    addPage(SntpPage, sntp);

    auto* storage = new ConfigureControllerStoragePage(this, *m_model);
    storage->setButtonMask(configureMask(5));
    connect(storage, &ConfigureControllerStoragePage::formatStarted, this,
            &ConfigureControllerHelper::waitForReboot);
    addPage(StoragePage, storage);

    auto* advanced = new ConfigureControllerAdvancedPage(this, editor);
    advanced->setButtonMask(configureMask(12));
    advanced->setFinishHandler(backTo(MenuPage));
    advanced->setCancelHandler(backTo(MenuPage));
    addPage(AdvancedPage, advanced);
    Q_UNUSED(engine);
}

QList<HelperPageId> ConfigureControllerHelper::pagesAfterStart() const
{
    const NodeEditor& editor = m_model->editor();
    if (!editor.isUsable())
        return {MenuPage, SecurityPage};
    if (editor.isAuthenticated() || !m_loginPage)
        return {MenuPage};
    return {LoginPage};
}

bool ConfigureControllerHelper::start()
{
    QList<HelperPageId> pages{StartPage};
    if (m_model->editor().isLocal())
        pages += pagesAfterStart();
    showPages(pages);
    return true;
}

void ConfigureControllerHelper::onNodeChanged()
{
    if (history().empty())
        return;
    const HelperPageId current = history().back().id;
    if (current == RebootWaitPage)
        return;
    const bool local = m_model->editor().isLocal();
    if (current == StartPage) {
        if (local)
            showPages(pagesAfterStart());
        return;
    }
    if (!local)
        goBackToPage(StartPage);
}

namespace {

// Holds once the node's record shows an announcement received after the moment it was made.
std::unique_ptr<Predicate::AbstractPredicate> announcementAfterNow(NodeEditor& editor)
{
    const std::int64_t since = millisecondsSinceBoot();
    QPointer<NodeEditor> watched(&editor);
    return Predicate::wrap(
        [watched, since] { return watched && watched->nodeInfo().lastSeen > since; });
}

} // namespace

void ConfigureControllerHelper::waitForNetworkConfiguration()
{
    m_networkWait->setPredicate(announcementAfterNow(m_model->editor()));
    showPage(NetworkWaitPage);
}

void ConfigureControllerHelper::waitForReboot()
{
    m_rebootWait->setPredicate(announcementAfterNow(m_model->editor()));
    showPage(RebootWaitPage);
}

void ConfigureControllerHelper::verifyClockChange()
{
    QPointer<NodeEditor> watched(&m_model->editor());
    const std::int64_t before = m_model->editor().nodeInfo().status.clockSeconds;
    m_clockWait->setPredicate(Predicate::wrap([watched, before] {
        return watched && watched->nodeInfo().status.clockSeconds != before;
    }));
    showPage(ClockWaitPage);
}

QString ConfigureControllerHelper::finishButtonText() const
{
    return tr("Close");
}

void ConfigureControllerHelper::retranslate()
{
    const NodeEditor& editor = m_model->editor();
    setTitle(tr("Configure %1")
                 .arg(editor.nodeKey().serial.isEmpty() ? editor.typeDisplayName()
                                                        : editor.displayNameWithSerial()));
    m_securityWait->setTitle(tr("Initialising security..."));
    m_networkWait->setTitle(tr("Configuring network..."));
    m_clockWait->setTitle(tr("Setting the clock..."));
    m_rebootWait->setTitle(tr("Waiting for %1 to reboot...").arg(editor.displayNameWithSerial()));
    m_rebootWait->setFinishButtonText(tr("Close without waiting"));
    if (m_loginPage)
        m_loginPage->setMessage(
            tr("You must log in to configure the %1.").arg(editor.typeDisplayName()));
    HelperWidget::retranslate();
}
