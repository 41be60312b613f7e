#include "helpers/dali_discovery_helper.h"

#include "helpers/dali_discovery_address_page.h"
#include "helpers/dali_discovery_assign_types_page.h"
#include "helpers/dali_discovery_auto_assign_page.h"
#include "helpers/dali_discovery_ballasts_page.h"
#include "helpers/dali_discovery_clash_page.h"
#include "helpers/dali_discovery_device_interface.h"
#include "helpers/dali_discovery_helper_engine.h"
#include "helpers/dali_discovery_overwrite_page.h"
#include "helpers/dali_discovery_start_page.h"
#include "helpers/node_login_page.h"

#include "appengine/dali_ballast_model.h"
#include "appengine/tovik_app_engine.h"
#include "model/universe.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "widgets/util/helper/helper_progress_page.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/bound_member_func.h"

#include <QAction>

namespace {

constexpr double daliContentWidthRatio = 0.75;

HelperNavigationMask daliHelperMask(int bits)
{
    return HelperNavigationMask(bits);
}

// The device interface bound to the DALI interface of the universe; unbound when the universe
// is missing or not a DALI universe.
std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> universeDevice(TovikAppEngine& engine,
                                                                     int universeId)
{
    auto device = std::make_unique<DaliDiscoveryDeviceInterface>(engine);
    const auto universe = Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(universeId));
    if (universe && universe->address().type() == OutputDriverType::Dali)
        device->setInterface(universe->address().value());
    return device;
}

} // namespace

DaliDiscoveryHelper::DaliDiscoveryHelper(int universeId, TovikAppEngine& engine, QWidget* parent)
    : DaliDiscoveryHelper(universeId, engine, universeDevice(engine, universeId), parent)
{
}

DaliDiscoveryHelper::DaliDiscoveryHelper(
    int universeId, TovikAppEngine& engine,
    std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> device, QWidget* parent)
    : HelperWidget(parent), m_engine(engine),
      m_helperEngine(
          std::make_unique<DaliDiscoveryHelperEngine>(engine, universeId, std::move(device)))
{
    // The ballast and type pages set two card columns side by side; half the window leaves each
    // of them too narrow for a ballast type's name in a 1024 pixel wide window.
    setContentWidthRatio(daliContentWidthRatio);
    createDiscoveryPages();
    createAddressingPages();
    createPatchingPages();

    if (DaliBallastModel* ballasts = m_helperEngine->ballastModel())
        connect(ballasts, &QAbstractItemModel::modelReset, this, [this] {
            if (m_ballastsPage && m_ballastsPage->isCurrent())
                emit validityChanged();
        });
    connect(m_helperEngine->discoverAction(), &QAction::triggered, this,
            [this] { showPage(DiscoveryProgressPage); });
    connect(m_helperEngine->addressAction(), &QAction::triggered, this, [this] {
        if (confirmAddressBallasts())
            showPage(AddressingProgressPage);
    });
    connect(m_helperEngine->readdressAllAction(), &QAction::triggered, this, [this] {
        if (confirmReaddressAll())
            showPage(ReaddressAllProgressPage);
    });
    showPage(StartPage);
}

DaliDiscoveryHelper::~DaliDiscoveryHelper()
{
    if (AbstractDaliDiscoveryDeviceInterface* device = m_helperEngine->deviceInterface())
        if (DaliBallastHighlighter* highlighter = device->highlighter())
            highlighter->setActive(false);
}

