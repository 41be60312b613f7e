#include "widgets/tovik_gui.h"

#include "widgets/context_widget.h"
#include "widgets/engine_model_action.h"
#include "widgets/fixture_painter_access.h"
#include "widgets/gallery/style_helper.h"
#include "widgets/landing_widget.h"
#include "widgets/main_window_engine_services.h"
#include "widgets/painter_widget.h"
#include "widgets/panel_factories.h"
#include "widgets/placeholder_widget.h"
#include "widgets/plan_item_visibility_mask_access.h"
#include "widgets/plan_item_visibility_mask_action.h"
#include "widgets/properties_widget.h"
#include "widgets/recent_file_menu.h"
#include "widgets/selection_context_widget.h"
#include "widgets/state_tool_bar.h"

#include "output/live_output_manager.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_overlay_widget.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_popover_widget_delegate.h"
#include "widgets/tovik_progress_overlay_widget.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/util/splitter_geometry_manager.h"
#include "widgets/walkthrough_overlay.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/engine_service.h"
#include "appengine/help_center.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/online_notification_monitor.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"

#include "zelkor_core/app/archive_object_event.h"
#include "zelkor_core/app/zelkor_app.h"
#include "zelkor_core/persistent_recent_files.h"
#include "zelkor_core/versioned_settings.h"
#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"
#include "zelkor_widgets/screen_placement.h"
#include "zelkor_widgets/tool_button_without_menu_arrow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractState>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QShortcutEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

bool tovikGuiDeveloperMode = false;
// The engine member of the project canvas model, whose action 1 is "Show grid".
constexpr int tovikGuiCanvasModelMember = 35;

// The question or helper laid over the window that holds the widget, the innermost shown when one
// lies over another; null when the widget lies in none. An overlay hidden again (a progress
// overlay, a helper or an input dialog kept for later) may still hold the focus: it holds
// nothing then.
QWidget* overlayHolding(QWidget* widget, const QWidget* window)
{
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if ((qobject_cast<TovikOverlayWidget*>(w) || qobject_cast<HelperWidget*>(w)) &&
            w->isVisible())
            return w;
    }
    return nullptr;
}

// Whether the shortcut's owner answers in the overlay: it belongs to the overlay (or to a widget
// in it) or it works application-wide.
bool shortcutServesOverlay(QObject* owner, const QWidget* overlay)
{
    const auto inside = [overlay](const QWidget* w) {
        return w && (w == overlay || overlay->isAncestorOf(w));
    };
    if (auto* action = qobject_cast<QAction*>(owner)) {
        if (action->shortcutContext() == Qt::ApplicationShortcut)
            return true;
        const QList<QWidget*> widgets = action->associatedWidgets();
        for (QWidget* w : widgets) {
            auto* menu = qobject_cast<QMenu*>(w);
            if (menu ? shortcutServesOverlay(menu->menuAction(), overlay) : inside(w))
                return true;
        }
        return false;
    }
    if (auto* shortcut = qobject_cast<QShortcut*>(owner))
        return shortcut->context() == Qt::ApplicationShortcut || inside(shortcut->parentWidget());
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return inside(widget);
    return true;
}

// Whether the key is Ctrl+A in a list of the window that selects several rows: the plan's Select
// All answers the key window-wide, but such a list keeps it for its own rows, as a text field
// keeps it for its text.
bool listKeepsSelectAll(QObject* receiver, const QKeyEvent* key, const QWidget* window)
{
    if (!key->matches(QKeySequence::SelectAll))
        return false;
    const auto* list = qobject_cast<const QAbstractItemView*>(receiver);
    if (!list || list->window() != window)
        return false;
    const QAbstractItemView::SelectionMode mode = list->selectionMode();
    return mode == QAbstractItemView::MultiSelection ||
           mode == QAbstractItemView::ExtendedSelection ||
           mode == QAbstractItemView::ContiguousSelection;
}

} // namespace

TovikGui::TovikGui(ZelkorApp& application, TovikAppEngine& engine)
    : TranslatableWidget<QWidget, Ui::NoForm>(nullptr), m_application(application), m_engine(engine)
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
    HelperWidget::defaultParent = this;
    createActions();
    connectStates();
    connect(&application, &ZelkorApp::projectPathChanged, this, [this] { updateWindowTitle(); });
    connect(&engine.preferences(), &Preferences::valueChanged, this,
            &TovikGui::onPreferenceChanged);
    updateWindowTitle();
    setEngineMainWindow(engine, this);
}

