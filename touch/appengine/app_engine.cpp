#include "touch/appengine/app_engine.h"

#include "touch/appengine/image_cache.h"
#include "touch/appengine/project_image_provider.h"
#include "touch/appengine/project_manager.h"
#include "touch/appengine/theme_network_access_manager_factory.h"
#include "touch/base/abstract_comms_interface.h"
#include "touch/base/active_tag_lookup.h"
#include "touch/base/object_property_lookup.h"
#include "touch/base/schedule_comms_interface.h"
#include "touch/context/create_theme_context.h"
#include "touch/context/qml_interface_version.h"
#include "touch/context/theme_context_inputs.h"
#include "touch/models/date_time_format.h"
#include "touch/models/group_object_model.h"
#include "touch/models/project_model.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/schedule_view_coordinator.h"
#include "touch/models/space_object_model.h"
#include "touch/models/system_time_monitor.h"
#include "touch/models/theme_manager.h"
#include "touch/qml_type_registration.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/debug_print.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace Touch {

namespace {

// Theme load failures are warnings of Qt's default category.
const QLoggingCategory& themeLoadCategory()
{
    return *QLoggingCategory::defaultCategory();
}

void registerTouchQmlTypes()
{
    const bool registered = V1::registerEnumNamespace() && V1::registerTypes();
    if (!registered)
        _gDebugPrint("Failed to register one or more types.");
}

} // namespace

AppEngine::AppEngine(QQmlEngine& engine, const ThemeLibrary* themes, QObject* parent)
    : QObject(parent), m_engine(engine)
{
    m_engine.addImportPath(QStringLiteral(":/"));
    // Theme QML runs from project archives: it reads local resources only.
    if (!m_engine.networkAccessManagerFactory())
        m_engine.setNetworkAccessManagerFactory(ThemeNetworkAccessManagerFactory::instance());
    registerTouchQmlTypes();

    m_projectManager = std::make_unique<ProjectManager>(themes);
    m_scheduleCoordinator = std::make_unique<ScheduleViewCoordinator>(
        m_projectManager->eventDisplayDataCache(), m_projectManager->objectPropertyLookup().get());
    m_engine.addImageProvider(QStringLiteral("projectImages"),
                              new ProjectImageProvider(m_projectManager->imageCache()));

    if (!registerSupportedInterfaceVersions(m_interfaceVersions))
        _gDebugPrint("Touch::AppEngine: No QML interface versions supported.");

    m_contextSources = std::make_unique<ThemeContextInputs>();
    ThemeContextInputs& sources = *m_contextSources;
    sources.rootContext = m_engine.rootContext();
    sources.dateTimeFormat = m_projectManager->dateTimeFormat();
    sources.projectModel = m_projectManager->projectModel();
    sources.activeSkin = m_projectManager->activeSkin();
    sources.themeManager = m_projectManager->themeManager();
    sources.systemTimeMonitor = m_projectManager->systemTimeMonitor();
    sources.groupModel = m_projectManager->groupModel().get();
    sources.sceneModel = m_projectManager->sceneModel().get();
    sources.spaceModel = m_projectManager->spaceModel().get();
    sources.tagModel = m_projectManager->tagModel().get();
    sources.tagSetModel = m_projectManager->tagSetModel().get();
    sources.coordinator = m_scheduleCoordinator.get();

    ProjectModel* project = m_projectManager->projectModel();
    connect(project, &ProjectModel::showDeviceSettings, this, &AppEngine::showDeviceSettings);
    connect(this, &AppEngine::backlightBlackout, project, &ProjectModel::backlightBlackout);
    project->setGraphicsQuality(GraphicsQuality::Low);
}

AppEngine::~AppEngine()
{
    // The window's bindings read the context and the models: it goes first.
    delete m_themeWindow;
    m_themeWindow = nullptr;
}

void AppEngine::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms,
                                  std::shared_ptr<ScheduleCommsInterface> scheduleComms)
{
    m_scheduleCoordinator->setCommsInterface(std::move(scheduleComms));
    SceneObjectModel* scenes = m_projectManager->sceneModel().get();
    if (m_comms) {
        disconnect(scenes, nullptr, m_comms.get(), nullptr);
        disconnect(m_comms.get(), nullptr, scenes, nullptr);
    }
    m_comms = std::move(comms);
    m_projectManager->projectModel()->setCommsInterface(m_comms);
    m_projectManager->activeTagLookup()->setCommsInterface(m_comms);
    m_projectManager->spaceModel()->setCommsInterface(m_comms);
    m_projectManager->groupModel()->setCommsInterface(m_comms);
    if (m_comms)
        connectScenes();
}

void AppEngine::connectScenes()
{
    SceneObjectModel* scenes = m_projectManager->sceneModel().get();
    connect(scenes, &SceneObjectModel::sceneActivated, m_comms.get(),
            &AbstractCommsInterface::activateScene);
    connect(m_comms.get(), &AbstractCommsInterface::sceneStateChanged, scenes,
            &SceneObjectModel::setSceneState);
}