void DaliDiscoveryHelper::createDiscoveryPages()
{
    AbstractDaliDiscoveryDeviceInterface* device = m_helperEngine->deviceInterface();
    auto* start = new DaliDiscoveryStartPage(this, device, m_engine.flavour());
    start->setButtonMask(daliHelperMask(10));
    start->setNextHandler([this] {
        if (m_helperEngine->deviceInterface()->isAuthenticated() || !m_loginPage)
            showPages({BallastsPage, DiscoveryProgressPage});
        else
            showPage(LoginPage);
    });
    addPage(StartPage, start);

    if (NodeController* nodes = engineNodeController(m_engine)) {
        m_loginPage = new NodeLoginPage(this, *nodes);
        m_loginPage->setButtonMask(daliHelperMask(11));
        if (NodeWatcher* watcher = device->nodeWatcher())
            m_loginPage->watcher().setNodeKey(watcher->nodeKey());
        connect(m_loginPage, &NodeLoginPage::authenticated, this, &DaliDiscoveryHelper::onLoggedIn);
        addPage(LoginPage, m_loginPage);
    }

    auto* discovery = new HelperProgressPage(this);
    discovery->setButtonMask(daliHelperMask(1));
    discovery->work =
        Zelkor::Detail::BindFront(device, &AbstractDaliDiscoveryDeviceInterface::discover);
    connect(discovery, &AbstractHelperProgressPage::complete, this,
            &DaliDiscoveryHelper::returnToBallasts);
    discovery->setCancelHandler([this] { return returnToBallasts(); });
    addPage(DiscoveryProgressPage, discovery);

    m_ballastsPage = new DiscoveredDaliBallastsPage(this, m_helperEngine.get());
    m_ballastsPage->setButtonMask(daliHelperMask(6));
    connect(m_ballastsPage, &DiscoveredDaliBallastsPage::ballastActivated, this,
            &DaliDiscoveryHelper::onBallastActivated);
    m_ballastsPage->setNextHandler([this] { startPatching(); });
    addPage(BallastsPage, m_ballastsPage);
}

void DaliDiscoveryHelper::createAddressingPages()
{
    AbstractDaliDiscoveryDeviceInterface* device = m_helperEngine->deviceInterface();
    m_addressPage = new DaliBallastAddressPage(this, device);
    m_addressPage->setButtonMask(daliHelperMask(12));
    m_addressPage->setFinishHandler([this] { return returnToBallasts(); });
    m_addressPage->setCancelHandler([this] { return returnToBallasts(); });
    addPage(AddressPage, m_addressPage);

    m_clashPage = new DaliBallastClashResolutionPage(this, device);
    connect(m_clashPage, &AbstractHelperProgressPage::complete, this,
            &DaliDiscoveryHelper::returnToBallasts);
    m_clashPage->setCancelHandler([this] { return returnToBallasts(); });
    addPage(ClashResolutionPage, m_clashPage);

    auto* addressing = new HelperProgressPage(this);
    addressing->work =
        Zelkor::Detail::BindFront(device, &AbstractDaliDiscoveryDeviceInterface::addressBallasts);
    connect(addressing, &AbstractHelperProgressPage::complete, this,
            &DaliDiscoveryHelper::returnToBallasts);
    addPage(AddressingProgressPage, addressing);

    auto* readdressing = new HelperProgressPage(this);
    readdressing->work = Zelkor::Detail::BindFront(
        device, &AbstractDaliDiscoveryDeviceInterface::readdressAllBallasts);
    connect(readdressing, &AbstractHelperProgressPage::complete, this,
            &DaliDiscoveryHelper::returnToBallasts);
    readdressing->setCancelHandler([this] { return returnToBallasts(); });
    addPage(ReaddressAllProgressPage, readdressing);
}

void DaliDiscoveryHelper::createPatchingPages()
{
    auto* overwrite = new ConfirmDaliPatchOverwritePage(this);
    overwrite->setButtonMask(daliHelperMask(1));
    connect(overwrite, &HelperMenuPage::activated, this, [this](const QVariant& value) {
        m_helperEngine->discardExistingPatch =
            value.value<ConfirmDaliPatchOverwritePage::Option>() ==
            ConfirmDaliPatchOverwritePage::DiscardAll;
        showTypePage();
    });
    addPage(ConfirmOverwritePage, overwrite);

    auto* autoAssign = new AutoAssignDaliBallastTypesPage(this, m_helperEngine.get());
    autoAssign->setButtonMask(daliHelperMask(1));
    connect(autoAssign, &HelperMenuPage::activated, this, [this](const QVariant& value) {
        if (!value.toBool()) {
            showPage(AssignTypesPage);
            return;
        }
        m_helperEngine->assignSingleBallastTypeToAll();
        m_helperEngine->commit();
        accept();
    });
    addPage(AutoAssignPage, autoAssign);

    auto* assign = new AssignDaliBallastTypesPage(this, m_helperEngine.get());
    assign->setButtonMask(daliHelperMask(13));
    assign->setFinishHandler([this] { return finishPatching(); });
    assign->setCancelHandler([this] { return returnToBallasts(); });
    addPage(AssignTypesPage, assign);
}