TovikGui::~TovikGui()
{
    if (engineMainWindow(m_engine) == this)
        setEngineMainWindow(m_engine, nullptr);
    // A window deleted while shown is hidden only after this class is gone: its geometry is
    // saved here, as a hide would.
    if (isVisible() && m_initialised)
        saveGeometry();
    else
        SplitterGeometryManager::instance()->save();
    if (HelperWidget::defaultParent == this)
        HelperWidget::defaultParent = nullptr;
    if (m_popoverDelegate)
        PopoverWidget::setDefaultDelegate(nullptr);
    // The painter panel may be shown in a popover; it goes first.
    if (m_painterPanel)
        PopoverWidget::closePopoverContaining(m_painterPanel.get());
    m_painterPanel.reset();
}

void TovikGui::setDeveloperMode(bool on)
{
    tovikGuiDeveloperMode = on;
}

bool TovikGui::isDeveloperMode()
{
    return tovikGuiDeveloperMode;
}

// ---- Actions ----

QAction* TovikGui::createUnavailableAction(const QString& toolTip)
{
    auto* action = new QAction(this);
    action->setEnabled(false);
    action->setToolTip(toolTip);
    m_unavailableActions.append(action);
    return action;
}

QAction* TovikGui::launchAction(int index, const QString& missingToolTip)
{
    QAction* action = engineHelperLaunchAction(m_engine, index);
    if (!action)
        return createUnavailableAction(missingToolTip);
    // An action whose helper is not in this version stays disabled whatever the states say.
    if (!isEngineHelperLaunchActionAvailable(m_engine, index))
        m_unavailableActions.append(action);
    return action;
}

QAction* TovikGui::canvasShowGridAction()
{
    // The canvas model's "Show grid" (its action 1); a stand-in while the engine has none.
    EngineService* service = m_engine.service(tovikGuiCanvasModelMember);
    auto* model = service ? qobject_cast<AbstractPropertyModel*>(service->object()) : nullptr;
    QAction* action = model ? model->action(1) : nullptr;
    return action ? action : createUnavailableAction(tr("The canvas grid is not available yet."));
}

void TovikGui::setAvailableActionEnabled(QAction* action, bool enabled)
{
    if (!action)
        return;
    action->setEnabled(enabled && !m_unavailableActions.contains(action));
}

void TovikGui::createActions()
{
    // Enabled while no project is open; the application opens the download helper.
    m_downloadAction = new QAction(this);
    connect(m_downloadAction, &QAction::triggered, this, &TovikGui::downloadProjectRequested);
    m_controllerCopyAction = new QAction(this);
    m_controllerCopyAction->setEnabled(false);
    connect(m_controllerCopyAction, &QAction::triggered, this, &TovikGui::controllerCopyRequested);

    m_themeAction = new QAction(this);
    connect(m_themeAction, &QAction::triggered, this, &TovikGui::toggleTheme);

    // The canvas visibility filter needs the plan's masks; without them a stand-in holds its place.
    if (PlanItemVisibilityMaskAccess::of(m_engine))
        m_filterAction = new PlanItemVisibilityMaskAction(m_engine, this);
    else
        m_filterAction = createUnavailableAction(tr("The canvas filter is not available yet."));

    m_addAction = new PopoverWidgetAction(this);
    m_addAction->setSide(Qt::TopEdge);

    // Helper launch actions 0, 2, 6 and 12 are the engine's; without them the window holds their
    // places with disabled stand-ins (the Ethernet API's without a text). The property-model
    // actions come with their models.
    m_configureAction = launchAction(0, tr("The configuration helper is not available yet."));
    m_guiFeaturesAction = launchAction(2, tr("The GUI features helper is not available yet."));
    m_projectPropertiesAction =
        launchAction(6, tr("The project properties helper is not available yet."));
    m_ethernetApiAction = launchAction(12, QString());
    // The controller model's upload (Ctrl+U anywhere in the window); a disabled stand-in
    // without it.
    m_uploadAction =
        engineModelAction(m_engine, controllerPropertyModelMember, uploadProjectAction);
    if (m_uploadAction) {
        m_uploadAction->setShortcutContext(Qt::WindowShortcut);
        addAction(m_uploadAction);
    } else {
        m_uploadAction = createUnavailableAction(QString());
    }
    m_showGridAction = canvasShowGridAction();
    m_createGroupFromSelectionAction =
        engineModelAction(m_engine, fixturePropertyModelMember, createGroupFromSelectionAction);
    if (!m_createGroupFromSelectionAction)
        m_createGroupFromSelectionAction =
            createUnavailableAction(tr("Creating groups is not available yet."));
    // "Create empty group" is the space model's (its action 5).
    m_createEmptyGroupAction =
        engineModelAction(m_engine, spacePropertyModelMember, createEmptyGroupAction);
    if (!m_createEmptyGroupAction)
        m_createEmptyGroupAction = createUnavailableAction(QString());

    // The application object opens the About and preferences helpers from its actions.

    if (tovikGuiDeveloperMode) {
        // The widget gallery runs as a dialog of its own while the action's handler waits.
        m_styleHelperAction = new QAction(this);
        connect(m_styleHelperAction, &QAction::triggered, this, [] {
            StyleHelper gallery(nullptr);
            gallery.exec();
        });
        m_themeShortcutAction = new QAction(this);
        m_themeShortcutAction->setShortcut(
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_T));
        m_themeShortcutAction->setShortcutContext(Qt::WindowShortcut);
        connect(m_themeShortcutAction, &QAction::triggered, this, &TovikGui::toggleTheme);
        addAction(m_themeShortcutAction);
        m_guiFeaturesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_G));
        m_guiFeaturesAction->setShortcutContext(Qt::WindowShortcut);
        addAction(m_guiFeaturesAction);
    }

    // The Save shortcut works anywhere in the window.
    if (QAction* save = ZelkorApp::action(ZelkorApp::SaveAction))
        addAction(save);
}

