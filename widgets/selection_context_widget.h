// The tab panel of the context pane in the plain selection mode: the tabs Home, Patch, Control
// and Network, and beside them a tool bar with the simulation and live-output actions, the
// simulated clock (only while the project simulation runs) and the upload action at the right
// end. It keeps the current tab and the application's user-interface context in step in both
// directions. Built once by the context panel.
#pragma once

#include "appengine/tovik_context_manager.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class ArchiveObjectEvent;
class ControlContextWidget;
class IdChangeSet;
class PlaceholderWidget;
class QAction;
class TovikAppEngine;
class TovikTabWidget;

class SelectionContextWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The tabs by index.
    enum Tab : int { HomeTab = 0, PatchTab = 1, ControlTab = 2, NetworkTab = 3 };

    explicit SelectionContextWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    // Selects the tab of the current context.
    void showContextTab();
    void onProjectOpened();
    void onProjectClosed();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onObjectCreated(const ArchiveObjectEvent& event);

    void retranslate() override;

signals:
    // The tab changed by itself to follow a new context (a selection or a painter); the text
    // tells the user why and that a click on another tab changes it.
    void tabFollowedContext(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    // While the simulated clock shows on a bar too narrow for all its entries, the live-output
    // entry moves behind the clock, so the clock stays on the bar and live output goes to the
    // bar's extension menu, where it shows its text; otherwise the entries keep their order.
    void placeLiveOutput();
    void onCurrentTabChanged();
    void showTabOfContext(TovikContext context);
    // The tab of the context, and when that moved the tab, the reason announced.
    void followContext(TovikContext context);
    static QString followText(TovikContext context);
    // Whether any object of the typed array is selected; nothing is without a selection manager.
    bool anySelected(int arrayId) const;

    TovikAppEngine& m_engine;
    TovikTabWidget* m_tabs;
    // The home page from the installed factory, else a placeholder (m_homePlaceholder).
    QWidget* m_home;
    PlaceholderWidget* m_homePlaceholder = nullptr;
    // The Control page, and the Patch and Network pages from their installed factories, else
    // placeholders.
    QWidget* m_patch;
    PlaceholderWidget* m_patchPlaceholder = nullptr;
    ControlContextWidget* m_control;
    QWidget* m_network;
    PlaceholderWidget* m_networkPlaceholder = nullptr;
    QAction* m_simulationSeparator = nullptr;
    QAction* m_simulatedClock = nullptr;
    QAction* m_liveSeparator = nullptr;
    QAction* m_liveOutput = nullptr;
    bool m_liveOutputBehindClock = false;
    // Stands in for the controller's upload action until the controller properties exist.
    QAction* m_upload = nullptr;
};
