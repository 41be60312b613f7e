#include "helpers/new_project_helper.h"

#include "cloud/cloud_device_discovery.h"
#include "cloud/online_cloud_provider_library.h"
#include "helpers/cloud/cloud_connection_helper_module.h"

#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/choose_city_helper_page.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/select_fixture_models_page.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/new_project_background_element_model.h"
#include "helpers/new_project_canvas_property_model.h"
#include "helpers/new_project_controller_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"
#include "helpers/set_location_helper_menu_page.h"

#include "plan/background_element_property_model.h"
#include "plan/edit_background_element_scene.h"

#include "property_models/location_property_model.h"
#include "property_models/project_profile_property_model.h"

#include "widgets/util/helper/helper_checkpoint.h"
#include "widgets/util/helper/helper_page.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/global_fixture_model_key.h"
#include "fixture_library/helper/fixture_model_helper_model.h"

#include "operations/fixture_model_operations.h"

#include "project/flavour_definition.h"
#include "project/tovik_project_initialiser.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"

#include "model/cloud_connection.h"
#include "model/function.h"
#include "model/gui_feature.h"
#include "model/node_key.h"
#include "model/well_known_function.h"

#include "scheduling/location_data.h"

#include <QAction>

#include <set>
#include <variant>

namespace {

const QString newProjectFixturesGroup = QStringLiteral("NewProject/Fixtures/");

bool isFeatureOn(const GuiFeatures& features, int feature)
{
    return features.state(feature) != GuiFeatures::Disabled;
}

std::vector<GlobalFixtureModelKey> selectedEntries(const FixtureModelHelperModel& selection)
{
    std::vector<GlobalFixtureModelKey> entries;
    for (int row = 0; row < selection.rowCount(); ++row)
        entries.push_back(GlobalFixtureModelKeys::fromVariant(
            selection.index(row, 0).data(FixtureModelHelperModel::KeyRole)));
    return entries;
}

} // namespace

NewProjectHelper::NewProjectHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_engine(engine)
{
    if (const FlavourDefinition* flavour = m_engine.flavour())
        flavour->applyGuiFeatureDefaults(m_features);
    // A new project starts on the default portal.
    if (isFeatureOn(m_features, FeatureRemoteSiteIntegration)) {
        m_cloudConnection = std::make_shared<CloudConnection>();
        m_cloudConnection->setOriginDomain(
            OnlineCloudProviderLibrary::defaultPortalOrigin().toLatin1());
        m_cloudConnection->setApiDomain(OnlineCloudProviderLibrary::defaultApiDomain());
    }

    createProfilePage();
    createFixtureModelModule();
    createCanvasPages();
    if (isFeatureOn(m_features, FeatureScheduling))
        createLocationPages();
    createControllerPages();
    createCloudConnectionModule();
    initialiseCheckpoints();
    loadCanvasDefaults();
    connect(this, &HelperWidget::pageChanged, this, &NewProjectHelper::onPageChanged);
    styleChanged();
}

NewProjectHelper::~NewProjectHelper() = default;

void NewProjectHelper::createProfilePage()
{
    m_profileModel = new ProjectProfilePropertyModel(this);
    m_profilePage = new ProjectProfilePropertiesPage(this, m_profileModel);
    m_profilePage->setButtonMask(HelperNavigation::Next | HelperNavigation::Finish |
                                 HelperNavigation::Cancel);
    addPage(ProfilePage, m_profilePage);
}

void NewProjectHelper::createFixtureModelModule()
{
    m_fixtureModule = new FixtureModelHelperModule(this, m_engine, 0, &m_features);
    m_fixtureSelection = &m_fixtureModule->selection();
    m_fixtureSelection->loadFromSettings(newProjectFixturesGroup);
    m_fixtureModule->setSelectNextHandler([this] { showPage(CanvasPage); });
}