// ---- Mode machine ----

void TovikGui::connectState(const char* name, void (TovikGui::*onEntered)(),
                            void (TovikGui::*onExited)())
{
    auto* state = m_engine.stateMachine().findChild<QAbstractState*>(QString::fromLatin1(name));
    if (!state)
        return;
    if (onEntered)
        connect(state, &QAbstractState::entered, this, onEntered);
    if (onExited)
        connect(state, &QAbstractState::exited, this, onExited);
}

void TovikGui::connectStates()
{
    connectState("Select", &TovikGui::onSelectEntered, &TovikGui::onSelectExited);
    for (const char* name : {"FixtureArrayPainter", "EditFixtureOrder", "EditSpaceFixtureSampler"})
        connectState(name, &TovikGui::onToolBlockingStateEntered,
                     &TovikGui::onToolBlockingStateExited);
    connectState("SceneEditor", &TovikGui::onSceneEditorEntered,
                 &TovikGui::onToolBlockingStateExited);
    connectState("SpacePainter", &TovikGui::onSpacePainterEntered, nullptr);
    // The add popover also closes when a painter is chosen in the painter panel (the fixture,
    // station and scene painters' signals); the painters come with the painter panel.
}

void TovikGui::onSelectEntered()
{
    setAvailableActionEnabled(m_guiFeaturesAction, true);
}

void TovikGui::onSelectExited()
{
    setAvailableActionEnabled(m_guiFeaturesAction, false);
}

void TovikGui::onToolBlockingStateEntered()
{
    setToolActionsEnabled(false);
}

void TovikGui::onToolBlockingStateExited()
{
    setToolActionsEnabled(true);
}

void TovikGui::onSceneEditorEntered()
{
    setToolActionsEnabled(false);
    TovikPreferences& preferences = m_engine.preferences();
    for (uint id :
         {uint(TovikPreferences::PropertiesVisible), uint(TovikPreferences::ToolsVisible)})
        if (QAction* action = preferences.action(id))
            action->setChecked(true);
}

void TovikGui::onSpacePainterEntered()
{
    if (m_painterPanel)
        PopoverWidget::closePopoverContaining(m_painterPanel.get());
}

void TovikGui::setToolActionsEnabled(bool enabled)
{
    setAvailableActionEnabled(m_configureAction, enabled);
    setAvailableActionEnabled(m_showGridAction, enabled);
    // The add action is enabled only while its panel lives.
    setAvailableActionEnabled(m_addAction, enabled && m_painterPanel);
}

// ---- Preferences ----

void TovikGui::onPreferenceChanged(uint id, const QVariant& value)
{
    QWidget* panel = nullptr;
    switch (id) {
    case TovikPreferences::BrowserVisible:
        panel = m_browser;
        break;
    case TovikPreferences::PropertiesVisible:
        panel = m_propertiesPanel;
        break;
    case TovikPreferences::ToolsVisible:
        panel = m_contextPanel;
        break;
    case TovikPreferences::Theme:
        updateThemeActionText();
        return;
    default:
        return;
    }
    if (panel)
        panel->setVisible(value.toBool());
}

void TovikGui::applyPanelVisibility()
{
    TovikPreferences& preferences = m_engine.preferences();
    m_browser->setVisible(preferences.value(TovikPreferences::BrowserVisible).toBool());
    m_propertiesPanel->setVisible(preferences.value(TovikPreferences::PropertiesVisible).toBool());
    m_contextPanel->setVisible(preferences.value(TovikPreferences::ToolsVisible).toBool());
}

// ---- Building ----

