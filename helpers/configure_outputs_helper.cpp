#include "helpers/configure_outputs_helper.h"

#include "helpers/add_discovered_kinet_outputs_page.h"
#include "helpers/add_kinet_outputs_from_library_page.h"
#include "helpers/configure_output_properties_helper_page.h"
#include "helpers/create_kinet_outputs_page.h"
#include "helpers/create_universe_helper_pages.h"
#include "helpers/discover_kinet_outputs_page.h"
#include "helpers/kinet_outputs_page.h"
#include "helpers/universe_helper_page.h"

#include "commands/add_universe_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "commands/universe_id_set.h"

#include "property_models/configure_outputs_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include "network/discovered_kinet_power_supplies.h"

#include "appengine/engine_service.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"
#include "output/universe_display_texts.h"
#include "output/universe_model.h"

#include "model/universe.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_undo_data.h"
#include "archive/object_iterator.h"

#include "zelkor_core/app/selection_manager.h"

#include <QAction>
#include <QtAlgorithms>

#include <memory>

namespace {

constexpr std::uint8_t plainBrand = 6;

SelectionManager* selectionOf(TovikAppEngine& engine)
{
    auto* access = engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member);
    return access ? &access->selectionManager() : nullptr;
}

HelperNavigationMask maskOf(int bits)
{
    return HelperNavigationMask(QFlag(bits));
}

// The protocol of a menu value; 0 for a value that does not convert.
OutputDriverType protocolOf(const QVariant& value)
{
    bool ok = false;
    const int code = value.toInt(&ok);
    // A code past 16 bits names no protocol; it must not wrap onto one.
    if (!ok || code < 0 || code > 0xFFFF)
        return OutputDriverType(0);
    return OutputDriverType(std::uint16_t(code));
}

} // namespace