void AppEngine::tearDown()
{
    m_engine.clearComponentCache();
    m_themeContext.reset();
    m_scheduleCoordinator->clear();
    delete m_themeWindow;
    m_themeWindow = nullptr;
    m_projectManager->clear();
    emit qmlComponentCacheCleared();
}

bool AppEngine::loadProjectData(ProjectDataPackage& package, const QByteArray& raw)
{
    if (!raw.isNull() && raw == m_projectManager->rawProjectData()) {
        m_projectManager->refreshState();
        return true;
    }
    // Kept whatever it is, so bytes from before a locally built load never match again.
    m_projectManager->setRawProjectData(raw);
    tearDown();

    ZELKOR_ASSERT(package.data);
    const QmlInterfaceVersion version = projectInterfaceVersion(*package.data);
    if (!m_interfaceVersions.supports(version)) {
        _gDebugPrint("Touch::AppEngine: received project data with an unsupported theme version.");
        m_projectManager->setRawProjectData(QByteArray());
        return false;
    }
    m_projectManager->load(std::move(package.data));
    const DateTimeFormat* formats = m_projectManager->dateTimeFormat();
    m_scheduleCoordinator->setDateTimeFormat(formats->dateFormat(), formats->timeFormat());

    m_themeContext = createThemeContext(*m_contextSources, version);
    if (!m_themeContext) {
        _gDebugPrint("Touch::AppEngine: Failed to create project context\n");
        m_projectManager->clear();
        m_projectManager->setRawProjectData(QByteArray());
        return false;
    }
    if (!loadThemeWindow(m_themeContext->context())) {
        m_projectManager->clear();
        m_projectManager->setRawProjectData(QByteArray());
        return false;
    }
    m_scheduleCoordinator->initialiseFilters();
    if (m_comms)
        m_comms->refreshState();
    return true;
}

bool AppEngine::loadThemeWindow(QQmlContext* context)
{
    if (!m_container) {
        _gDebugPrint("Touch::AppEngine: Container for theme content not set\n");
        return false;
    }
    const QString url = QStringLiteral("qrc:") + m_projectManager->themeManager()->resourceRoot() +
                        QStringLiteral("/ProjectWindow.qml");
    QQmlComponent component(&m_engine);
    component.loadUrl(QUrl(url), QQmlComponent::PreferSynchronous);
    if (component.isError()) {
        qCWarning(themeLoadCategory, "Theme failed to load\n %s",
                  component.errorString().toUtf8().constData());
        return false;
    }
    QObject* root = component.create(context);
    m_themeWindow = qobject_cast<QQuickItem*>(root);
    if (!m_themeWindow) {
        // A theme whose root is no item (or that failed to build) shows nothing.
        qCWarning(themeLoadCategory, "Theme failed to load\n %s",
                  component.errorString().toUtf8().constData());
        delete root;
        return false;
    }
    m_themeWindow->setParentItem(m_container);
    m_projectManager->projectModel()->notifyWindowLoaded();
    // The window's clock starts from its own reading of the time; a station that follows a
    // simulated clock shows that clock's time from the start.
    m_projectManager->systemTimeMonitor()->announce();
    return true;
}

void AppEngine::unloadProject()
{
    tearDown();
    m_projectManager->setRawProjectData(QByteArray());
}

void AppEngine::refreshSchedule()
{
    if (isProjectLoaded())
        m_scheduleCoordinator->initialiseFilters();
}

SceneObjectModel* AppEngine::sceneObjectModel() const
{
    return m_projectManager->sceneModel().get();
}

void AppEngine::updateTags(const std::vector<TagSetEntry>& tagSets, const IdBits& visibleTagSets)
{
    m_projectManager->reloadTags(tagSets, visibleTagSets);
}

Orientation AppEngine::setOrientation(Orientation requested)
{
    if (!isProjectLoaded())
        return requested;
    const Orientation forced = m_projectManager->themeManager()->orientationOverride();
    const Orientation effective = forced == Orientation::Unspecified ? requested : forced;
    m_projectManager->projectModel()->setOrientation(effective);
    return effective;
}

void AppEngine::setGraphicsQuality(GraphicsQuality quality)
{
    m_projectManager->projectModel()->setGraphicsQuality(quality);
}

void AppEngine::setDeviceSettingsMode(int mode)
{
    m_projectManager->projectModel()->setDeviceSettingsMode(mode);
}

void AppEngine::setSystemClockVisible(bool visible)
{
    m_projectManager->dateTimeFormat()->setSystemClockVisible(visible);
}

void AppEngine::setAccessCodeEnabled(bool enabled)
{
    m_projectManager->projectModel()->setAccessCodeEnforced(enabled);
}

void AppEngine::setControllerReconnecting(bool reconnecting)
{
    m_projectManager->projectModel()->setControllerReconnecting(reconnecting);
}

} // namespace Touch
