#include "helpers/rdm_discovery_helper.h"

#include "helpers/best_fit_failed_page.h"
#include "helpers/confirm_patch_page.h"
#include "helpers/confirm_readdress_page.h"
#include "helpers/existing_patch_page.h"
#include "helpers/keep_perfect_clashes_page.h"
#include "helpers/node_login_page.h"
#include "helpers/rdm_discovered_devices_page.h"
#include "helpers/rdm_discovery_helper_interface.h"
#include "helpers/rdm_discovery_helper_model.h"
#include "helpers/rdm_discovery_start_page.h"
#include "helpers/rdm_fixture_types_page.h"
#include "helpers/rdm_key_mapping_model.h"
#include "helpers/rdm_select_fixture_type_page.h"

#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "models/tovik_fixture_library_proxy_model.h"

#include "widgets/util/helper/helper_info_page.h"
#include "widgets/util/helper/helper_progress_page.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model_interface.h"

#include "appengine/tovik_app_engine.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/model_class.h"
#include "model/universe_address.h"

#include "zelkor_core/bound_member_func.h"

#include <QAction>
#include <QStandardItemModel>

#include <algorithm>

namespace {

HelperNavigationMask rdmHelperMask(int bits)
{
    return HelperNavigationMask(bits);
}

// The classes the project offers that the universe's protocol takes, so that a device found on
// a DMX universe is never given a DALI ballast type.
QList<int> rdmHelperClasses(const UniverseAddress& address)
{
    QList<int> classes;
    if (const auto features = findGuiFeatures()) {
        classes = acceptedFixtureClasses(*features);
    } else {
        GuiFeatures none;
        none.setState(FeatureDali, GuiFeatures::Disabled);
        classes = acceptedFixtureClasses(none);
    }
    const auto kind = std::uint16_t(address.type());
    classes.erase(
        std::remove_if(classes.begin(), classes.end(),
                       [kind](int modelClass) { return !modelClassCanPatchTo(modelClass, kind); }),
        classes.end());
    return classes;
}

} // namespace

RdmDiscoveryHelper::RdmDiscoveryHelper(TovikAppEngine& engine, const UniverseAddress& address,
                                       QWidget* parent)
    : HelperWidget(parent), m_engine(engine),
      m_interface(std::make_unique<RdmDiscoveryHelperInterface>(engine, address)),
      m_model(std::make_unique<RdmDiscoveryHelperModel>(engine, address, m_interface.get()))
{
    buildPages();
    showPage(StartPage);
}

RdmDiscoveryHelper::~RdmDiscoveryHelper() = default;

void RdmDiscoveryHelper::buildPages()
{
    auto* start = new RdmDiscoveryStartPage(this, m_model->nodeWatcher());
    start->setButtonMask(rdmHelperMask(10));
    addPage(StartPage, start);
    if (NodeController* nodes = engineNodeController(m_engine)) {
        m_loginPage = new NodeLoginPage(this, *nodes);
        m_loginPage->setButtonMask(rdmHelperMask(11));
        m_loginPage->watcher().setNodeKey(m_model->nodeWatcher().nodeKey());
        connect(m_model.get(), &RdmDiscoveryHelperModel::controllerChanged, m_loginPage,
                [this] { m_loginPage->watcher().setNodeKey(m_model->nodeWatcher().nodeKey()); });
        connect(m_loginPage, &NodeLoginPage::authenticated, this, [this] {
            showPages({DevicesPage, DiscoveryProgressPage});
        });
        addPage(LoginPage, m_loginPage);
    }
    m_discoveryPage = new HelperProgressPage(this);
    m_discoveryPage->setButtonMask(rdmHelperMask(9));
    m_discoveryPage->work =
        Zelkor::Detail::BindFront(m_model.get(), &RdmDiscoveryHelperModel::discover);
    connect(m_discoveryPage, &AbstractHelperProgressPage::complete, this,
            [this] { goBackToPage(DevicesPage); });
    addPage(DiscoveryProgressPage, m_discoveryPage);
    auto* devices = new RdmDiscoveredDevicesPage(this, *m_model);
    devices->setButtonMask(rdmHelperMask(10));
    addPage(DevicesPage, devices);
    connect(m_model->discoverAction(), &QAction::triggered, this,
            [this] { showPage(DiscoveryProgressPage); });

    buildTypePages();

    auto* existing = new ExistingPatchPage(this, *m_model);
    existing->setButtonMask(rdmHelperMask(9));
    connect(existing, &HelperMenuPage::activated, this, [this](const QVariant& value) {
        m_model->keepExistingPatch =
            value.value<ExistingPatchPage::Option>() == ExistingPatchPage::KeepPatch;
        next();
    });
    addPage(ExistingPatch, existing);
    auto* clashes = new KeepPerfectClashesPage(this);
    clashes->setButtonMask(rdmHelperMask(9));
    connect(clashes, &HelperMenuPage::activated, this, [this](const QVariant& value) {
        m_model->keepPerfectClashes = value.toBool();
        next();
    });
    addPage(KeepPerfectClashes, clashes);
    auto* failed = new BestFitFailedPage(this);
    failed->setButtonMask(rdmHelperMask(9));
    addPage(BestFitFailed, failed);
    auto* readdress = new ConfirmReaddressPage(this, *m_model);
    readdress->setButtonMask(rdmHelperMask(11));
    readdress->pageFlags |= HelperPageFlag::SkipOnBack;
    addPage(ConfirmReaddress, readdress);
    m_readdressPage = new HelperProgressPage(this);
    m_readdressPage->setButtonMask(rdmHelperMask(9));
    m_readdressPage->pageFlags |= HelperPageFlag::SkipOnBack;
    m_readdressPage->work =
        Zelkor::Detail::BindFront(m_model.get(), &RdmDiscoveryHelperModel::readdressDevices);
    connect(m_readdressPage, &AbstractHelperProgressPage::complete, this,
            &RdmDiscoveryHelper::showPatchOrCapacity);
    addPage(ReaddressProgressPage, m_readdressPage);

    auto* confirm = new ConfirmPatchPage(this, *m_model, m_engine.fixtureLibrary());
    confirm->setButtonMask(rdmHelperMask(13));
    addPage(ConfirmPatch, confirm);
    m_capacityPage = new HelperInfoPage(this);
    m_capacityPage->setButtonMask(rdmHelperMask(9));
    addPage(InsufficientCapacityPage, m_capacityPage);
}

