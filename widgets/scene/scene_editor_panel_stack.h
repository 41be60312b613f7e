// SceneEditorPanelStack: the scene editor's context panel until the property panels bring their
// own: the static scene card strip while a static or dynamic scene is edited, the timeline panel
// under a tool bar with the element painter's "Add preset" while a timeline scene is, a note for
// other scene types. registerSceneEditorPanel installs it into the main window's scene editor slot.
#pragma once

#include "widgets/panel_hooks.h"

#include <QStackedWidget>

class PlaceholderWidget;
class StaticSceneContextWidget;
class TimelineContextWidget;
class TovikAppEngine;

class SceneEditorPanelStack : public QStackedWidget, public PanelHooks
{
public:
    explicit SceneEditorPanelStack(TovikAppEngine& engine, QWidget* parent = nullptr);

    void onProjectClosed() override;

    StaticSceneContextWidget* staticPage() const { return m_staticPage; }
    PlaceholderWidget* otherPage() const { return m_otherPage; }
    // Null while the engine has no time cursor or element painter.
    QWidget* timelinePage() const { return m_timelinePage; }
    TimelineContextWidget* timelineContext() const { return m_timelineContext; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showPageFor(int sceneId);
    void retranslate();

    TovikAppEngine& m_engine;
    StaticSceneContextWidget* m_staticPage;
    PlaceholderWidget* m_otherPage;
    QWidget* m_timelinePage = nullptr;
    TimelineContextWidget* m_timelineContext = nullptr;
};

// Installs the factory of the scene editor's panel slot.
void registerSceneEditorPanel();