bool DaliDiscoveryHelper::returnToBallasts()
{
    goBackToPage(BallastsPage);
    return false;
}

void DaliDiscoveryHelper::onLoggedIn()
{
    showPages({BallastsPage, DiscoveryProgressPage});
}

void DaliDiscoveryHelper::onBallastActivated(uint address)
{
    AbstractDaliDiscoveryDeviceInterface* device = m_helperEngine->deviceInterface();
    if (!device->isDeviceReady())
        return;
    const DaliBallastModel* ballasts = m_helperEngine->ballastModel();
    if (address > 63 || !ballasts || !ballasts->isClash(int(address))) {
        m_addressPage->setAddress(address);
        showPage(AddressPage);
        return;
    }
    if (confirmResolveClash(address)) {
        m_clashPage->setAddress(int(address));
        showPage(ClashResolutionPage);
    }
}

bool DaliDiscoveryHelper::confirm(const QString& title, const QString& text,
                                  const QString& confirmText)
{
    const QVariant answer = execMessage(this, title, text,
                                        {{tr("Cancel"), QString(), 0, QVariant(false)},
                                         {confirmText, QString(), 2, QVariant(true)}});
    return answer.isValid() && answer.toBool();
}

bool DaliDiscoveryHelper::confirmResolveClash(uint address)
{
    return confirm(tr("Are you sure you want to resolve the clash?"),
                   tr("One of the ballasts at address %1 will be assigned a random available "
                      "address.")
                       .arg(address + 1),
                   tr("Resolve clash"));
}

bool DaliDiscoveryHelper::confirmAddressBallasts()
{
    return confirm(tr("Are you sure you want to address the ballasts?"),
                   tr("This will assign an address to all ballasts that don't have one."),
                   tr("Address ballasts"));
}

bool DaliDiscoveryHelper::confirmReaddressAll()
{
    return confirm(tr("Are you sure you want to readdress all ballasts?"),
                   tr("This will remove the addresses from all of the discovered ballasts and "
                      "assign each one a new address."),
                   tr("Readdress all"));
}

bool DaliDiscoveryHelper::confirmCommit(const QString& text, const QString& confirmText)
{
    return confirm(tr("Are you sure you want to commit?"), text, confirmText);
}

void DaliDiscoveryHelper::startPatching()
{
    if (ChannelHighlightBuffer* buffer = m_helperEngine->deviceInterface()->highlightBuffer())
        buffer->clear();
    if (m_helperEngine->hasExistingPatch())
        showPage(ConfirmOverwritePage);
    else
        showTypePage();
}

void DaliDiscoveryHelper::showTypePage()
{
    showPage(m_helperEngine->hasSingleBallastType() ? AutoAssignPage : AssignTypesPage);
}

bool DaliDiscoveryHelper::finishPatching()
{
    if (m_helperEngine->hasAssignedTypes())
        return m_helperEngine->commit();
    if (!m_helperEngine->hasExistingPatch() || !m_helperEngine->discardExistingPatch)
        return confirmCommit(tr("No discovered ballasts were assigned a type. No change will be "
                                "made to the patch."),
                             tr("Continue"));
    if (!confirmCommit(
            tr("No discovered ballasts were assigned a type. This will clear the DALI patch."),
            tr("Clear patch")))
        return false;
    return m_helperEngine->commit();
}

void DaliDiscoveryHelper::retranslate()
{
    setTitle(tr("Discover DALI Ballasts"));
    if (m_loginPage)
        m_loginPage->setMessage(tr("You must log in to perform discovery."));
    m_ballastsPage->setNextButtonText(tr("Patch"));
    m_ballastsPage->setFinishButtonText(tr("Close"));
    m_helperEngine->retranslate();
    HelperWidget::retranslate();
}

HelperNavigationMask DaliDiscoveryHelper::enabledNavigation() const
{
    const HelperNavigationMask both = HelperNavigation::Next | HelperNavigation::Finish;
    if (!m_ballastsPage || !m_ballastsPage->isCurrent())
        return both;
    const DaliBallastModel* ballasts = m_helperEngine->ballastModel();
    return ballasts && ballasts->rowCount() > 0 ? both
                                                : HelperNavigationMask(HelperNavigation::Finish);
}

void DaliDiscoveryHelper::styleChanged()
{
    m_helperEngine->updateStyle();
    HelperWidget::styleChanged();
}
