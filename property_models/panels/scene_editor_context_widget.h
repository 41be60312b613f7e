// The context panel while a scene is edited: a tool bar over the page of the edited scene's type
// (the look's card strip for static and dynamic scenes, the timeline panel for timelines, an
// empty page otherwise), which scrolls vertically when the panel is lower than the page needs.
// The tool bar carries "Live Output" for every scene and, for timelines,
// the transport, snapping, "Add preset" and "Delete". Built once with the context panel.
#pragma once

#include <QWidget>

class QAbstractScrollArea;
class QStackedWidget;
class QToolBar;
class StaticSceneContextWidget;
class TimelineContextWidget;
class TovikAppEngine;

class SceneEditorContextWidget : public QWidget
{
    Q_OBJECT
public:
    // The engine's scene editor, time cursor and element painter must exist.
    explicit SceneEditorContextWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~SceneEditorContextWidget() override;

    // The card strip back at its left end with its card area reset.
    void resetStaticPage();

    QToolBar* toolBar() const { return m_toolBar; }
    QStackedWidget* pages() const { return m_pages; }
    QWidget* emptyPage() const { return m_emptyPage; }
    StaticSceneContextWidget* staticPage() const { return m_staticPage; }
    TimelineContextWidget* timelinePage() const { return m_timelinePage; }
    // The vertical scroll over the pages.
    QAbstractScrollArea* pageScrollArea() const { return m_scroll; }

private:
    void refresh();
    void clearToolBar();
    void addLiveOutputAction();

    TovikAppEngine& m_engine;
    QToolBar* m_toolBar;
    QStackedWidget* m_pages;
    QWidget* m_emptyPage;
    StaticSceneContextWidget* m_staticPage;
    TimelineContextWidget* m_timelinePage;
    QAbstractScrollArea* m_scroll = nullptr;
};