void TovikGui::initialise()
{
    if (m_initialised)
        return;
    m_initialised = true;

    // 1. Pages.
    m_landingPage = new QWidget;
    m_landingPage->setObjectName(QStringLiteral("landingPage"));
    m_projectPage = new QWidget;
    m_projectPage->setObjectName(QStringLiteral("projectPage"));
    PersistentRecentFiles* recentFiles = m_application.recentFiles();
    Q_ASSERT(recentFiles);
    m_landingWidget = new LandingWidget(*recentFiles, m_engine.onlineNotificationMonitor(),
                                        m_engine.announcementDatabase(), m_landingPage);
    m_projectBackdrop = new QStackedWidget(m_projectPage);
    m_projectBackdrop->setAutoFillBackground(true);
    m_pageStack = new QStackedWidget(this);
    m_pageStack->addWidget(m_landingPage);
    m_pageStack->addWidget(m_projectPage);

    // 2. Panels. The browser comes from its panel factory.
    m_planView = new TovikPlanView(m_engine);
    m_planView->setObjectName(QStringLiteral("planView"));
    m_browser = createPanel(PanelSlot::Browser, m_engine, nullptr);
    if (!m_browser)
        m_browser = new PlaceholderWidget(tr("The browser is not available yet."));
    m_browser->setObjectName(QStringLiteral("browser"));
    m_propertiesPanel = new PropertiesWidget(m_engine);
    m_stateToolBar = new StateToolBar(m_engine.stateMachine().stateStack());
    // Live output and highlighting say in the strip why they did not start.
    if (LiveOutputManager* live = m_engine.liveOutputManager())
        connect(live, &LiveOutputManager::startRefused, m_stateToolBar, &StateToolBar::showNotice);
    m_contextPanel = new ContextWidget(m_engine);
    m_contextPanel->setAutoFillBackground(true);
    // When a selection or a painter moves the context panel to another tab, the strip says why.
    connect(m_contextPanel->selectionContext(), &SelectionContextWidget::tabFollowedContext,
            m_stateToolBar, &StateToolBar::showNotice);

    // 3. The painter panel in the add popover, menus and tool bars.
    m_painterPanel = std::make_unique<PainterWidget>(m_engine);
    m_addAction->setWidget(m_painterPanel.get());
    // Choosing a fixture type to place in the panel closes the popover.
    if (FixturePainterAccess* painter = FixturePainterAccess::of(m_engine)) {
        connect(painter, &FixturePainterAccess::policyChanged, this, [this, painter] {
            if (painter->currentModelKey().isValid() && m_painterPanel)
                PopoverWidget::closePopoverContaining(m_painterPanel.get());
        });
    }
    createMenus();

    // 4. and 5. Layout.
    layOutProjectPage();
    auto* landingLayout = new QVBoxLayout(m_landingPage);
    landingLayout->setSpacing(0);
    landingLayout->setContentsMargins(0, 0, 0, 0);
    landingLayout->addWidget(m_landingToolBar);
    landingLayout->addWidget(m_landingWidget, 1);
    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setSpacing(0);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(m_pageStack, 1);
    m_pageStack->setCurrentIndex(0);

    // 6. Overlays. The walkthrough overlay comes with the walkthroughs.
    m_progressOverlay = new TovikProgressOverlayWidget(this);

    // 7. Splitter sizes kept in the settings.
    SplitterGeometryManager* splitters = SplitterGeometryManager::instance();
    splitters->manage(m_browserSplitter, 1, QString::fromLatin1(browserSplitterKey), 0);
    splitters->manage(m_contextSplitter, 1, QString::fromLatin1(contextSplitterKey), 0);

    // 8. Texts, theme, geometry; 9. panel visibility.
    retranslate();
    refreshTheme();
    restoreGeometry();
    applyPanelVisibility();

    // 10. The group actions work anywhere on the project page.
    m_projectPage->addAction(m_createGroupFromSelectionAction);
    m_projectPage->addAction(m_createEmptyGroupAction);

    // 11. The walkthrough overlay, over everything else.
    if (WalkthroughExecutor* executor = engineWalkthroughExecutor(m_engine))
        m_walkthroughOverlay = new WalkthroughOverlay(*executor, this);
}

void TovikGui::layOutProjectPage()
{
    auto* planColumn = new QWidget;
    planColumn->setObjectName(QStringLiteral("planColumn"));
    auto* columnLayout = new QVBoxLayout(planColumn);
    columnLayout->setSpacing(0);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(m_projectToolBar);
    columnLayout->addWidget(m_planView, 1);
    columnLayout->addWidget(m_stateToolBar);

    m_browserSplitter = new QSplitter(Qt::Horizontal);
    m_browserSplitter->setObjectName(QStringLiteral("browserSplitter"));
    m_browserSplitter->setChildrenCollapsible(false);
    m_browserSplitter->addWidget(planColumn);
    m_browserSplitter->addWidget(m_browser);
    m_browserSplitter->setStretchFactor(0, 1);
    m_browserSplitter->setStretchFactor(1, 0);

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(m_browserSplitter);
    rowLayout->addWidget(m_propertiesPanel);

    m_contextSplitter = new QSplitter(Qt::Vertical);
    m_contextSplitter->setObjectName(QStringLiteral("contextSplitter"));
    m_contextSplitter->setChildrenCollapsible(false);
    m_contextSplitter->addWidget(row);
    m_contextSplitter->addWidget(m_contextPanel);
    m_contextSplitter->setStretchFactor(0, 1);
    m_contextSplitter->setStretchFactor(1, 0);

    m_panelContainer = new QWidget(m_projectPage);
    auto* containerLayout = new QVBoxLayout(m_panelContainer);
    containerLayout->setSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->addWidget(m_contextSplitter);

    auto* grid = new QGridLayout(m_projectPage);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_projectBackdrop, 0, 0);
    grid->addWidget(m_panelContainer, 0, 0);
}