SelectProtocolHelperPage::SelectProtocolHelperPage(QWidget* helper, TovikAppEngine& engine)
    : HelperMenuPage(helper)
{
    QList<Entry> entries;
    for (const OutputDriverType type : {OutputDriverType::Dmx, OutputDriverType::ArtNet,
                                        OutputDriverType::Sacn, OutputDriverType::Kinet})
        entries << Entry{outputProtocolName(std::uint16_t(type), plainBrand), QString(), 1,
                         QVariant(int(type))};
    setOptions(entries);

    UniverseModel* model = &engine.universeModel();
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { updateCounts(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { updateCounts(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { updateCounts(); });
    updateCounts();
}

void SelectProtocolHelperPage::retranslate()
{
    setTitle(tr("Select a protocol"));
    updateCounts();
}

std::array<int, 16> SelectProtocolHelperPage::universeCounts()
{
    std::array<int, 16> counts{};
    Archive::ObjectIterator<Universe> it;
    while (it.next()) {
        const auto type = std::uint16_t(it.get()->address().type());
        // Universe types are single bits; any other code (an unassigned address) counts nowhere.
        if (type == 0 || (type & (type - 1)) != 0)
            continue;
        ++counts[qCountTrailingZeroBits(type)];
    }
    return counts;
}

void SelectProtocolHelperPage::updateCounts()
{
    const std::array<int, 16> counts = universeCounts();
    for (const int type : {1, 4, 16, 8})
        setOptionDescription(QVariant(type), tr("%n universe(s)", nullptr,
                                                counts[qCountTrailingZeroBits(uint(type))]));
}

ConfigureOutputsHelper::ConfigureOutputsHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)), m_engine(engine)
{
    auto* menu = new SelectProtocolHelperPage(this, engine);
    menu->setButtonMask(maskOf(12));
    addPage(SelectProtocolPageId, menu);

    auto* dmx = new DmxUniverseHelperPage(this, engine);
    dmx->setButtonMask(maskOf(13));
    addPage(DmxPageId, dmx);

    auto* artNet = new ArtNetUniverseHelperPage(this, engine);
    artNet->setButtonMask(maskOf(13));
    addPage(ArtNetPageId, artNet);

    m_createArtNetPage = new CreateArtNetUniverseHelperPage(this);
    m_createArtNetPage->setButtonMask(maskOf(12));
    addPage(CreateArtNetPageId, m_createArtNetPage);

    auto* sacn = new SacnUniverseHelperPage(this, engine);
    sacn->setButtonMask(maskOf(13));
    addPage(SacnPageId, sacn);

    m_createSacnPage = new CreateSacnUniverseHelperPage(this);
    m_createSacnPage->setButtonMask(maskOf(12));
    addPage(CreateSacnPageId, m_createSacnPage);

    createKinetPages();

    m_propertiesPage =
        new ConfigureOutputPropertiesHelperPage(this, engine, engineConfigureOutputsModel(engine));
    m_propertiesPage->setButtonMask(maskOf(12));
    addPage(OutputPropertiesPageId, m_propertiesPage);

    connect(menu, &HelperMenuPage::activated, this, &ConfigureOutputsHelper::onProtocolChosen);
    for (UniverseHelperPage* list :
         {static_cast<UniverseHelperPage*>(dmx), static_cast<UniverseHelperPage*>(artNet),
          static_cast<UniverseHelperPage*>(sacn)})
        connect(list->settingsAction(), &QAction::triggered, this,
                [this] { showPage(OutputPropertiesPageId); });
    connect(artNet, &UniverseHelperPage::addUniverses, this,
            [this] { showPage(CreateArtNetPageId); });
    connect(sacn, &UniverseHelperPage::addUniverses, this, [this] { showPage(CreateSacnPageId); });
    connect(m_kinetPage->settingsAction(), &QAction::triggered, this,
            [this] { showPage(OutputPropertiesPageId); });
    // Emitted by the cancel after the helper's edits were reverted.
    connect(this, &QDialog::rejected, this, &ConfigureOutputsHelper::restoreSavedSelection);
}

void ConfigureOutputsHelper::createKinetPages()
{
    m_kinetPage = new KinetOutputsPage(this, m_engine);
    m_kinetPage->setButtonMask(maskOf(13));
    addPage(KinetPageId, m_kinetPage);

    auto* create = new CreateKinetOutputsPage(this);
    create->setButtonMask(maskOf(8));
    addPage(CreateKinetPageId, create);

    m_addDiscoveredPage = new AddDiscoveredKinetOutputsPage(this, m_engine);
    m_addDiscoveredPage->setButtonMask(maskOf(13));
    addPage(AddDiscoveredKinetPageId, m_addDiscoveredPage);

    auto* discover = new DiscoverKinetOutputsPage(this, m_engine);
    discover->setButtonMask(maskOf(1));
    addPage(DiscoverKinetPageId, discover);

    m_fromLibraryPage = new AddKinetOutputsFromLibraryPage(this, m_engine);
    m_fromLibraryPage->setButtonMask(maskOf(13));
    addPage(AddKinetFromLibraryPageId, m_fromLibraryPage);

    connect(m_kinetPage, &KinetOutputsPage::addPowerSupply, this,
            [this] { showPage(CreateKinetPageId); });
    connect(create, &HelperMenuPage::activated, this, &ConfigureOutputsHelper::onKinetOptionChosen);
    connect(m_addDiscoveredPage, &AddDiscoveredKinetOutputsPage::discoverKinetOutputs, this,
            [this] { showPage(DiscoverKinetPageId); });
    connect(discover, &AbstractHelperProgressPage::complete, this,
            [this] { goBackToPage(AddDiscoveredKinetPageId); });
}

void ConfigureOutputsHelper::onKinetOptionChosen(const QVariant& value)
{
    CreateKinetOutputsPage::Option option;
    if (!CreateKinetOutputsPage::optionOf(value, &option))
        return;
    if (option == CreateKinetOutputsPage::FromLibrary) {
        showPage(AddKinetFromLibraryPageId);
        return;
    }
    auto* discovered =
        m_engine.serviceAs<DiscoveredKinetPowerSupplies>(DiscoveredKinetPowerSupplies::member);
    // The first time, straight on to a discovery, with the list behind it for Back.
    if (discovered && (discovered->rowCount() > 0 || discovered->isDiscovering()))
        showPage(AddDiscoveredKinetPageId);
    else
        showPages({AddDiscoveredKinetPageId, DiscoverKinetPageId});
}

ConfigureOutputsHelper::~ConfigureOutputsHelper() = default;

void ConfigureOutputsHelper::retranslate()
{
    setTitle(tr("Configure Outputs"));
    m_createArtNetPage->setFinishButtonText(tr("Add"));
    m_createSacnPage->setFinishButtonText(tr("Add"));
    undoManager()->setText(tr("Configure outputs"));
    HelperWidget::retranslate();
}

bool ConfigureOutputsHelper::start()
{
    SelectionManager* selection = selectionOf(m_engine);
    m_savedSelection = selection ? selection->selection(UniverseIdSet::arrayId) : bitvector();
    return true;
}

HelperPageId ConfigureOutputsHelper::currentPageId() const
{
    const std::optional<HelperPageId> id = pageId(getCurrentPage());
    return id ? *id : SelectProtocolPageId;
}

void ConfigureOutputsHelper::onProtocolChosen(const QVariant& value)
{
    const OutputDriverType protocol = protocolOf(value);
    HelperPageId target;
    switch (protocol) {
    case OutputDriverType::Dmx:
        target = DmxPageId;
        break;
    case OutputDriverType::ArtNet:
        target = ArtNetPageId;
        break;
    case OutputDriverType::Kinet:
        target = KinetPageId;
        break;
    case OutputDriverType::Sacn:
        target = SacnPageId;
        break;
    default:
        return;
    }
    m_propertiesPage->setProtocol(protocol);
    showPage(target);
}

bool ConfigureOutputsHelper::pushUniverses(const std::vector<UniverseAddress>& keys)
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return false;
    auto command = std::make_unique<AddUniverseCommand>(m_engine, keys);
    return undo->push(command);
}

