// The canvas item of one space: its outline filled translucently in the space's colour, leaving
// out the areas of its sub-spaces, and outlined. Space items nest like the spaces, so a space's
// position is relative to its parent and moving a parent moves its sub-spaces. The root space
// (id 0) draws only while selected or active.
#pragma once

#include "plan/abstract_plan_item_callback.h"

#include "archive/object_base.h"

#include <QColor>
#include <QGraphicsPolygonItem>

#include <memory>
#include <vector>

class GeometryCache;
class Space;
class TovikAppEngine;
class TovikPlanSpaceEditHandle;
class VertexHandle;

class TovikPlanSpaceItem : public QGraphicsPolygonItem
{
public:
    TovikPlanSpaceItem(AbstractPlanItemCallback<TovikPlanSpaceItem>& callback,
                       TovikAppEngine& engine, QGraphicsItem* parent = nullptr);
    ~TovikPlanSpaceItem() override;

    enum { Type = QGraphicsItem::UserType + 1 };
    int type() const override { return Type; }

    void updateFromSpace(const Space& space);
    void updateFromSpaceChange(const Space& before, const Space& after);
    void setSpaceColour(QRgb colour);
    void updatePosition();
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    Archive::ObjectId objectId() const { return m_spaceId; }
    QColor colour() const { return m_colour; }
    QColor contrastColour() const { return m_contrastColour; }
    // The area the fill covers: the outline less the sub-spaces' outlines.
    QPolygonF fillPolygon() const;
    // Positions equal up to rounding: relative for non-zero coordinates, absolute near zero.
    static bool samePoint(const QPointF& a, const QPointF& b);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Edit handles: element 2i is the handle of edge i, 2i + 1 that of corner i; none for the
    // root space. They show while space editing is on and the space is selected.
    bool isEditable() const;
    void updateHandleVisibility();
    void updateHandlePositions();
    const std::vector<std::unique_ptr<TovikPlanSpaceEditHandle>>& handles() const
    {
        return m_handles;
    }
    // Whether a corner may be added on an edge near the point (item coordinates): the point
    // moves onto the edge and edge is the index of the corner to insert.
    bool findEdgeForNewVertex(QPointF& point, int& edge, double zoom) const;
    // Starts the drag of a just inserted corner.
    VertexHandle* beginNewVertexDrag(int corner, const QPointF& scenePoint,
                                     GeometryCache& geometry);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void rebuildOutline(const Space& space);

    AbstractPlanItemCallback<TovikPlanSpaceItem>& m_callback;
    TovikAppEngine& m_engine;
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
    QColor m_colour;
    QColor m_contrastColour;
    bool m_highlighted = false;
    int m_penWidth = 2;
    double m_fillAlpha = 0.25;
    std::vector<std::unique_ptr<TovikPlanSpaceEditHandle>> m_handles;
};