QToolButton* TovikGui::createMainMenuButton(QWidget* parent)
{
    auto* button = new ToolButtonWithoutMenuArrow(parent);
    button->setObjectName(QStringLiteral("mainMenuToolButton"));
    button->setDefaultAction(m_mainMenu->menuAction());
    button->setArrowType(Qt::NoArrow);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

void TovikGui::createMenus()
{
    m_mainMenu = new QMenu(this);
    m_mainMenu->setObjectName(QStringLiteral("mainMenu"));
    m_recentMenu = new RecentFileMenu(m_application.recentFiles(), m_mainMenu);
    connect(m_recentMenu, &RecentFileMenu::triggered, this,
            [this](const QString& path) { m_application.openRecentProject(path); });

    m_mainMenu->addAction(ZelkorApp::action(ZelkorApp::NewAction));
    m_mainMenu->addAction(ZelkorApp::action(ZelkorApp::OpenAction));
    m_mainMenu->addMenu(m_recentMenu);
    m_mainMenu->addAction(m_uploadAction);
    m_mainMenu->addAction(m_downloadAction);
    m_mainMenu->addAction(ZelkorApp::action(ZelkorApp::SaveAction));
    m_mainMenu->addAction(ZelkorApp::action(ZelkorApp::SaveAsNewAction));
    m_mainMenu->addAction(m_controllerCopyAction);
    m_mainMenu->addAction(ZelkorApp::action(ZelkorApp::CloseAction));
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_projectPropertiesAction);
    m_mainMenu->addAction(m_ethernetApiAction);
    // The remote-site facade's action, shown and enabled by it per project.
    if (const CloudFacadeAccess* cloud = CloudFacadeAccess::of(m_engine))
        if (QAction* configure = cloud->configureAction())
            m_mainMenu->addAction(configure);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_themeAction);
    m_mainMenu->addAction(ZelkorApp::action(ZelkorApp::PreferencesAction));
    m_mainMenu->addAction(m_engine.onlineNotificationMonitor().action());
    m_mainMenu->addAction(ZelkorApp::action(ZelkorApp::AboutAction));
    m_mainMenu->addAction(m_engine.helpCenter().helpAction());
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(ZelkorApp::action(ZelkorApp::ExitAction));

    m_landingToolBar = new QToolBar;
    m_landingToolBar->setObjectName(QStringLiteral("landingToolBar"));
    m_landingToolBar->addWidget(createMainMenuButton(m_landingToolBar));
    if (m_styleHelperAction)
        m_landingToolBar->addAction(m_styleHelperAction);

    m_projectToolBar = new QToolBar;
    m_projectToolBar->setObjectName(QStringLiteral("projectToolBar"));
    // The bar may be narrower than all its entries: on a screen 1024 pixels wide with the
    // browser and the properties panel shown, its last entries go to its extension menu
    // instead of pushing the window off the screen.
    m_projectToolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_projectToolBar->addWidget(createMainMenuButton(m_projectToolBar));
    m_projectToolBar->addSeparator();
    TovikPreferences& preferences = m_engine.preferences();
    for (uint id :
         {uint(TovikPreferences::BrowserVisible), uint(TovikPreferences::PropertiesVisible),
          uint(TovikPreferences::ToolsVisible)})
        m_projectToolBar->addAction(preferences.action(id));
    m_projectToolBar->addSeparator();
    if (TovikUndoManager* undo = engineUndoManager(m_engine)) {
        m_projectToolBar->addAction(undo->undoAction());
        m_projectToolBar->addAction(undo->redoAction());
    }
    m_projectToolBar->addSeparator();
    m_planView->addZoomActions(m_projectToolBar);
    m_projectToolBar->addSeparator();
    m_projectToolBar->addAction(m_showGridAction);
    m_projectToolBar->addAction(preferences.action(TovikPreferences::SnapToGrid));
    m_projectToolBar->addSeparator();
    m_projectToolBar->addAction(m_filterAction);
    if (QWidget* button = m_projectToolBar->widgetForAction(m_filterAction))
        button->setObjectName(QStringLiteral("planItemVisibilityMaskToolButton"));
    auto* spacer = new QWidget(m_projectToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_projectToolBar->addWidget(spacer);
    m_projectToolBar->addAction(m_addAction);
    if (QWidget* button = m_projectToolBar->widgetForAction(m_addAction))
        button->setObjectName(QStringLiteral("painterToolButton"));
    m_projectToolBar->addSeparator();
    m_projectToolBar->addAction(m_configureAction);

    createPlatformMenuBar();
}

