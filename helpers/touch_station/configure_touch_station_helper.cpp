#include "helpers/touch_station/configure_touch_station_helper.h"

#include "helpers/touch_station/available_skins_widget.h"
#include "helpers/touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/touch_station/configure_fixture_pages_page.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/rename_project_pages_page.h"
#include "helpers/touch_station/select_project_pages_page.h"
#include "helpers/touch_station/select_skin_for_tag_page.h"
#include "helpers/touch_station/select_tagset_page.h"
#include "helpers/touch_station/select_theme_page.h"
#include "helpers/touch_station/set_default_skin_page.h"
#include "helpers/touch_station/set_skin_main_page.h"
#include "helpers/touch_station/station_settings_page.h"
#include "helpers/touch_station/tag_settings_page.h"
#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"
#include "helpers/touch_station/welcome_options_page.h"

#include "property_models/touch_station_property_model.h"

#include "widgets/util/helper/helper_checkpoint.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/create_station_command.h"
#include "commands/object_created_event.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"

#include "operations/station_creation_parameters.h"
#include "operations/station_operations.h"

#include "zelkor_widgets/archive_command.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QUuid>

#include <exception>
#include <stdexcept>

namespace {

constexpr Archive::ArrayId helperStationArray = 50;
constexpr Archive::ArrayId helperRemoteDeviceArray = 20;
constexpr std::size_t helperStationCapacity = 100;
constexpr std::size_t helperRemoteDeviceBits = 40;

bitvector oneStationBit(std::size_t size, std::uint32_t id)
{
    bitvector bits(std::max<std::size_t>(size, std::size_t(id) + 1));
    bits.set(id);
    return bits;
}

} // namespace

std::unique_ptr<ConfigureTouchStationHelper>
ConfigureTouchStationHelper::createForStations(const bitvector& stations, TovikAppEngine& engine,
                                               QWidget* parent)
{
    return std::make_unique<ConfigureTouchStationHelper>(stations, engine, parent);
}

std::unique_ptr<ConfigureTouchStationHelper>
ConfigureTouchStationHelper::createForNewDevice(const StationModel& model,
                                                const SpaceLocation& placement,
                                                TovikAppEngine& engine, QWidget* parent)
{
    auto helper = std::make_unique<ConfigureTouchStationHelper>(bitvector(), engine, parent);
    helper->m_newDevicePlacement = placement;
    helper->m_stationModel = model;
    return helper;
}

ConfigureTouchStationHelper::ConfigureTouchStationHelper(const bitvector& stations,
                                                         TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)), m_engine(engine),
      m_stations(stations)
{
    setContentWidthRatio(0.6);
    retranslate();
}

ConfigureTouchStationHelper::~ConfigureTouchStationHelper()
{
    // Destroyed while open: the fixture page's stack leaves the undo manager first, so that the
    // helper's own scope is the current one again and reverts what the dialog changed.
    if (m_configureFixturePagesPage)
        if (TovikUndoManager* manager = engineUndoManager(m_engine))
            manager->popStack(&m_configureFixturePagesPage->pageUndoStack());
}

bool ConfigureTouchStationHelper::isForNewDevice() const
{
    return m_stationModel.has_value() && m_newDevicePlacement.has_value();
}

bool ConfigureTouchStationHelper::start()
{
    return initialise();
}

bool ConfigureTouchStationHelper::initialise()
{
    if (isForNewDevice()) {
        const std::uint32_t station = createNewDevice();
        if (station == Archive::INVALID_OBJECT)
            return false;
        if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
            selection->selectStation(station, SelectionManager::ClearAndSelect);
        undoManager()->setBeforeApply(
            [this, station](const Archive::EditUndoData*) { deselectStation(station); });
        m_stations = oneStationBit(helperStationCapacity, station);
    }
    m_propertyModel = new TouchStationPropertyModel(m_stations, m_engine, this);
    m_themeCoordinator = new ThemeModelCoordinator(m_stations, m_propertyModel, m_engine, this);
    try {
        m_pageCoordinator = new PageModelCoordinator(m_stations, m_engine, this);
    } catch (const std::exception&) {
        // The selection changed between the opener's check and the run.
        if (ArchiveCommand::errorHandler)
            ArchiveCommand::errorHandler(tr("The selected devices are in different spaces."));
        return false;
    }
    createPages();
    initialiseCheckpoints();
    if (!isForNewDevice())
        goToPage(page(ConfigureFixturePagesPageId));
    return true;
}

void ConfigureTouchStationHelper::deselectStation(std::uint32_t stationId)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
        selection->selectStation(stationId, SelectionManager::Deselect);
}