void NewProjectHelper::createCanvasPages()
{
    m_canvasModel = new NewProjectCanvasPropertyModel(this);
    m_propertyModel = new BackgroundElementPropertyModel(m_canvasModel, this);
    m_backgroundModel = new NewProjectBackgroundElementModel(m_propertyModel, this);
    m_backgroundModel->setCanvasSize(m_canvasModel->size());
    m_canvasModel->setBackgroundModel(m_backgroundModel);
    m_editScene = new EditBackgroundElementScene(m_propertyModel, this);
    connect(m_backgroundModel, &BackgroundElementModel::editStarted, this,
            &NewProjectHelper::onBackgroundEditStarted);
    connect(m_backgroundModel->configureAction(), &QAction::triggered, this,
            &NewProjectHelper::showBackgroundsPage);
    // "Fit to background" is offered exactly while there is a background image.
    m_canvasModel->fitToBackgroundAction()->setVisible(false);
    connect(m_backgroundModel, &BackgroundElementModel::elementsChanged, this, [this] {
        m_canvasModel->fitToBackgroundAction()->setVisible(m_backgroundModel->count() > 0);
    });
    connect(m_canvasModel, &AbstractPropertyModel::valueChanged, this,
            [this](int property, const QVariant&) {
                if (property == CanvasPropertyModel::Size)
                    m_backgroundModel->setCanvasSize(m_canvasModel->size());
            });

    const HelperNavigationMask all = HelperNavigation::Back | HelperNavigation::Next |
                                     HelperNavigation::Finish | HelperNavigation::Cancel;
    m_canvasPage = new CanvasPropertiesHelperPage(this, m_canvasModel, m_backgroundModel);
    m_canvasPage->setButtonMask(all);
    addPage(CanvasPage, m_canvasPage);
    auto* backgrounds = new CanvasBackgroundsHelperPage(this, m_canvasModel, m_backgroundModel);
    backgrounds->setButtonMask(all);
    addPage(BackgroundsPage, backgrounds);
    // The image pages keep the checkpoint strip from leaving a half-edited image.
    auto* browse = new BrowseForCanvasImageHelperPage(this, m_propertyModel);
    browse->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    browse->pageFlags |= HelperPageFlag::LockCheckpoints;
    addPage(BrowsePage, browse);
    auto* scale = new SetImageScaleHelperPage(this, m_canvasModel, m_propertyModel, m_editScene);
    scale->setButtonMask(HelperNavigation::Back | HelperNavigation::Next |
                         HelperNavigation::Cancel);
    scale->pageFlags |= HelperPageFlag::LockCheckpoints;
    addPage(ScalePage, scale);
    auto* clip = new SetImageClipRectHelperPage(this, m_propertyModel, m_editScene);
    clip->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                        HelperNavigation::Cancel);
    clip->pageFlags |= HelperPageFlag::LockCheckpoints;
    addPage(ClipPage, clip);
}

HelperPageId NewProjectHelper::currentPageId() const
{
    const auto id = pageId(getCurrentPage());
    return id ? *id : HelperPageId(-1);
}

void NewProjectHelper::onBackgroundEditStarted()
{
    // Without images the list page goes into the history behind the image page, so that Back
    // returns to it.
    if (m_backgroundModel->count() == 0)
        showPages({BackgroundsPage, BrowsePage});
    else
        showPage(BrowsePage);
}

void NewProjectHelper::showBackgroundsPage()
{
    showPage(BackgroundsPage);
}

void NewProjectHelper::onPageChanged(HelperPageId id)
{
    if (id == CanvasPage || id == BackgroundsPage)
        m_backgroundModel->endEdit();
}

bool NewProjectHelper::canCancel()
{
    const HelperPageId id = currentPageId();
    if (id != BrowsePage && id != ScalePage && id != ClipPage)
        return true;
    // On an image page Cancel abandons the image, not the project: the helper goes back to the
    // list of images, or to the canvas page while there is none; the page change drops the edit.
    goBackToPage(m_backgroundModel->count() > 0 ? BackgroundsPage : CanvasPage);
    return false;
}

void NewProjectHelper::styleChanged()
{
    m_backgroundModel->updateStyle();
    m_propertyModel->updateStyle();
    const QBrush base = palette().brush(QPalette::Current, QPalette::Base);
    m_editScene->setBackgroundBrush(base);
    // Around the image as well: without a brush of its own the scene falls back to Midlight,
    // which the shipped palettes leave as an unused magenta.
    m_editScene->setOutsideBrush(base);
}

void NewProjectHelper::createLocationPages()
{
    const HelperNavigationMask all = HelperNavigation::Back | HelperNavigation::Next |
                                     HelperNavigation::Finish | HelperNavigation::Cancel;
    m_locationModel = new LocationPropertyModel(m_engine, this);
    m_locationModel->setLocationData(LocationData());

    m_locationMenuPage = new SetLocationHelperMenuPage(this, m_locationModel);
    m_locationMenuPage->setButtonMask(all);
    m_locationMenuPage->setNextButtonText(tr("Skip this"));
    connect(m_locationMenuPage, &SetLocationHelperMenuPage::activated, this,
            &NewProjectHelper::showLocationPage);
    addPage(LocationMenuPage, m_locationMenuPage);

    m_cityPage = new ChooseCityHelperPage(this, m_engine);
    m_cityPage->setButtonMask(all);
    m_cityPage->setNextButtonText(tr("Custom..."));
    connect(m_cityPage, &ChooseCityHelperPage::citySelected, this,
            &NewProjectHelper::onCitySelected);
    addPage(CityPage, m_cityPage);

    m_locationPage = new LocationPropertiesHelperPage(this, m_engine, m_locationModel);
    m_locationPage->setButtonMask(all);
    addPage(LocationPage, m_locationPage);
}

