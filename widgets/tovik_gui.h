// The application's one top-level window. Page 0 is the landing page (shown while no project is
// open), page 1 the project page: the plan column (project tool bar, plan view, state tool bar)
// beside the browser, the properties panel to their right and the context panel below, divided
// by two splitters whose sizes the settings store keeps. The window follows the project's life
// (the engine calls onProjectActivated and onProjectDeactivated as activation and deactivation
// steps), the mode machine (which tool actions are allowed), the panel-visibility preferences
// and the theme; it keeps its geometry, builds its title, routes close requests and Escape, and
// holds the main menu, the two tool bars and the platform menu bar.
//
// Panels that are not built yet are placeholder areas in their places of the layout,
// and actions whose helper or target does not exist yet are disabled with a tool tip that says
// so.
//
// The launch registers the engine's main-window member (registerMainWindowEngineService) before
// it creates the engine, tells the window whether developer mode is on (setDeveloperMode), then
// constructs the window, calls initialise and shows it, and connects controllerCopyRequested to
// its controller copy flow.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class ArchiveObjectEvent;
class ContextWidget;
class IdChangeSet;
class LandingWidget;
class PainterWidget;
class PopoverWidgetAction;
class PropertiesWidget;
class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QShortcutEvent;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;
class RecentFileMenu;
class StateToolBar;
class TovikAppEngine;
class TovikPlanView;
class TovikPopoverWidgetDelegate;
class TovikProgressOverlayWidget;
class WalkthroughOverlay;
class ZelkorApp;

class TovikGui : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The settings keys of the window geometry and the two splitters.
    static constexpr const char* positionKey = "Geometry/TovikGui/Position";
    static constexpr const char* sizeKey = "Geometry/TovikGui/Size";
    static constexpr const char* maximisedKey = "Geometry/TovikGui/Maximised";
    static constexpr const char* browserSplitterKey = "Geometry/BrowserSplitterWidth";
    static constexpr const char* contextSplitterKey = "Geometry/ContextTabSplitterHeight";

    TovikGui(ZelkorApp& application, TovikAppEngine& engine);
    ~TovikGui() override;

    // Whether the process runs in developer mode (set once by the launch from the command line,
    // before the window is made): it adds the Style Helper action and the developer shortcuts.
    static void setDeveloperMode(bool on);
    static bool isDeveloperMode();

    // Builds pages, panels, splitters, menus and tool bars; restores the geometry and the panel
    // visibility. Called once before the window is shown.
    void initialise();

    // Steps of project activation and deactivation.
    void onProjectActivated();
    void onProjectDeactivated();
    // A selection change, for the browser, the properties panel and the context panel.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // An object-created event, for the browser and the context panel.
    void onObjectCreated(const ArchiveObjectEvent& event);
    // Disabled while a helper covers the window, enabled again when it hides.
    void setProjectPageEnabled(bool enabled);
    // The window's link in the application's event filter chain; true consumes the event.
    bool filterEvent(QObject* receiver, QEvent* event);
    void updateWindowTitle();
    // The tool actions: "Configure...", "Show grid" and the add action.
    void setToolActionsEnabled(bool enabled);

    void retranslate() override;

    // The first-start rectangle on an available screen area: at most 1024 x 768, centred.
    static QRect defaultGeometry(const QRect& available);

    // The pages, panels and actions, for the launch and the tests; null before initialise.
    QStackedWidget* pageStack() const { return m_pageStack; }
    QWidget* landingPage() const { return m_landingPage; }
    QWidget* projectPage() const { return m_projectPage; }
    QMenu* mainMenu() const { return m_mainMenu; }
    QToolBar* landingToolBar() const { return m_landingToolBar; }
    QToolBar* projectToolBar() const { return m_projectToolBar; }
    QSplitter* browserSplitter() const { return m_browserSplitter; }
    QSplitter* contextSplitter() const { return m_contextSplitter; }
    QWidget* browser() const { return m_browser; }
    PropertiesWidget* propertiesPanel() const { return m_propertiesPanel; }
    ContextWidget* contextPanel() const { return m_contextPanel; }
    TovikPlanView* planView() const { return m_planView; }
    PainterWidget* painterPanel() const { return m_painterPanel.get(); }
    StateToolBar* stateToolBar() const { return m_stateToolBar; }
    TovikProgressOverlayWidget* progressOverlay() const { return m_progressOverlay; }
    QMenuBar* platformMenuBar() const { return m_platformMenuBar.get(); }
    QAction* themeAction() const { return m_themeAction; }
    QAction* downloadAction() const { return m_downloadAction; }
    QAction* controllerCopyAction() const { return m_controllerCopyAction; }
    QAction* filterAction() const { return m_filterAction; }
    PopoverWidgetAction* addPopoverAction() const { return m_addAction; }
    QAction* styleHelperAction() const { return m_styleHelperAction; }
    QAction* configureAction() const { return m_configureAction; }
    QAction* guiFeaturesAction() const { return m_guiFeaturesAction; }
    QAction* showGridAction() const { return m_showGridAction; }
    // Null before initialise and without the engine's walkthrough executor.
    WalkthroughOverlay* walkthroughOverlay() const { return m_walkthroughOverlay; }