void RdmDiscoveryHelper::buildTypePages()
{
    QAbstractItemModel* library = nullptr;
    if (FixtureLibraryModelInterface* model = m_engine.fixtureLibrary().libraryModel())
        library = model->itemModel();
    if (!library)
        library = new QStandardItemModel(this);
    m_libraryProxy = new TovikFixtureLibraryProxyModel(
        library, rdmHelperClasses(m_model->universeAddress()), this);

    auto* types = new RdmFixtureTypesPage(this, *m_model->keyMapping(), m_engine.fixtureLibrary());
    types->setButtonMask(rdmHelperMask(11));
    addPage(FixtureTypesPage, types);
    auto* select = new RdmSelectFixtureTypePage(this, *m_libraryProxy);
    select->setButtonMask(rdmHelperMask(9));
    addPage(SelectFixtureTypePage, select);
    connect(types, &HelperListPage::clicked, this, [this, select](const QModelIndex& index) {
        m_typeIndex = index;
        const unsigned footprint = index.data(RdmKeyMappingModel::FootprintRole).toUInt();
        if (footprint != m_footprintFilter) {
            m_footprintFilter = footprint;
            m_libraryProxy->setFootprintFilter(footprint);
        }
        select->setFootprint(footprint);
        showPage(SelectFixtureTypePage);
    });
    connect(select, &HelperTreePage::activated, this, [this](const QVariant& value) {
        const FixtureModelKey key = value.value<FixtureModelKey>();
        // Manufacturer rows carry incomplete keys.
        if (!value.canConvert<FixtureModelKey>() || !key.isComplete())
            return;
        if (m_typeIndex.isValid())
            m_model->keyMapping()->setData(m_typeIndex, value, Qt::EditRole);
        goBackToPage(FixtureTypesPage);
    });
}

void RdmDiscoveryHelper::onNext(HelperPageId current)
{
    switch (current) {
    case StartPage:
        if (m_model->isAuthenticated() || !m_loginPage)
            showPages({DevicesPage, DiscoveryProgressPage});
        else
            showPage(LoginPage);
        break;
    case DevicesPage:
        m_model->updateKeyMapping();
        if (m_model->hasUnknownTypes())
            showPage(FixtureTypesPage);
        else
            continueWithTypes();
        break;
    case FixtureTypesPage:
        if (!m_model->hasUnknownTypes() || confirmUnknownTypes())
            continueWithTypes();
        break;
    case ExistingPatch:
        continueWithExistingPatch();
        break;
    case KeepPerfectClashes:
        m_model->revertAddresses();
        continueWithAddressing();
        break;
    case ConfirmReaddress:
        showPage(ReaddressProgressPage);
        break;
    default:
        break;
    }
}

bool RdmDiscoveryHelper::confirmUnknownTypes()
{
    const QVariant answer =
        execMessage(this, tr("Some of the discovered devices have an unknown type."),
                    tr("If you continue, those devices might be readdressed but they will not be "
                       "patched."),
                    {{tr("Cancel"), QString(), 3, QVariant(false)},
                     {tr("Continue"), QString(), 2, QVariant(true)}});
    return answer.toBool();
}

void RdmDiscoveryHelper::continueWithTypes()
{
    m_model->applyFixtureTypes();
    if (m_model->hasExistingPatch())
        showPage(ExistingPatch);
    else
        continueWithExistingPatch();
}

void RdmDiscoveryHelper::continueWithExistingPatch()
{
    m_model->applyExistingPatch();
    if (!m_model->hasClashes()) {
        showPatchOrCapacity();
    } else if (m_model->hasPerfectClashes()) {
        showPage(KeepPerfectClashes);
    } else {
        m_model->revertAddresses();
        continueWithAddressing();
    }
}

void RdmDiscoveryHelper::continueWithAddressing()
{
    if (m_model->needsAddressing())
        showPage(m_model->autoAddress() ? ConfirmReaddress : BestFitFailed);
    else
        showPatchOrCapacity();
}

void RdmDiscoveryHelper::showPatchOrCapacity()
{
    showPage(m_model->hasCapacityForPatch() ? ConfirmPatch : InsufficientCapacityPage);
}

bool RdmDiscoveryHelper::canFinish()
{
    return m_model->commit();
}

void RdmDiscoveryHelper::retranslate()
{
    setTitle(tr("Discover Fixtures"));
    m_model->retranslate();
    if (m_loginPage)
        m_loginPage->setMessage(tr("You must log in to perform discovery."));
    m_capacityPage->setTitle(tr("There is insufficient capacity to add this patch."));
    m_capacityPage->setDescription(
        tr("Adding this patch will exceed the maximum of %1 patched channels.")
            .arg(m_model->patchedChannelLimit()));
    HelperWidget::retranslate();
}