void TovikGui::createPlatformMenuBar()
{
    // Only a platform with a global menu bar gets one; elsewhere the main menu holds everything.
    if (QGuiApplication::platformName() != QLatin1String("cocoa"))
        return;
    m_platformMenuBar = std::make_unique<QMenuBar>(nullptr);
    m_fileMenu = m_platformMenuBar->addMenu(QString());
    m_fileMenu->addAction(ZelkorApp::action(ZelkorApp::NewAction));
    m_fileMenu->addAction(ZelkorApp::action(ZelkorApp::OpenAction));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(ZelkorApp::action(ZelkorApp::CloseAction));
    m_fileMenu->addAction(ZelkorApp::action(ZelkorApp::SaveAction));
    m_fileMenu->addAction(ZelkorApp::action(ZelkorApp::SaveAsNewAction));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(ZelkorApp::action(ZelkorApp::PreferencesAction));
    m_fileMenu->addAction(ZelkorApp::action(ZelkorApp::AboutAction));
    m_fileMenu->addAction(ZelkorApp::action(ZelkorApp::ExitAction));
    m_helpMenu = m_platformMenuBar->addMenu(QString());
    m_helpMenu->addAction(m_engine.helpCenter().helpAction());
}

// ---- Texts and theme ----

void TovikGui::retranslate()
{
    if (m_recentMenu)
        m_recentMenu->setTitle(tr("Open Recent"));
    if (m_mainMenu)
        StyleHooks::setActionText(m_mainMenu->menuAction(), tr("Main menu"),
                                  tr("File management and project preferences"));
    StyleHooks::setActionText(m_controllerCopyAction,
                              tr("Save Project for %1...").arg(tr("Tessaro Control")), QString());
    StyleHooks::setActionText(m_addAction, tr("Add..."), tr("Add new items to the project"));

    // The placeholders keep their tool tip, which says why they are disabled.
    const auto setPlaceholderText = [this](QAction* action, const QString& text) {
        // The engine's launch actions have their own texts.
        if (action->parent() != this)
            return;
        const QString toolTip = action->toolTip();
        action->setText(text);
        action->setToolTip(toolTip);
    };
    setPlaceholderText(m_downloadAction, tr("Download Project..."));
    if (qobject_cast<PlanItemVisibilityMaskAction*>(m_filterAction))
        StyleHooks::setActionText(m_filterAction, tr("Filter..."),
                                  tr("Select which item types to display on the canvas"));
    else
        setPlaceholderText(m_filterAction, tr("Filter..."));
    setPlaceholderText(m_configureAction, tr("Configure..."));
    setPlaceholderText(m_projectPropertiesAction, tr("Edit Project Properties..."));
    setPlaceholderText(m_ethernetApiAction, tr("Configure Simple Ethernet API..."));
    setPlaceholderText(m_uploadAction, tr("Upload project..."));
    setPlaceholderText(m_showGridAction, tr("Show grid"));
    setPlaceholderText(m_createGroupFromSelectionAction, tr("Create group from selection"));
    setPlaceholderText(m_createEmptyGroupAction, tr("Create empty group"));
    setPlaceholderText(m_guiFeaturesAction, tr("GUI Features..."));
    if (m_styleHelperAction)
        m_styleHelperAction->setText(tr("Style Helper"));
    updateThemeActionText();
    updateWindowTitle();
}

void TovikGui::updateThemeActionText()
{
    const bool dark =
        m_engine.preferences().value(TovikPreferences::Theme).toString() == QLatin1String("dark");
    m_themeAction->setText(dark ? tr("Switch to Light Theme") : tr("Switch to Dark Theme"));
}

void TovikGui::toggleTheme()
{
    TovikPreferences& preferences = m_engine.preferences();
    const bool dark =
        preferences.value(TovikPreferences::Theme).toString() == QLatin1String("dark");
    preferences.setValue(TovikPreferences::Theme,
                         dark ? QStringLiteral("light") : QStringLiteral("dark"));
}

