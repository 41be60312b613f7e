// The context pane below the plan: what the user can do now. In the plain selection mode it
// shows the tab panel (SelectionContextWidget); in the fixture order editor and the scene editor
// that editor's panel; with the fixture array tool or a space's fixture sampler, nothing. The
// pages follow the mode machine's states by name. Built once by the main window, which calls
// the four operations on opening and closing a project, on each selection change and on each
// object-created event.
#pragma once

#include <QWidget>

class ArchiveObjectEvent;
class IdChangeSet;
class PlaceholderWidget;
class QStackedWidget;
class SelectionContextWidget;
class TovikAppEngine;

class ContextWidget : public QWidget
{
    Q_OBJECT
public:
    // The pages of the stack by index.
    enum Page : int { EmptyPage = 0, SelectionPage = 1, FixtureOrderPage = 2, SceneEditorPage = 3 };

    explicit ContextWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void onProjectOpened();
    void onProjectClosed();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onObjectCreated(const ArchiveObjectEvent& event);

    SelectionContextWidget* selectionContext() const { return m_selectionContext; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void connectStates();
    void carryFixtureOrderActions();
    // Shows the page whenever the named state is entered (or exited); a name the machine does not
    // know changes nothing.
    void showPageOn(const char* stateName, bool onEntry, QWidget* page);
    void retranslate();

    TovikAppEngine& m_engine;
    // The two editors' panels hold their places until the editors exist.
    PlaceholderWidget* m_fixtureOrderEditorContext;
    // The order editor's panel from its installed factory, else the stand-in above.
    QWidget* m_fixtureOrderPanel = nullptr;
    PlaceholderWidget* m_sceneEditorContext;
    // The scene editor slot's panel, or the stand-in without one.
    QWidget* m_sceneEditorPanel = nullptr;
    SelectionContextWidget* m_selectionContext;
    QWidget* m_emptyPage;
    QStackedWidget* m_pages;
};
