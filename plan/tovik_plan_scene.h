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
#include "plan/tovik_plan_selection_handler.h"

#include "zelkor_widgets/plan_scene.h"

#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ArrayCreationTool;
class FixtureOrderItems;
class QAbstractState;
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
class TovikPlanSpaceEditHandle;

namespace Archive {
template <class T> class ArrayChange;
}

class TovikPlanScene : public PlanScene, public TovikPlanItemProvider
{
    Q_OBJECT
public:
    // The application's interaction states (PlanScene's from 128 up).
    enum CanvasState {
        Select = 0,
        PlacingFixture = 128,
        FixturePressed = 129,
        MovingFixtures = 130,
        PaintingArray = 131,
        EndingArray = 132,
        PlacingScene = 133,
        SpacePainterWaiting = 134,
        SpacePainterPressed = 135,
        DrawingSpace = 136,
        PlacingStation = 137,
        Sampling = 138,
        SpacePressed = 139,
        MovingSpaces = 140,
        DraggingHandle = 141,
        OverSpaceOutline = 142,
        ScenePressed = 143,
        MovingScene = 144,
        StationPressed = 145,
        MovingStation = 146
    };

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
    std::vector<TovikPlanFixtureItem*>
    fixtureItemsDrawingElements(const bitvector& elements) const override;
    void forEachFixtureItemInRect(
        const QPointF& corner, const QPointF& otherCorner,
        const std::function<void(TovikPlanFixtureItem*)>& visit) const override;
    Archive::ObjectId spaceAt(const QPointF& point) const override;
    // Ctrl+A in the canvas's select mode: selects what a rubber band over the whole plan would.
    void selectAll() override;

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

    // Ends a press or move of spaces, scenes or stations; false in any other state.
    bool cancelOperation();
    void startArrayPainting();
    void completeArrayPainting();
    static QTransform viewTransform(QGraphicsSceneMouseEvent* event);
    static double viewScale(QGraphicsSceneMouseEvent* event);

    // Outline editing: a corner added where the pointer is over an edge of a selected space
    // (state 142), then dragged by the held button.
    void tryAddSpaceVertex(QGraphicsSceneMouseEvent* event);
    bool updateVertexInsertion(QGraphicsSceneMouseEvent* event);
    // The spaces' items and the items in them and their sub-spaces take their stored positions.
    void refreshSpaces(const bitvector& spaceIds);
    TovikPlanSpaceEditHandle* currentEditHandle() const { return m_editHandle; }

    TovikPlanSelectionHandler& selectionHandler() { return *m_selectionHandler; }
    ArrayCreationTool& arrayTool() { return *m_arrayTool; }
    FixtureOrderItems& fixtureOrderItems() { return *m_fixtureOrderItems; }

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
    // The background images whose pictures were refused as too large for their form, one line
    // each: the image's file name and why; the plan shows them without their pictures.
    QStringList refusedBackgroundPictures() const;

protected:
    void interactionStateChanged(int oldState, int newState) override;
    void mousePress(QGraphicsSceneMouseEvent* event, int clickCount) override;
    void mouseMove(QGraphicsSceneMouseEvent* event) override;
    void mouseRelease(QGraphicsSceneMouseEvent* event) override;
    bool contextMenu(QGraphicsSceneContextMenuEvent* event) override;
    void rubberBandSelect(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers,
                          int phase) override;
    bool nudgeSelection(const QPointF& offset) override;
    double nudgeStep(Qt::KeyboardModifiers modifiers) override;
    void drawOverGrid(QPainter* painter, const QRectF& exposed) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    Q_SLOT void onCurrentSceneChanged();
    Q_SLOT void invalidateForeground(const QRectF& rect);
    // The space editor's drag ended (dropped, cancelled or its space removed): a press or move of
    // spaces is over.
    Q_SLOT void onSpaceDragEnded();
    void connectModeStates();
    void followState(QAbstractState* state, int enteredState, int exitedState);
    bool handleDoubleClick(QGraphicsSceneMouseEvent* event);
    void pressIdle(QGraphicsSceneMouseEvent* event);
    bool pressEditHandle(QGraphicsSceneMouseEvent* event);
    void forgetEditHandle();
    void trackHover(QGraphicsSceneMouseEvent* event);
    bool pastDragThreshold(QGraphicsSceneMouseEvent* event) const;
    void startItemMove(QGraphicsSceneMouseEvent* event, bool scene);
    void forgetPressedItem();
    void updateMoveCursor(Qt::KeyboardModifiers modifiers);
    void updateCursor();
    void setSamplerActive(bool active);
    void setFixtureOrderShown(bool shown);
    void postStateEvent(QEvent* event);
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
    // Built first and destroyed last: the stores' items report their removal through it.
    std::unique_ptr<TovikPlanSelectionHandler> m_selectionHandler;
    FixturePlanItemStore m_fixtureStore;
    ScenePlanItemStore m_sceneStore;
    SpacePlanItemStore m_spaceStore;
    StationPlanItemStore m_stationStore;
    std::unique_ptr<ArrayCreationTool> m_arrayTool;
    std::unique_ptr<FixtureOrderItems> m_fixtureOrderItems;
    std::uint32_t m_backgroundColour = 0;
    std::uint32_t m_gridColour = 0;
    std::shared_ptr<LayerCompositor> m_compositor;
    std::map<Archive::ObjectId, std::shared_ptr<ImageLayer>> m_backgroundLayers;
    bool m_engineMembersConnected = false;
    PlanItemVisibilityMasks* m_masks = nullptr;
    // The item whose press may start a move: a fixture (129), a scene (143, 144) or a station
    // (145, 146); the scene and station items are dimmed while they move.
    QGraphicsItem* m_pressedItem = nullptr;
    QPointF m_buttonDownScenePos;
    Qt::CursorShape m_moveCursor = Qt::DragMoveCursor;
    QMetaObject::Connection m_samplerConnection;
    // The edit handle being dragged (141); owned by its space item.
    TovikPlanSpaceEditHandle* m_editHandle = nullptr;
};
