// Moves the selected spaces on the plan, with everything inside them, while space editing is on,
// and inserts an outline corner where the pointer rests on an edge of a selected space. A move
// is one "Set Space Position" when the placement is valid, else the items go back; dragEnded
// closes every drag. Engine member 78; the plan scene's mouse routing drives it.
#pragma once

#include "plan/anti_aliased_graphics_item.h"
#include "plan/canvas_tools.h"

#include "appengine/engine_service.h"
#include "appengine/space_editor_access.h"

#include <QGraphicsEllipseItem>
#include <QObject>

#include <cstdint>
#include <optional>

class TovikAppEngine;
class TovikPlanScene;

class SpaceEditor : public QObject,
                    public EngineService,
                    public SpaceEditorCanvasTool,
                    public SpaceEditorAccess
{
    Q_OBJECT

public:
    explicit SpaceEditor(TovikAppEngine& engine);
    ~SpaceEditor() override;

    bool isActive() const { return m_active; }

    void beginDrag(const bitvector& spaceIds, const QPointF& scenePoint);
    bool updateHover(const QPointF& scenePoint, const std::vector<TovikPlanSpaceItem*>& items,
                     double viewScale);
    void clearHover();
    TovikPlanSpaceItem* hoveredItem() const { return m_hoveredItem; }
    int insertionIndex() const { return m_insertionIndex; }
    const QGraphicsEllipseItem& previewDot() const { return m_previewDot; }

    // SpaceEditorCanvasTool
    bool isDragging() const override { return m_drag.has_value(); }
    bool isDropAllowed() const override { return m_drag && m_drag->valid; }
    void startDrag(const bitvector& spaceIds, const QPointF& point) override;
    void dragTo(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    void endDrag(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    bool cancelDrag() override;
    void removeInsertionMarker() override;
    bool findInsertionPoint(const QPointF& point, const std::vector<TovikPlanSpaceItem*>& items,
                            double viewScale) override;
    void tryAddVertex(const std::function<void(VertexHandle*)>& started) override;

    // SpaceEditorAccess
    void onSpacesRemoved(const bitvector& spaceIds) override;

    // EngineService
    QObject* object() override;

signals:
    void dragEnded();

private:
    struct Drag
    {
        std::uint32_t parentSpace;
        QPointF lastPoint;
        bitvector spaces;
        bool valid;
    };

    TovikPlanScene* planScene() const;
    void resetDraggedItems();

    TovikAppEngine& m_engine;
    bool m_active = false;
    std::optional<Drag> m_drag;
    TovikPlanSpaceItem* m_hoveredItem = nullptr;
    int m_insertionIndex = -1;
    AntiAliasedGraphicsItem<QGraphicsEllipseItem> m_previewDot;
};
