#include "plan/rubber_band_selector.h"

#include "plan/scene_editing.h"

#include "appengine/scene_editor_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

namespace {

constexpr TovikContext lastInstanceContext = 6;

} // namespace

RubberBandSelector::RubberBandSelector(TovikAppEngine& engine,
                                       const TovikPlanItemProvider* provider)
    : m_contextManager(&engine.contextManager()), m_selection(engineSelectionManager(engine)),
      m_sceneEditor(SceneEditing::editor(engine)), m_provider(provider),
      m_instanceStrategy(std::make_unique<FixtureInstanceSelectionInterface>()),
      m_elementStrategy(std::make_unique<StaticSceneFixtureSelectionInterface>(m_sceneEditor)),
      m_instanceBand(
          std::make_shared<RubberBandContextData>(m_instanceStrategy.get(), m_selection, provider)),
      m_elementBand(
          std::make_shared<RubberBandContextData>(m_elementStrategy.get(), m_selection, provider))
{
    connect(m_contextManager, &TovikContextManager::contextChanged, this,
            &RubberBandSelector::onContextChanged);
    if (m_sceneEditor)
        SceneEditing::connectCurrentSceneChanged(SceneEditing::editorObject(engine), this,
                                                 "onCurrentSceneChanged()");
    onContextChanged(m_contextManager->context());
}

RubberBandSelector::~RubberBandSelector() = default;

void RubberBandSelector::rubberBandSelect(const QPointF& from, const QPointF& to,
                                          Qt::KeyboardModifiers modifiers, int phase)
{
    if (!m_selection) {
        m_additive = phase == 0 && (modifiers & Qt::ControlModifier);
        return;
    }
    m_selection->lock();
    if (phase == 2) {
        if (m_current)
            m_current->restoreInitialSelection();
        m_additive = false;
    } else if (phase == 1) {
        m_additive = false;
    } else {
        m_additive = modifiers & Qt::ControlModifier;
        if (m_current) {
            // The first update of a drag: a plain band starts from an empty selection.
            if (!m_current->hasInitialSelection()) {
                if (!m_additive) {
                    m_selection->clearSelection(4);
                    m_selection->clearSelection(50);
                    m_selection->clearSelection(48);
                }
                m_current->takeInitialSelection();
            }
            m_current->update(from, to, m_additive);
        }
    }
    m_selection->unlock();
}

void RubberBandSelector::objectRemoved(int kind, Archive::ObjectId id)
{
    if (m_current)
        m_current->removeId(kind, id);
}

void RubberBandSelector::resetCurrent()
{
    if (m_current)
        m_current->reset();
}

void RubberBandSelector::makeCurrent(std::shared_ptr<RubberBandContextData> band)
{
    resetCurrent();
    m_current = std::move(band);
}

void RubberBandSelector::onContextChanged(TovikContext context)
{
    // While a Static or Dynamic scene is edited the band follows the editor alone.
    if (SceneEditing::isEditingStaticOrDynamic(m_sceneEditor))
        return;
    makeCurrent(context <= lastInstanceContext ? m_instanceBand : nullptr);
}

void RubberBandSelector::onCurrentSceneChanged()
{
    if (!m_sceneEditor || m_sceneEditor->currentSceneId() < 0) {
        onContextChanged(m_contextManager->context());
        return;
    }
    makeCurrent(SceneEditing::isEditingStaticOrDynamic(m_sceneEditor) ? m_elementBand : nullptr);
}
