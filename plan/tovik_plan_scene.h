// The application's one canvas scene: the project's layout (size, background colour, background
// images as image layers, grid) and one item per space, scene and station, kept in step with the
// database through the change handlers the engine calls after each commit. Its second base lets the
// painters, editors and the selection find the items.
#pragma once

#include "plan/fixture_plan_item_store.h"
#include "plan/scene_plan_item_store.h"
#include "plan/space_plan_item_store.h"
#include "plan/station_plan_item_store.h"
#include "plan/tovik_plan_item_provider.h"

#include "zelkor_widgets/plan_scene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ArrayCreationTool;
class BackgroundElement;
class Fixture;
class FixtureInstance;
class IdChangeSet;
class ImageLayer;
class Layout;
class PlanItemVisibilityMasks;
class Scene;
class Space;
class Station;
class TovikAppEngine;

namespace Archive {
template <class T> class ArrayChange;
}

class TovikPlanScene : public PlanScene, public TovikPlanItemProvider
{
public:
    explicit TovikPlanScene(TovikAppEngine& engine, QObject* parent = nullptr);
    ~TovikPlanScene() override;

    TovikPlanFixtureItem* fixtureItem(Archive::ObjectId id) const override;
    std::vector<TovikPlanFixtureItem*> fixtureItems(const bitvector& ids) const override;
    TovikPlanSceneItem* sceneItem(Archive::ObjectId id) const override;
    std::vector<TovikPlanSceneItem*> sceneItems(const bitvector& ids) const override;
    TovikPlanSpaceItem* spaceItem(Archive::ObjectId id) const override;
    std::vector<TovikPlanSpaceItem*> spaceItems(const bitvector& ids) const override;
    TovikPlanStationItem* stationItem(Archive::ObjectId id) const override;
    std::vector<TovikPlanStationItem*> stationItems(const bitvector& ids) const override;
    QGraphicsItem* itemAt(const QPointF& point, unsigned kinds) const override;
    QGraphicsItem* itemAt(QGraphicsSceneMouseEvent* event, unsigned kinds) const override;
    std::vector<AbstractTovikPlanItem*> itemsInSpaces(const bitvector& spaces) const override;
    void forEachItemInRect(const QPointF& corner, const QPointF& otherCorner,
                           const std::function<void(QGraphicsItem*)>& visit) const override;
    Archive::ObjectId spaceAt(const QPointF& point) const override;

    void populateFromProject();
    void clearProject();

    void onFixturesChanged(const Archive::ArrayChange<Fixture>& change);
    void onFixtureInstancesChanged(const Archive::ArrayChange<FixtureInstance>& change);
    void onScenesChanged(const Archive::ArrayChange<Scene>& change);
    void onSpacesChanged(const Archive::ArrayChange<Space>& change);
    void onStationsChanged(const Archive::ArrayChange<Station>& change);
    void onLayoutChanged(const Archive::ArrayChange<Layout>& change);
    void onBackgroundElementsChanged(const Archive::ArrayChange<BackgroundElement>& change);
    void onArchiveEditFinished();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    QPointF snapPoint(const QPointF& point, Qt::KeyboardModifiers modifiers) const;
    void refreshTheme();
    void fitInView(Archive::ObjectId spaceId);
    void fitInView(QGraphicsItem* item);
    void setFixtureSimulationActive(bool active);

    // Connects the members that the engine builds after the scene (the selection manager's
    // active space, the hover record, the live feedback, the simulation state); the engine's
    // activation step calls it.
    void connectEngineMembers();

    FixturePlanItemStore& fixtureStore() { return m_fixtureStore; }
    ScenePlanItemStore& sceneStore() { return m_sceneStore; }
    SpacePlanItemStore& spaceStore() { return m_spaceStore; }
    StationPlanItemStore& stationStore() { return m_stationStore; }
    const std::shared_ptr<LayerCompositor>& compositor() const { return m_compositor; }
    // The layer of a shown background element; null when it has none.
    std::shared_ptr<ImageLayer> backgroundLayer(Archive::ObjectId elementId) const;

private:
    void connectMasks();
    void onItemMaskChanged(Archive::ArrayId arrayId);
    QGraphicsItem* pick(const QPointF& point, unsigned kinds, const QTransform& transform) const;
    void addSpaceTree(Archive::ObjectId spaceId, TovikPlanSpaceItem* parent);
    void applyLayout(const Layout* previous, const Layout& current);
    void applyBackgroundColour();
    void applyGridColour();
    void syncBackgroundLayers(const std::vector<std::uint32_t>& elementIds);
    void configureBackgroundLayer(ImageLayer& layer, const BackgroundElement& element) const;
    void updateItemsInSpace(Archive::ObjectId spaceId, bool position, QRgb colour, bool recolour);

    TovikAppEngine& m_engine;
    FixturePlanItemStore m_fixtureStore;
    ScenePlanItemStore m_sceneStore;
    SpacePlanItemStore m_spaceStore;
    StationPlanItemStore m_stationStore;
    std::unique_ptr<ArrayCreationTool> m_arrayTool;
    std::uint32_t m_backgroundColour = 0;
    std::uint32_t m_gridColour = 0;
    std::shared_ptr<LayerCompositor> m_compositor;
    std::map<Archive::ObjectId, std::shared_ptr<ImageLayer>> m_backgroundLayers;
    bool m_engineMembersConnected = false;
    PlanItemVisibilityMasks* m_masks = nullptr;
};