void NewProjectHelper::createControllerPages()
{
    m_controllerPage = new NewProjectControllerPage(this, m_engine);
    if (m_cloudConnection)
        m_controllerPage->setCloudConnection(m_cloudConnection);
    m_controllerPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                                    HelperNavigation::Cancel);
    connect(m_controllerPage, &NewProjectControllerPage::deviceChanged, this,
            &NewProjectHelper::onDeviceChanged);
    addPage(ControllerPage, m_controllerPage);
    NodeController* nodes = engineNodeController(m_engine);
    if (!nodes)
        return;
    m_prepareModule = new PrepareControllerHelperModule(this, *nodes);
    m_prepareModule->setFirstPageButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                                            HelperNavigation::Cancel);
    m_controllerPage->setNextHandler([this] { m_prepareModule->start(); });
    connect(m_prepareModule, &PrepareControllerHelperModule::validityChanged, this,
            &NewProjectHelper::onPrepareValidityChanged);
}

void NewProjectHelper::createCloudConnectionModule()
{
    if (!m_cloudConnection)
        return;
    m_cloudModule = new CloudConnectionHelperModule(this, m_engine);
    connect(m_controllerPage, &DiscoveredControllerHelperPage::cloudConfigurationRequested, this,
            [this] { m_cloudModule->start(m_cloudConnection); });
    m_cloudModule->setCommitHandler([this] {
        onCloudConnectionConfigured();
        goBackToPage(ControllerPage);
        return false;
    });
    m_cloudModule->setDiscardHandler([this] {
        goBackToPage(ControllerPage);
        return false;
    });
}

// The helper keeps the module's connection for the new project; while it is logged in to a
// site, the site's controllers are looked up so that the controller page can list them.
void NewProjectHelper::onCloudConnectionConfigured()
{
    m_cloudConnection = m_cloudModule->connection()->clone();
    m_cloudDiscovery.reset();
    NodeController* nodes = engineNodeController(m_engine);
    if (nodes && !m_cloudConnection->siteId().isEmpty() && !m_cloudConnection->userId().isEmpty())
        m_cloudDiscovery = std::make_unique<CloudDeviceDiscovery>(m_cloudConnection.get(), nodes);
    m_controllerPage->setCloudConnection(m_cloudConnection);
}

void NewProjectHelper::onPrepareValidityChanged()
{
    updateControllerButtons();
    emit validityChanged();
}

void NewProjectHelper::updateControllerButtons()
{
    HelperNavigationMask buttons =
        HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel;
    if (m_prepareModule && !m_prepareModule->isReady())
        buttons |= HelperNavigation::Next;
    m_controllerPage->setButtonMask(buttons);
}

void NewProjectHelper::initialiseCheckpoints()
{
    std::vector<HelperCheckpoint> checkpoints;
    checkpoints.push_back({m_profilePage, [] { return tr("Profile"); },
                           [] { return tr("Set the project profile"); }});
    checkpoints.push_back({m_fixtureModule->selectPage(), [] { return tr("Fixtures"); },
                           [] { return tr("Select the fixtures you are using"); }});
    checkpoints.push_back(
        {m_canvasPage, [] { return tr("Canvas"); }, [] { return tr("Set up the canvas"); }});
    if (hasLocationPages())
        checkpoints.push_back({m_locationMenuPage, [] { return tr("Location"); },
                               [] { return tr("Set where the project is located"); }});
    checkpoints.push_back({m_controllerPage, [] { return tr("Device"); },
                           [] { return tr("Select the output device"); }});
    setCheckpoints(checkpoints);
}