void TovikGui::refreshTheme()
{
    if (m_projectBackdrop) {
        QPalette backdrop = m_projectBackdrop->palette();
        backdrop.setColor(QPalette::Window, palette().color(QPalette::Base));
        m_projectBackdrop->setPalette(backdrop);
    }
    m_themeAction->setIcon(createThemeIcon(u"toggle_theme", {{QIcon::Normal, QIcon::Off}}));
    m_addAction->setIcon(
        createThemeIcon(u"add", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    if (m_mainMenu)
        m_mainMenu->menuAction()->setIcon(
            createThemeIcon(u"hamburger_menu", {{QIcon::Normal, QIcon::Off}}));
    if (auto* filter = qobject_cast<PlanItemVisibilityMaskAction*>(m_filterAction))
        filter->loadIcons();

    if (!m_popoverDelegate) {
        m_popoverDelegate = std::make_unique<TovikPopoverWidgetDelegate>();
        PopoverWidget::setDefaultDelegate(m_popoverDelegate.get());
    }
    m_popoverDelegate->loadIcons();
    updateThemeActionText();
}

void TovikGui::updateWindowTitle()
{
    const QString application = QStringLiteral("Tessaro");
    if (!m_application.isProjectOpen()) {
        setWindowTitle(application);
        return;
    }
    const QString path = m_application.currentProjectFilePath();
    QString name = path.isEmpty() ? tr("Unsaved") : QFileInfo(path).fileName();
    // "[*]" is where the window shows the project's modified mark (setWindowModified); without
    // it the mark never shows. A "[*]" in the file name itself is doubled to stay literal.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(name + QStringLiteral("[*] - ") + application);
}

// ---- Geometry ----

QRect TovikGui::defaultGeometry(const QRect& available)
{
    const int width = std::min(available.width(), 1024);
    const int height = std::min(available.height(), 768);
    return QRect(available.x() + (available.width() - width) / 2,
                 available.y() + (available.height() - height) / 2, width, height);
}

void TovikGui::restoreGeometry()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    QRect rect = primary ? defaultGeometry(primary->availableGeometry()) : QRect();
    if (rect.isEmpty()) {
        QSize hint = sizeHint();
        if (!hint.isValid())
            hint = QSize(1024, 768);
        rect = QRect(QPoint(0, 0), hint);
        centerRectOnScreen(rect, this);
    }

    VersionedSettings& settings = m_engine.versionedSettings();
    const QPoint position =
        settings.value(QString::fromLatin1(positionKey), rect.topLeft()).toPoint();
    const QSize size = settings.value(QString::fromLatin1(sizeKey), rect.size()).toSize();
    const bool maximised = settings.value(QString::fromLatin1(maximisedKey), false).toBool();
    rect = QRect(position, size);
    ensureRectOnScreen(rect);

    move(rect.topLeft());
    resize(rect.size());
    if (maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    SplitterGeometryManager::instance()->restore();
}

void TovikGui::saveGeometry()
{
    SplitterGeometryManager::instance()->save();
    VersionedSettings& settings = m_engine.versionedSettings();
    settings.setValue(QString::fromLatin1(positionKey), pos());
    settings.setValue(QString::fromLatin1(sizeKey), size());
    settings.setValue(QString::fromLatin1(maximisedKey), isMaximized());
}

// ---- Project life ----

void TovikGui::onProjectActivated()
{
    setAvailableActionEnabled(m_downloadAction, false);
    setAvailableActionEnabled(m_controllerCopyAction, true);
    if (m_planView)
        m_planView->zoomToFitWhenShown();
    notifyPanel(m_browser, [](PanelHooks& hooks) { hooks.onProjectOpened(); });
    if (m_contextPanel)
        m_contextPanel->onProjectOpened();
    if (m_painterPanel)
        m_painterPanel->scrollLibrariesToTop();
    if (m_pageStack)
        m_pageStack->setCurrentWidget(m_projectPage);
}

void TovikGui::onProjectDeactivated()
{
    setAvailableActionEnabled(m_downloadAction, true);
    setAvailableActionEnabled(m_controllerCopyAction, false);
    if (m_contextPanel)
        m_contextPanel->onProjectClosed();
    if (m_pageStack)
        m_pageStack->setCurrentWidget(m_landingPage);
}

void TovikGui::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    notifyPanel(m_browser,
                [&](PanelHooks& hooks) { hooks.onSelectionChanged(deselected, selected); });
    if (m_propertiesPanel)
        m_propertiesPanel->onSelectionChanged(deselected, selected);
    if (m_contextPanel)
        m_contextPanel->onSelectionChanged(deselected, selected);
}

void TovikGui::onObjectCreated(const ArchiveObjectEvent& event)
{
    // The browser scrolls to the lowest of the created ids.
    const std::size_t lowest = event.ids().find_first();
    if (lowest != bitvector::npos)
        notifyPanel(m_browser, [&](PanelHooks& hooks) {
            hooks.onObjectCreated(Archive::ArrayId(event.arrayId()), Archive::ObjectId(lowest));
        });
    if (m_contextPanel)
        m_contextPanel->onObjectCreated(event);
}

void TovikGui::setProjectPageEnabled(bool enabled)
{
    if (m_projectPage)
        m_projectPage->setEnabled(enabled);
}

bool TovikGui::filterEvent(QObject* receiver, QEvent* event)
{
    if (m_walkthroughOverlay && m_walkthroughOverlay->handleApplicationEvent(receiver, event))
        return true;
    if (event->type() == QEvent::Shortcut)
        return keepsShortcutFromBehindOverlay(receiver, static_cast<QShortcutEvent*>(event));
    // The key of a shortcut kept from acting behind an overlay goes to the overlay's focus widget
    // as a plain key press; its delivery asks the shortcuts again, which must let it pass.
    if (m_passingKeyToOverlay && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride && leavesKeyToWindowAction(receiver, key))
        return true;
    if (event->type() == QEvent::ShortcutOverride && listKeepsSelectAll(receiver, key, this)) {
        event->accept();
        return true;
    }
    return passesRedoKeyToTextField(receiver, key);
}

bool TovikGui::leavesKeyToWindowAction(QObject* receiver, QKeyEvent* key) const
{
    // Text fields delete their whole line on Ctrl+U (the X11 key binding), which is also the
    // window's "Upload project...": while such an action is enabled the field does not take the
    // key, so the command runs and what the user typed stays.
    if (!receiver->isWidgetType() || static_cast<QWidget*>(receiver)->window() != this)
        return false;
    if (!key->matches(QKeySequence::DeleteCompleteLine))
        return false;
    // A question or a helper laid over the window keeps its fields' keys: the upload would start
    // over what it asks.
    if (overlayHolding(static_cast<QWidget*>(receiver), this))
        return false;
    const QKeySequence pressed(int(key->modifiers() & ~Qt::KeypadModifier) | key->key());
    for (QAction* action : actions()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            key->ignore();
            return true;
        }
    }
    return false;
}