std::uint32_t ConfigureTouchStationHelper::createNewDevice()
{
    const QString what = tr("Error creating new device");
    std::uint32_t station = Archive::INVALID_OBJECT;
    std::uint32_t device = Archive::INVALID_OBJECT;
    try {
        Archive::EditTransaction transaction(0);
        StationCreationParameters parameters;
        parameters.model = *m_stationModel;
        const std::int64_t number = UsageTracker::nextFreeId(helperStationArray, 0, true);
        // 0 answers a full or missing pool, -1 no free number.
        if (number <= 0)
            throw std::runtime_error("no free station number");
        parameters.number = std::uint32_t(number);
        parameters.location = *m_newDevicePlacement;
        parameters.pages.push_back(PageSet());
        station = PendaxOperations::createStation(parameters);
        if (station == Archive::INVALID_OBJECT)
            throw std::runtime_error("the station could not be created");
        PendaxOperations::applyDefaultTouchTheme(station, engineTouchThemes(m_engine));
        device = PendaxOperations::createTouchStationRemoteDevice(parameters, station);
        if (device == Archive::INVALID_OBJECT)
            throw std::runtime_error("the remote device could not be created");
        transaction.commit();
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(what, error);
        return Archive::INVALID_OBJECT;
    } catch (...) {
        if (ArchiveCommand::errorHandler)
            ArchiveCommand::errorHandler(what);
        return Archive::INVALID_OBJECT;
    }
    QObject* target =
        m_engine.applicationObject() ? m_engine.applicationObject() : QCoreApplication::instance();
    if (target) {
        QCoreApplication::postEvent(
            target, new ObjectCreatedEvent(helperStationArray,
                                           oneStationBit(helperStationCapacity, station)));
        QCoreApplication::postEvent(
            target, new ObjectCreatedEvent(helperRemoteDeviceArray,
                                           oneStationBit(helperRemoteDeviceBits, device)));
    }
    return station;
}

void ConfigureTouchStationHelper::addHelperPage(HelperPageId id, HelperPage* page, int mask,
                                                bool detour)
{
    addPage(id, page);
    if (detour)
        page->pageFlags |= HelperPageFlag::LockCheckpoints;
    page->setButtonMask(HelperNavigationMask(QFlag(mask)));
}

void ConfigureTouchStationHelper::createPages()
{
    m_selectThemePage = new SelectThemePage(this, m_themeCoordinator);
    addHelperPage(SelectThemePageId, m_selectThemePage, 10, false);

    m_setSkinMainPage = new SetSkinMainPage(this, m_themeCoordinator);
    addHelperPage(SetSkinMainPageId, m_setSkinMainPage, 11, false);
    connect(m_setSkinMainPage, &SetSkinMainPage::tagPressed, this,
            [this](const QModelIndex& index) {
                bool ok = false;
                const unsigned int tag = index.data(Qt::UserRole).toUInt(&ok);
                m_themeCoordinator->setCurrentTag(ok ? tag : 0);
                showPage(SelectSkinForTagPageId);
            });
    connect(m_setSkinMainPage, &SetSkinMainPage::stateChangeRequested, this,
            [this](SetSkinMainPage::PageState state) {
                if (state == SetSkinMainPage::SingleSkin)
                    m_themeCoordinator->setSkinTagSet(Archive::INVALID_OBJECT);
                else if (state == SetSkinMainPage::LinkedSkins)
                    showPage(SelectTagsetPageId);
            });
    connect(m_setSkinMainPage, &SetSkinMainPage::defaultSkinChangeRequested, this,
            [this] { showPage(SetDefaultSkinPageId); });

    m_configureFixturePagesPage =
        new ConfigureFixturePagesPage(this, m_pageCoordinator, engineSpaceMetaData(m_engine),
                                      m_engine.spaceGroupCache(), engineUndoManager(m_engine));
    addHelperPage(ConfigureFixturePagesPageId, m_configureFixturePagesPage, 11, false);

    createSelectProjectPages();
    createRenameProjectPagesPage();
    createWelcomeOptionsPage();
    createTagSettingsPage();

    m_stationSettingsPage = new StationSettingsPage(this, m_propertyModel, m_pageCoordinator);
    addHelperPage(StationSettingsPageId, m_stationSettingsPage, 13, false);

    auto* tagSetPage = new SelectTagsetPage(this, m_themeCoordinator);
    addHelperPage(SelectTagsetPageId, tagSetPage, 9, true);
    connect(tagSetPage, &SelectTagsetPage::tagSetPressed, this, [this](Archive::ObjectId id) {
        m_themeCoordinator->setSkinTagSet(id);
        showPage(SetDefaultSkinPageId);
    });

    m_setDefaultSkinPage = new SetDefaultSkinPage(this, m_themeCoordinator);
    addHelperPage(SetDefaultSkinPageId, m_setDefaultSkinPage, 13, true);

    m_selectSkinForTagPage = new SelectSkinForTagPage(this, m_engine, m_themeCoordinator);
    addHelperPage(SelectSkinForTagPageId, m_selectSkinForTagPage, 13, true);
}