void NewProjectHelper::loadCanvasDefaults()
{
    const TovikPreferences& preferences = m_engine.preferences();
    const QVariant unit = preferences.value(TovikPreferences::CanvasUnits);
    m_canvasModel->setUnits(unit.canConvert<Zelkor::LengthUnit>() ? unit.value<Zelkor::LengthUnit>()
                                                                  : Zelkor::LengthUnit::None);
    m_canvasModel->setGridVisible(preferences.value(TovikPreferences::CanvasGridVisible).toBool());
    const int spacing = preferences.value(TovikPreferences::CanvasGridSpacing).toInt();
    m_canvasModel->setGridSpacing(spacing > 0 ? unsigned(spacing) : 100u);
}

void NewProjectHelper::saveCanvasDefaults() const
{
    TovikPreferences& preferences = m_engine.preferences();
    preferences.setValue(TovikPreferences::CanvasUnits, lengthUnitVariant(m_canvasModel->units()));
    preferences.setValue(TovikPreferences::CanvasGridVisible, m_canvasModel->isGridVisible());
    preferences.setValue(TovikPreferences::CanvasGridSpacing, int(m_canvasModel->gridSpacing()));
}

void NewProjectHelper::retranslate()
{
    setTitle(tr("Create a new project"));
    if (HelperPage* clipPage = page(ClipPage))
        clipPage->setFinishButtonText(tr("Commit"));
    m_backgroundModel->retranslate();
    if (m_prepareModule)
        m_prepareModule->retranslate();
    if (m_cloudModule)
        m_cloudModule->retranslate();
    HelperWidget::retranslate();
}

QString NewProjectHelper::finishButtonText() const
{
    return tr("Create Project");
}

void NewProjectHelper::onNext(HelperPageId current)
{
    switch (current) {
    case ProfilePage:
        m_fixtureModule->showSelectPage();
        break;
    case CanvasPage:
    case BackgroundsPage:
        showPage(hasLocationPages() ? LocationMenuPage : ControllerPage);
        break;
    case BrowsePage:
        // Without a unit there is nothing to measure: the image keeps its default scale.
        showPage(m_canvasModel->units() == Zelkor::LengthUnit::None ? ClipPage : ScalePage);
        break;
    case ScalePage:
        showPage(ClipPage);
        break;
    case LocationMenuPage:
        // "Skip this": the project starts without a location, also after a city was chosen.
        m_locationModel->setLocationData(LocationData());
        showPage(ControllerPage);
        break;
    case CityPage:
        // "Custom...": the location page starts from the model's current location.
        showPage(LocationPage);
        break;
    case LocationPage:
        showPage(ControllerPage);
        break;
    default:
        break;
    }
}

HelperNavigationMask NewProjectHelper::enabledNavigation() const
{
    if (getCurrentPage() == m_controllerPage && m_prepareModule && !m_prepareModule->isReady())
        return HelperNavigation::Next;
    return HelperNavigation::Next | HelperNavigation::Finish;
}

void NewProjectHelper::showLocationPage(const QVariant& option)
{
    const std::optional<int> chosen = SetLocationHelperMenuPage::toOption(option);
    if (chosen == SetLocationHelperMenuPage::ChooseCity)
        showPage(CityPage);
    else if (chosen == SetLocationHelperMenuPage::EditLocation)
        showPage(LocationPage);
}

void NewProjectHelper::onCitySelected(const LocationData& location)
{
    m_locationModel->setLocationData(location);
    showPage(LocationPage);
}

void NewProjectHelper::onDeviceChanged(const NodeKey& key)
{
    m_controllerSerial = key.serial;
    if (m_prepareModule)
        m_prepareModule->setNodeKey(key);
    // The controller's patch capacity, as its node record has it; a record with no address and
    // no remote-site id (no controller connections, or a node no longer reachable) gives 0. A
    // site's controller known only through the remote site has the capacity the site reports.
    m_controllerValue = 0;
    const NodeController* nodes = engineNodeController(m_engine);
    if (!nodes || key.isEmpty())
        return;
    const NodeInfo record = nodes->getNodeInfo(key);
    if (!record.reachAddress.ip().isNull() || !record.directAddress.isEmpty() ||
        !record.remoteDeviceId.isNull())
        m_controllerValue = record.patchCapacity;
}

int NewProjectHelper::selectedFixtureTypeCount() const
{
    return m_fixtureSelection->rowCount();
}

int NewProjectHelper::countFunctions() const
{
    const FixtureLibrary& library = m_engine.fixtureLibrary();
    std::set<QString> names;
    for (const GlobalFixtureModelKey& entry : selectedEntries(*m_fixtureSelection)) {
        const FixtureModel* model = library.findFixtureModel(entry);
        if (!model)
            continue;
        const auto indices = PendaxOperations::modelFunctionIndices(*model);
        for (auto index = indices.find_first(); index != indices.npos;
             index = indices.find_next(index)) {
            if (const Function* function = library.functions().function(int(index)))
                names.insert(function->name());
        }
    }
    for (int number = 0; number < int(WellKnownFunctionCount); ++number)
        names.erase(Function::wellKnownName(number));
    return reservedFunctionCount + int(names.size());
}

