#include "app/tovik_app.h"

#include "app/application_launched_event.h"
#include "app/overlay_progress_handler.h"
#include "app/tovik_command_line_arguments.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "helpers/about_helper.h"
#include "helpers/download_project_helper.h"
#include "helpers/preferences_helper.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "operations/pendax_operations.h"

#include "commands/object_created_event.h"

#include "build/queue_event.h"

#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/schedule_suppressed_change_event.h"
#include "components/lx_engine/playback/space_override_change_event.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "project/application_resources.h"
#include "project/controller_project_writer.h"
#include "project/flavour_definition.h"
#include "zelkor_core/app/archive_project.h"

#include "protocols/network_scope.h"

#include "zelkor_core/file_opened_event.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/widget_user_interface.h"

#include "widgets/main_window_engine_services.h"
#include "widgets/set_project_modified_event.h"
#include "widgets/tovik_app_theme.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_progress_overlay_widget.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/util/helper/hide_helper_event.h"
#include "widgets/util/helper/show_helper_event.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <exception>

namespace {

TovikApp* s_instance = nullptr;
bool s_developerMode = false;

// The scene editor, which takes the build queue's busy notices.
constexpr int sceneEditorMember = 77;
// The main window.
constexpr int mainWindowMember = 98;

const QString translationFolder = QStringLiteral(":/i18n");

// Whether a helper still shows: one may run another from inside it, and the inner one's hide
// must not give the window's controls back while the outer one still covers them.
bool aHelperShows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        if (qobject_cast<HelperWidget*>(window))
            return true;
        const QList<HelperWidget*> helpers = window->findChildren<HelperWidget*>();
        for (const HelperWidget* helper : helpers)
            if (helper->isVisible())
                return true;
    }
    return false;
}

// Loads exactly that file (no stripping of the name at "_" or "."), with or without ".qm".
bool loadExactTranslation(QTranslator& translator, const QString& name)
{
    return translator.load(name, translationFolder, QStringLiteral(""), QStringLiteral(".qm"));
}

// A scroll area that cannot scroll in both directions.
bool scrollsOneWayAtMost(const QAbstractScrollArea* area)
{
    const QScrollBar* horizontal = area->horizontalScrollBar();
    const QScrollBar* vertical = area->verticalScrollBar();
    return !horizontal || !vertical || horizontal->minimum() == horizontal->maximum() ||
           vertical->minimum() == vertical->maximum();
}

} // namespace

TovikApp::TovikApp(int& argc, char** argv)
    : TovikApp(argc, argv, std::make_unique<WidgetUserInterface>())
{
}

TovikApp::TovikApp(int& argc, char** argv, std::unique_ptr<AppUserInterface> userInterface)
    : ZelkorApp(argc, argv, std::move(userInterface))
{
    s_instance = this;
    try {
        construct();
    } catch (...) {
        s_instance = nullptr;
        PendaxOperations::setUserInterface(m_previousOperationsUserInterface);
        throw;
    }
}

void TovikApp::construct()
{
    // The operations' questions and messages (a scene edit's discard, a patch about to be lost,
    // a refused creation) go to the application's own user interface.
    m_previousOperationsUserInterface = PendaxOperations::userInterface();
    PendaxOperations::setUserInterface(&userInterface());
    setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setOrganizationName(QStringLiteral("Veloran Controls"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));

    const TovikCommandLineArguments arguments(*this);
    // Developer mode is the command line's: an application made without the option has none.
    s_developerMode = arguments.isDeveloper();
    if (s_developerMode && !arguments.themeRccPath().isEmpty())
        TovikAppTheme::setThemeOverride(arguments.themeRccPath());
    m_languageTag = arguments.languageTag();
    m_flavour = FlavourDefinition::create(arguments.flavourName(), s_developerMode);

    postEvent(this, new ApplicationLaunchedEvent, Qt::HighEventPriority);
    const QString project = arguments.projectPath();
    if (!project.isEmpty())
        postEvent(this, new FileOpenedEvent(project), Qt::NormalEventPriority);
}

TovikApp::~TovikApp()
{
    // Whatever is still open is closed while the engine exists, so that its services detach.
    if (isProjectOpen()) {
        ProgressHandler progress;
        try {
            unloadProject(progress);
        } catch (const std::exception& error) {
            qWarning("Closing the project failed: %s", error.what());
        }
    }
    removeProjectServices();
    // The window refers to the engine, so it goes first.
    delete m_mainWindow.data();
    m_engine.reset();
    s_instance = nullptr;
    m_wheelTarget.clear();
    if (m_translatorInstalled)
        removeTranslator(&m_translator);
    m_flavour.reset();
    m_transponders.clear();
    PendaxOperations::setUserInterface(m_previousOperationsUserInterface);
}