bool TovikGui::keepsShortcutFromBehindOverlay(QObject* receiver, QShortcutEvent* shortcut)
{
    // A question or a helper laid over the window takes the keyboard as a modal dialog would:
    // the window's own shortcuts do not act behind it, and their key goes to the overlay's
    // focus widget as a key press. The overlay's own shortcuts (a helper's undo and redo) and
    // the application-wide ones (the help centre) still work.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return false;
    const QWidget* overlay = overlayHolding(focus, this);
    if (!overlay || shortcutServesOverlay(receiver, overlay))
        return false;
    if (shortcut->key().count() == 1) {
        const int combined = shortcut->key()[0];
        QKeyEvent press(QEvent::KeyPress, combined & ~Qt::KeyboardModifierMask,
                        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
        const QScopedValueRollback<bool> passing(m_passingKeyToOverlay, true);
        QCoreApplication::sendEvent(focus, &press);
    }
    return true;
}

bool TovikGui::passesRedoKeyToTextField(QObject* receiver, QKeyEvent* key) const
{
    // Text fields undo their typing on Ctrl+Z, but where the platform binds redo to
    // Ctrl+Shift+Z alone (X11) they have no Ctrl+Y, and the window's redo, which answers to
    // both, would take it. There Ctrl+Y reaches a text field as its redo key: the field takes
    // it when it takes that key (redoing its own typing), and leaves it to the window when it
    // leaves that key (a search field, a committed field of the properties panel).
    const QKeySequence pressed(int(key->modifiers() & ~Qt::KeypadModifier) | key->key());
    if (pressed != QKeySequence(Qt::CTRL | Qt::Key_Y) || key->matches(QKeySequence::Redo))
        return false;
    if (!receiver->isWidgetType() || static_cast<QWidget*>(receiver)->window() != this)
        return false;
    if (!qobject_cast<QLineEdit*>(receiver) && !qobject_cast<QAbstractSpinBox*>(receiver) &&
        !qobject_cast<QTextEdit*>(receiver) && !qobject_cast<QPlainTextEdit*>(receiver))
        return false;
    const QKeySequence redo = QKeySequence::keyBindings(QKeySequence::Redo).value(0);
    if (redo.isEmpty())
        return false;
    const int combined = redo[0];
    QKeyEvent redoKey(key->type(), combined & ~Qt::KeyboardModifierMask,
                      Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    redoKey.setAccepted(key->isAccepted());
    QCoreApplication::sendEvent(receiver, &redoKey);
    key->setAccepted(redoKey.isAccepted());
    return true;
}

// ---- Events ----

bool TovikGui::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        refreshTheme();
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

void TovikGui::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        m_engine.stateMachine().postEvent(new ExitCurrentModeEvent);
        event->accept();
        return;
    }
    TranslatableWidget<QWidget, Ui::NoForm>::keyPressEvent(event);
}

void TovikGui::closeEvent(QCloseEvent* event)
{
    if (!m_application.closeCurrentProject()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TovikGui::hideEvent(QHideEvent* event)
{
    saveGeometry();
    TranslatableWidget<QWidget, Ui::NoForm>::hideEvent(event);
}
