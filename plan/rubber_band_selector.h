// The canvas's live rubber-band selection: objects enter the selection as the band reaches
// them and leave it as the band leaves them; with Ctrl the band adds to the earlier selection,
// and a cancelled drag gives that selection back. The kind follows the UI context (fixture
// instances up to context 6, nothing above) and the scene editor (the elements of the edit's
// fixtures while a Static or Dynamic scene is current). Owned by TovikPlanSelectionHandler.
#pragma once

#include "plan/fixture_instance_selection_interface.h"
#include "plan/rubber_band_context_data.h"
#include "plan/static_scene_fixture_selection_interface.h"

#include "appengine/tovik_context_manager.h"

#include <QObject>

#include <memory>

class SceneEditorAccess;
class TovikAppEngine;

class RubberBandSelector : public QObject
{
    Q_OBJECT
public:
    RubberBandSelector(TovikAppEngine& engine, const TovikPlanItemProvider* provider);
    ~RubberBandSelector() override;

    // Phase 0 while dragging, 1 at the release, 2 when cancelled; one selection change per call.
    void rubberBandSelect(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers,
                          int phase);
    void objectRemoved(int kind, Archive::ObjectId id);
    void resetCurrent();

    // The band in use; null while the band selects nothing.
    const RubberBandContextData* current() const { return m_current.get(); }

    Q_SLOT void onContextChanged(TovikContext context);
    // Connected by name to the scene editor's currentSceneChanged.
    Q_SLOT void onCurrentSceneChanged();

private:
    void makeCurrent(std::shared_ptr<RubberBandContextData> band);

    TovikContextManager* m_contextManager;
    TovikSelectionManager* m_selection;
    SceneEditorAccess* m_sceneEditor;
    const TovikPlanItemProvider* m_provider;
    std::unique_ptr<FixtureInstanceSelectionInterface> m_instanceStrategy;
    std::unique_ptr<StaticSceneFixtureSelectionInterface> m_elementStrategy;
    std::shared_ptr<RubberBandContextData> m_instanceBand;
    std::shared_ptr<RubberBandContextData> m_elementBand;
    std::shared_ptr<RubberBandContextData> m_current;
    bool m_additive = false;
};