void ConfigureTouchStationHelper::createSelectProjectPages()
{
    m_selectProjectPagesPage = new SelectProjectPagesPage(this, m_pageCoordinator);
    addHelperPage(SelectProjectPagesPageId, m_selectProjectPagesPage, 11, false);
    m_selectProjectPagesPage->setNextHandler([this] { showPage(StationSettingsPageId); });
    connect(m_selectProjectPagesPage, &SelectProjectPagesPage::renamePagesRequested, this,
            [this] { showPage(RenameProjectPagesPageId); });
    connect(m_selectProjectPagesPage, &SelectProjectPagesPage::pageSettingsRequested, this,
            &ConfigureTouchStationHelper::showPageSettings);
}

void ConfigureTouchStationHelper::returnToProjectPagesOnClose(HelperPage* page)
{
    const auto back = [this] {
        goBackToPage(SelectProjectPagesPageId);
        return false;
    };
    page->setFinishHandler(back);
    page->setCancelHandler(back);
}

void ConfigureTouchStationHelper::createRenameProjectPagesPage()
{
    auto* page = new RenameProjectPagesPage(this, m_pageCoordinator->projectPageTemplates());
    addHelperPage(RenameProjectPagesPageId, page, 12, true);
    returnToProjectPagesOnClose(page);
}

void ConfigureTouchStationHelper::createWelcomeOptionsPage()
{
    auto* page = new WelcomeOptionsPage(this, m_pageCoordinator, m_propertyModel, m_engine);
    addHelperPage(WelcomeOptionsPageId, page, 12, true);
    returnToProjectPagesOnClose(page);
}

void ConfigureTouchStationHelper::createTagSettingsPage()
{
    auto* page = new TagSettingsPage(this, m_propertyModel, m_pageCoordinator->checkableTagSets());
    addHelperPage(TagSettingsPageId, page, 12, true);
    returnToProjectPagesOnClose(page);
}

void ConfigureTouchStationHelper::initialiseCheckpoints()
{
    std::vector<HelperCheckpoint> checkpoints;
    checkpoints.push_back(
        {m_selectThemePage, [] { return tr("Theme"); }, [] { return tr("Select page layout"); }});
    checkpoints.push_back(
        {m_setSkinMainPage, [] { return tr("Skin"); }, [] { return tr("Select appearance"); }});
    checkpoints.push_back({m_configureFixturePagesPage, [] { return tr("Pages"); },
                           [] { return tr("Enable fixture pages and controls"); }});
    checkpoints.push_back({m_selectProjectPagesPage, [] { return tr("Project"); },
                           [] { return tr("Enable additional pages"); }});
    checkpoints.push_back({m_stationSettingsPage, [] { return tr("Settings"); },
                           [] { return tr("Configure interface"); }});
    setCheckpoints(checkpoints);
}

void ConfigureTouchStationHelper::showPageSettings(Touch::PageTemplateType type)
{
    if (type == Touch::PageTemplateType::Welcome)
        showPage(WelcomeOptionsPageId);
    else if (type == Touch::PageTemplateType::Tags)
        showPage(TagSettingsPageId);
}

void ConfigureTouchStationHelper::onNext(HelperPageId current)
{
    switch (current) {
    case SelectThemePageId: {
        const QModelIndex index = m_selectThemePage->currentIndex();
        const QVariant uuid = index.data(Qt::UserRole + 1);
        if (index.isValid() && uuid.canConvert<QUuid>())
            m_themeCoordinator->setThemeId(uuid.toUuid());
        showPage(SetSkinMainPageId);
        break;
    }
    case SetSkinMainPageId:
        // Leaving the page takes its skin (SetSkinMainPage::leave).
        m_pageCoordinator->reloadCurrentPageSet();
        showPage(ConfigureFixturePagesPageId);
        break;
    case ConfigureFixturePagesPageId:
        showPage(SelectProjectPagesPageId);
        break;
    default:
        break;
    }
}

bool ConfigureTouchStationHelper::canFinish()
{
    HelperPage* current = getCurrentPage();
    if (current == m_selectSkinForTagPage) {
        const Touch::SkinId skin = m_selectSkinForTagPage->skinsWidget()->skin();
        if (skin != Touch::noSkin)
            m_themeCoordinator->taggedSkins()->setTagSkin(m_themeCoordinator->currentTag(), skin);
        goBackToPage(SetSkinMainPageId);
        return false;
    }
    if (current == m_setDefaultSkinPage) {
        m_themeCoordinator->setDefaultSkin(m_setDefaultSkinPage->skinsWidget()->skin());
        goBackToPage(SetSkinMainPageId);
        return false;
    }
    m_themeCoordinator->commitTheme();
    m_pageCoordinator->applyToStations();
    m_propertyModel->apply();
    return true;
}

bool ConfigureTouchStationHelper::canCancel()
{
    if (isForNewDevice() && m_stations.any())
        deselectStation(std::uint32_t(m_stations.find_first()));
    return true;
}

bool ConfigureTouchStationHelper::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            event->accept();
            return true;
        }
    }
    return HelperWidget::event(event);
}

void ConfigureTouchStationHelper::retranslate()
{
    HelperWidget::retranslate();
    setTitle(tr("Configure Device Interface"));
    undoManager()->setText(tr("Configure Device Interface"));
    undoManager()->setName(tr("Configure Device Interface"));
}