TovikGui* TovikApp::mainWindow() const
{
    return m_mainWindow.data();
}

TovikApp* TovikApp::instance()
{
    return s_instance;
}

bool TovikApp::isDeveloperMode()
{
    return s_developerMode;
}

QString TovikApp::currentProjectName()
{
    if (!s_instance || !s_instance->isProjectOpen())
        return QString();
    return projectBaseName(s_instance->project());
}

void TovikApp::launchApplication()
{
    QDir::setCurrent(applicationDirPath());
    ProgressHandler progress;
    QString reason;
    try {
        launch(progress);
        return;
    } catch (const std::exception& error) {
        reason = QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    // Without an engine or a window there is nothing to work in: the user is told why and the
    // program ends with a failure code instead of running on without a window.
    m_launchFailed = true;
    userInterface().showMessage(AppUserInterface::Critical, tr("Tessaro cannot start"),
                                tr("Tessaro could not be started."), reason);
    QCoreApplication::exit(1);
}

void TovikApp::onLaunch(ProgressHandler& progress)
{
    progress.beginStage(3);
    struct StageEnd
    {
        ProgressHandler& progress;
        ~StageEnd() { progress.endStage(); }
    } stageEnd{progress};
    registerFirmwareSearchPath();
    progress.advance(1);

    // The network scope is fixed before the engine starts its node services, now that the
    // settings store is named.
    NetworkScope::current();
    // The engine's main window member, unless something else was put in that place before.
    if (!EngineServiceFactories::get(mainWindowMember))
        registerMainWindowEngineService();
    auto engine = std::make_unique<TovikAppEngine>(this, m_flavour.get());
    removeProjectServices();
    // A window of an earlier launch refers to the engine it replaces.
    delete m_mainWindow.data();
    m_engine = std::move(engine);
    installProjectServices();
    connect(&m_engine->preferences(), &Preferences::valueChanged, this,
            &TovikApp::onPreferenceChanged);

    initialiseTransponders();
    progress.advance(1);
    loadTranslators();
    progress.advance(1);

    showMainWindow();
}

void TovikApp::showMainWindow()
{
    TovikGui::setDeveloperMode(s_developerMode);
    m_mainWindow = new TovikGui(*this, *m_engine);
    connect(m_mainWindow.data(), &TovikGui::controllerCopyRequested, this,
            [this] { saveProjectForController(); });
    // Queued, so that the helper opens after the main menu has closed; without controller
    // connections there is nothing to download from.
    connect(
        m_mainWindow.data(), &TovikGui::downloadProjectRequested, this,
        [this] {
            NodeController* nodes = engineNodeController(*m_engine);
            if (!nodes)
                return;
            // The connections run with an open project; on the landing page they run for
            // the helper's life, so that it finds the controllers.
            const bool running = nodes->isRunning();
            if (!running)
                nodes->start();
            {
                DownloadProjectHelper helper(*m_engine, nullptr);
                helper.exec();
            }
            if (!running && nodes->isRunning())
                nodes->stop();
        },
        Qt::QueuedConnection);
    // Queued, so that the helper opens after the menu that triggered the action has closed.
    if (QAction* preferences = action(PreferencesAction)) {
        connect(preferences, &QAction::triggered, this, &TovikApp::showPreferences,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    if (QAction* about = action(AboutAction)) {
        connect(about, &QAction::triggered, this, &TovikApp::showAbout,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    m_mainWindow->initialise();
    m_mainWindow->show();
}

void TovikApp::showPreferences()
{
    if (!m_engine)
        return;
    PreferencesHelper helper(*m_engine, nullptr);
    helper.exec();
}

void TovikApp::showAbout()
{
    if (!m_engine)
        return;
    AboutHelper helper(*m_engine, nullptr);
    helper.exec();
}

ProgressHandler TovikApp::createProgressHandler()
{
    if (m_mainWindow)
        m_progressOverlay = m_mainWindow->progressOverlay();
    if (!m_progressOverlay)
        return ProgressHandler();
    return overlayProgressHandler(m_progressOverlay);
}

void TovikApp::loadTranslators()
{
    if (m_translatorInstalled) {
        removeTranslator(&m_translator);
        m_translatorInstalled = false;
    }
    QString tag = m_languageTag;
    if (tag.isEmpty() && m_engine)
        tag = m_engine->preferences().value(TovikPreferences::Language).toString();
    tag.replace(QLatin1Char('-'), QLatin1Char('_'));

    bool loaded =
        !tag.isEmpty() && loadExactTranslation(m_translator, QStringLiteral("lang.") + tag);
    if (!loaded)
        loaded = m_translator.load(QLocale(), QStringLiteral("lang"), QStringLiteral("."),
                                   translationFolder);
    if (!loaded)
        loaded = loadExactTranslation(m_translator, QStringLiteral("lang.en_GB"));
    if (loaded)
        m_translatorInstalled = installTranslator(&m_translator);

    retranslateActions();
    if (m_engine)
        m_engine->retranslate();
}

void TovikApp::onPreferenceChanged(uint id, const QVariant&)
{
    if (id == TovikPreferences::Language)
        loadTranslators();
}

bool TovikApp::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_engine) {
        if (type == PlaybackAPI::SpaceStatesChangeEvent::eventType())
            m_engine->onSpaceStatesChange(static_cast<PlaybackAPI::SpaceStatesChangeEvent*>(event));
        else if (type == PlaybackAPI::SpaceOverrideChangeEvent::eventType())
            m_engine->onSpaceOverrideChange(
                static_cast<PlaybackAPI::SpaceOverrideChangeEvent*>(event));
        else if (type == PlaybackAPI::ActiveTagsChangeEvent::eventType())
            m_engine->onActiveTagsChange(static_cast<PlaybackAPI::ActiveTagsChangeEvent*>(event));
        else if (type == PlaybackAPI::GroupFaderChangeEvent::eventType())
            m_engine->onGroupFaderChange(static_cast<PlaybackAPI::GroupFaderChangeEvent*>(event));
        else if (type == PlaybackAPI::ScheduleSuppressedChangeEvent::eventType())
            m_engine->onScheduleSuppressedChange(
                static_cast<PlaybackAPI::ScheduleSuppressedChangeEvent*>(event));
        else if (type == ObjectCreatedEvent::eventType() && m_mainWindow)
            m_mainWindow->onObjectCreated(static_cast<const ArchiveObjectEvent&>(*event));
        else if (type == TimelineBuilder::QueueEvent::type())
            m_engine->forwardPostedEvent(sceneEditorMember, *event);
    }
    if (type == SetProjectModifiedEvent::type()) {
        // Posted after a change to the project's files outside the database.
        if (isProjectOpen())
            setProjectModified(true);
        return true;
    }
    if (type == ShowHelperEvent::type() || type == HideHelperEvent::type()) {
        // While a helper shows, the project page takes no input.
        if (m_mainWindow)
            m_mainWindow->setProjectPageEnabled(type == HideHelperEvent::type() && !aHelperShows());
        return true;
    }
    if (type == QEvent::LocaleChange) {
        loadTranslators();
        return true;
    }
    if (type == ApplicationLaunchedEvent::eventType()) {
        launchApplication();
        return true;
    }
    // After a failed launch no project opens: the hooks need the engine.
    if (m_launchFailed && type == FileOpenedEvent::eventType())
        return true;
    return ZelkorApp::event(event);
}

bool TovikApp::notify(QObject* receiver, QEvent* event)
{
    if (m_engine && m_engine->notifyFilter(receiver, event))
        return true;
    if (receiver && receiver->isWindowType())
        return ZelkorApp::notify(receiver, event);
    // The shown popover's filter comes after the window check: an input event reaches notify
    // once for the platform window and once for the widget, and only the widget's delivery may
    // close a popover.
    if (PopoverWidget::filterApplicationEvent(receiver, event))
        return true;

    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
        m_wheelTarget.clear();
        break;
    default:
        break;
    }

    const bool wheel = event->type() == QEvent::Wheel;
    if (!wheel)
        return ZelkorApp::notify(receiver, event);

    QObject* target = receiver;
    if (m_wheelTarget && m_wheelDepth == 0)
        target = m_wheelTarget.data();
    ++m_wheelDepth;
    bool delivered = false;
    try {
        delivered = ZelkorApp::notify(target, event);
    } catch (...) {
        --m_wheelDepth;
        throw;
    }
    latchWheel(receiver, event);
    --m_wheelDepth;
    return delivered;
}

void TovikApp::latchWheel(QObject* receiver, QEvent* event)
{
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->phase() != Qt::NoScrollPhase || !wheel->isAccepted() || !receiver->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(receiver);
    QWidget* candidate = nullptr;
    if (qobject_cast<QScrollBar*>(widget))
        candidate = widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
    else
        candidate = widget->focusProxy();
    const auto* area = qobject_cast<QAbstractScrollArea*>(candidate);
    if (area && scrollsOneWayAtMost(area))
        m_wheelTarget = receiver;
}

void TovikApp::onArchiveEdit()
{
    if (m_engine)
        m_engine->afterArchiveEdit();
}