NewProjectHelper::FixtureLimitReason NewProjectHelper::fixtureLimitReason() const
{
    const bool tooManyTypes = selectedFixtureTypeCount() > maximumFixtureTypes;
    if (countFunctions() > maximumFunctions)
        return tooManyTypes ? Both : TooManyFunctions;
    return tooManyTypes ? TooManyTypes : NoLimitReason;
}

bool NewProjectHelper::askFixtureLimit(FixtureLimitReason reason)
{
    QString text;
    switch (reason) {
    case TooManyTypes:
        text = tr("Creating this project would exceed the maximum supported number of fixture "
                  "personalities.");
        break;
    case TooManyFunctions:
        text = tr("Creating this project would exceed the maximum supported number of "
                  "functions.");
        break;
    default:
        text = tr("Creating this project would exceed the maximum supported number of fixture "
                  "personalities and functions.");
        break;
    }
    const QList<HelperMenuPageEntry> buttons = {{tr("Edit fixture selection"), QString(), 0, false},
                                                {tr("Deselect all fixtures"), QString(), 4, true}};
    const QVariant answer = execMessage(
        this, tr("A project cannot be created with the selected fixtures"), text, buttons);
    return answer.isValid() && answer.toBool();
}

bool NewProjectHelper::checkController()
{
    if (!m_prepareModule || m_prepareModule->isReady())
        return true;
    const QString type = m_prepareModule->editor().typeDisplayName();
    execNotice(
        this, tr("The selected %1 needs configuring.").arg(type),
        tr("The project cannot be created with this %1. Deselect it or select another.").arg(type),
        tr("Ok"));
    if (getCurrentPage() != m_controllerPage)
        showPage(ControllerPage);
    return false;
}

bool NewProjectHelper::canFinish()
{
    if (currentPageId() == ClipPage) {
        // Commit: the image is stored and the helper returns to the list of images.
        m_backgroundModel->commitEdit();
        goBackToPage(BackgroundsPage);
        return false;
    }
    const FixtureLimitReason reason = fixtureLimitReason();
    if (reason != NoLimitReason) {
        // Any answer but "Deselect all fixtures" goes back to editing the selection.
        if (!askFixtureLimit(reason)) {
            goToPage(m_fixtureModule->selectPage());
            return false;
        }
        m_fixtureSelection->clear();
    }
    if (!checkController())
        return false;
    m_fixtureSelection->saveToSettings(newProjectFixturesGroup);
    saveCanvasDefaults();
    return true;
}

std::unique_ptr<TovikProjectInitialiser> NewProjectHelper::createProjectInitialiser() const
{
    auto initialiser = std::make_unique<TovikProjectInitialiser>();
    const ProjectProfile& profile = m_profileModel->profile();
    initialiser->details.name = profile.userName;
    initialiser->details.author = profile.author;
    initialiser->details.notes = profile.notes;

    initialiser->lengthUnit = m_canvasModel->units();
    initialiser->canvas.size = m_canvasModel->size();
    initialiser->canvas.gridVisible = m_canvasModel->isGridVisible();
    initialiser->canvas.gridSpacing = m_canvasModel->gridSpacing();
    for (const auto& image : m_backgroundModel->elements())
        initialiser->backgroundImages.push_back(*image);

    // A location whose coordinates were not both given (typed half, then left by Back) is none:
    // the location page itself would not accept it.
    if (m_locationModel && m_locationModel->isLocationSet())
        initialiser->location = m_locationModel->locationData();
    else
        initialiser->location = LocationData();

    const FixtureLibrary& library = m_engine.fixtureLibrary();
    for (const GlobalFixtureModelKey& entry : selectedEntries(*m_fixtureSelection)) {
        if (const FixtureModelKey* key = std::get_if<FixtureModelKey>(&entry))
            initialiser->fixtureTypes.push_back(*key);
        else if (const FixtureModel* model = library.findFixtureModel(entry))
            initialiser->fixtureTypes.push_back(model->spec().key);
    }

    initialiser->cloudConnection = m_cloudConnection;
    initialiser->controller.name = m_controllerSerial;
    initialiser->controller.value = m_controllerValue;
    return initialiser;
}