bool ConfigureOutputsHelper::canFinish()
{
    switch (currentPageId()) {
    case CreateArtNetPageId:
        // A refused push (every address taken, or too many outputs) keeps the page and its input.
        if (pushUniverses(m_createArtNetPage->universeKeys()))
            back();
        return false;
    case CreateSacnPageId:
        if (pushUniverses(m_createSacnPage->universeKeys()))
            back();
        return false;
    case AddDiscoveredKinetPageId:
        m_addDiscoveredPage->addSelected();
        goBackToPage(KinetPageId);
        return false;
    case AddKinetFromLibraryPageId:
        m_fromLibraryPage->addSelected();
        goBackToPage(KinetPageId);
        return false;
    case OutputPropertiesPageId:
        // The page validates and commits its settings as it is left.
        back();
        return false;
    default: {
        TovikAppEngine* engine = &m_engine;
        undoManager()->setBeforeApply([engine](const Archive::EditUndoData* data) {
            deselectTouchedUniverses(*engine, data);
        });
        return true;
    }
    }
}

bool ConfigureOutputsHelper::canCancel()
{
    switch (currentPageId()) {
    case CreateArtNetPageId:
    case CreateSacnPageId:
    case CreateKinetPageId:
    case OutputPropertiesPageId:
        back();
        return false;
    case AddDiscoveredKinetPageId:
    case AddKinetFromLibraryPageId:
        goBackToPage(KinetPageId);
        return false;
    default:
        break;
    }
    const bool edited = undoManager()->canUndo();
    if (edited && !confirmDiscardChanges(this))
        return false;
    // The saved selection is restored once the revert has run (restoreSavedSelection): a
    // universe deleted in the helper exists again only then, and selecting it before would show
    // the Patch tab a universe that is not there yet, leaving its title and list unselected.
    m_restoreSelection = m_savedSelection.any();
    if (!m_restoreSelection && edited)
        if (SelectionManager* selection = selectionOf(m_engine))
            // No universe was selected at the start; the edits about to be reverted may have
            // selected universes that the revert removes.
            selection->clearSelection(UniverseIdSet::arrayId);
    return true;
}

void ConfigureOutputsHelper::restoreSavedSelection()
{
    if (!m_restoreSelection)
        return;
    m_restoreSelection = false;
    if (SelectionManager* selection = selectionOf(m_engine))
        selection->select(UniverseIdSet::arrayId, m_savedSelection,
                          SelectionManager::ClearAndSelect);
}

void ConfigureOutputsHelper::deselectTouchedUniverses(TovikAppEngine& engine,
                                                      const Archive::EditUndoData* data)
{
    if (!data || !data->versions())
        return;
    const auto universes = data->versions()->find(UniverseIdSet::arrayId);
    if (universes == data->versions()->end())
        return;
    std::vector<std::uint32_t> ids;
    for (const auto& entry : universes->second)
        if (Archive::ConstObjectPtr<Universe>::find(entry.first))
            ids.push_back(entry.first);
    SelectionManager* selection = selectionOf(engine);
    if (ids.empty() || !selection)
        return;
    // Sized to the largest id with the capacity as the least, never indexed past its end.
    selection->select(UniverseIdSet::arrayId, UniverseIdSet::of(ids), SelectionManager::Deselect);
}