signals:
    // The user chose "Save Project for Tessaro Control...".
    void controllerCopyRequested();
    // "Download Project..." was chosen on the landing page's main menu.
    void downloadProjectRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createActions();
    QAction* createUnavailableAction(const QString& toolTip);
    // The engine's helper launch action at that index, else a stand-in with that tool tip.
    QAction* launchAction(int index, const QString& missingToolTip);
    QAction* canvasShowGridAction();
    // Whether a text field's shortcut override of that key gives way to an action of the window
    // (the key then reaches the action's shortcut).
    bool leavesKeyToWindowAction(QObject* receiver, QKeyEvent* key) const;
    // Whether the key is Ctrl+Y in a text field of the window where the platform's redo key is
    // another: the field then gets its redo key in its place (true: the key was handled so).
    bool passesRedoKeyToTextField(QObject* receiver, QKeyEvent* key) const;
    // Whether a shortcut of the window is kept from acting behind a question or helper laid over
    // it that holds the focus (true: the overlay took its key instead).
    bool keepsShortcutFromBehindOverlay(QObject* receiver, QShortcutEvent* shortcut);
    void setAvailableActionEnabled(QAction* action, bool enabled);
    void connectStates();
    void connectState(const char* name, void (TovikGui::*onEntered)(),
                      void (TovikGui::*onExited)());
    void onToolBlockingStateEntered();
    void onToolBlockingStateExited();
    void onSceneEditorEntered();
    void onSelectEntered();
    void onSelectExited();
    void onSpacePainterEntered();
    void onPreferenceChanged(uint id, const QVariant& value);
    void createMenus();
    QToolButton* createMainMenuButton(QWidget* parent);
    void createPlatformMenuBar();
    void layOutProjectPage();
    void refreshTheme();
    void updateThemeActionText();
    void toggleTheme();
    void restoreGeometry();
    void saveGeometry();
    void applyPanelVisibility();

    ZelkorApp& m_application;
    TovikAppEngine& m_engine;

    QStackedWidget* m_pageStack = nullptr;
    QWidget* m_landingPage = nullptr;
    QWidget* m_projectPage = nullptr;
    QStackedWidget* m_projectBackdrop = nullptr;
    QWidget* m_panelContainer = nullptr;
    TovikProgressOverlayWidget* m_progressOverlay = nullptr;
    WalkthroughOverlay* m_walkthroughOverlay = nullptr;
    LandingWidget* m_landingWidget = nullptr;

    QAction* m_styleHelperAction = nullptr;
    QAction* m_themeAction = nullptr;
    QAction* m_downloadAction = nullptr;
    QAction* m_controllerCopyAction = nullptr;
    QAction* m_filterAction = nullptr;
    PopoverWidgetAction* m_addAction = nullptr;
    QAction* m_configureAction = nullptr;
    QAction* m_guiFeaturesAction = nullptr;
    QAction* m_projectPropertiesAction = nullptr;
    QAction* m_ethernetApiAction = nullptr;
    QAction* m_uploadAction = nullptr;
    QAction* m_showGridAction = nullptr;
    QAction* m_createGroupFromSelectionAction = nullptr;
    QAction* m_createEmptyGroupAction = nullptr;
    QAction* m_themeShortcutAction = nullptr;

    QMenu* m_mainMenu = nullptr;
    RecentFileMenu* m_recentMenu = nullptr;
    QToolBar* m_landingToolBar = nullptr;
    QToolBar* m_projectToolBar = nullptr;

    ContextWidget* m_contextPanel = nullptr;
    StateToolBar* m_stateToolBar = nullptr;
    TovikPlanView* m_planView = nullptr;
    QWidget* m_browser = nullptr;
    PropertiesWidget* m_propertiesPanel = nullptr;
    std::unique_ptr<PainterWidget> m_painterPanel;
    QSplitter* m_browserSplitter = nullptr;
    QSplitter* m_contextSplitter = nullptr;

    std::unique_ptr<QMenuBar> m_platformMenuBar;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    std::unique_ptr<TovikPopoverWidgetDelegate> m_popoverDelegate;

    // The actions that exist only as placeholders of helpers or models not built yet: they
    // stay disabled whatever the enable rules say.
    QList<QPointer<QAction>> m_unavailableActions;
    bool m_initialised = false;
    // While the key of a shortcut kept from acting behind an overlay is passed to the overlay.
    bool m_passingKeyToOverlay = false;
};
