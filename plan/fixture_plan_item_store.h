// The canvas scene's fixture items, one per fixture instance, with the hover highlight and the
// live-colour drawing switched for all of them at once.
#pragma once

#include "plan/plan_item_store.h"
#include "plan/tovik_plan_fixture_item.h"

#include <functional>

class QRectF;

class FixtureInstance;
class TovikAppEngine;

class FixturePlanItemStore : public PlanItemStore<FixtureInstance, TovikPlanFixtureItem>
{
public:
    explicit FixturePlanItemStore(TovikAppEngine& engine) : m_engine(engine) {}

    TovikPlanFixtureItem* createItem(const FixtureInstance& instance);
    // Highlight state 3 for the hovered fixtures' items, else 0; repaints only what changed.
    void refreshHover();
    // The items draw the engine's live feedback while the project simulation runs, and while a
    // scene is edited for the fixtures of the edited scene (its own simulation plays them).
    void setSimulationActive(bool active);
    void setSceneEditMode(bool active);
    void refreshFeedback();
    bool isSimulationActive() const { return m_simulationActive; }
    // Visits, in id order, the shown items in the scene whose scene bounding rectangles meet the
    // area, as QGraphicsScene::items(area, Qt::IntersectsItemBoundingRect) would find them.
    void forEachItemInRect(const QRectF& area,
                           const std::function<void(TovikPlanFixtureItem*)>& visit) const;
    // The items whose renderers draw the selection of any of the elements.
    std::vector<TovikPlanFixtureItem*> itemsDrawingElements(const bitvector& elements) const;

private:
    void applyFeedbackState(TovikPlanFixtureItem& item) const;
    void applyFeedbackStates() const;

    TovikAppEngine& m_engine;
    bool m_simulationActive = false;
    bool m_sceneEditMode = false;
};
