// How the selection handler, the masks, the painters and the editors find the canvas items of
// project objects: by kind and id, by id set, under a point, within a rectangle (fixtures) or in
// spaces.
#pragma once

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <functional>
#include <vector>

class AbstractTovikPlanItem;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class TovikPlanFixtureItem;
class TovikPlanSceneItem;
class TovikPlanSpaceItem;
class TovikPlanStationItem;

// The QGraphicsItem::data key under which painters and editors mark their preview items (true);
// item picking passes over them.
constexpr int planPreviewItemKey = 0x50726576;

// Kind bits of the canvas items.
namespace PlanItemKind {
constexpr unsigned Space = 1;
constexpr unsigned Fixture = 2;
constexpr unsigned Scene = 4;
constexpr unsigned Station = 8;
constexpr unsigned EditHandle = 16;
constexpr unsigned All = 31;
} // namespace PlanItemKind

class TovikPlanItemProvider
{
public:
    virtual TovikPlanFixtureItem* fixtureItem(Archive::ObjectId id) const = 0;
    virtual std::vector<TovikPlanFixtureItem*> fixtureItems(const bitvector& ids) const = 0;
    virtual TovikPlanSceneItem* sceneItem(Archive::ObjectId id) const = 0;
    virtual std::vector<TovikPlanSceneItem*> sceneItems(const bitvector& ids) const = 0;
    virtual TovikPlanSpaceItem* spaceItem(Archive::ObjectId id) const = 0;
    virtual std::vector<TovikPlanSpaceItem*> spaceItems(const bitvector& ids) const = 0;
    virtual TovikPlanStationItem* stationItem(Archive::ObjectId id) const = 0;
    virtual std::vector<TovikPlanStationItem*> stationItems(const bitvector& ids) const = 0;
    virtual QGraphicsItem* itemAt(const QPointF& point, unsigned kinds) const = 0;
    virtual QGraphicsItem* itemAt(QGraphicsSceneMouseEvent* event, unsigned kinds) const = 0;
    virtual std::vector<AbstractTovikPlanItem*> itemsInSpaces(const bitvector& spaces) const = 0;
    // The fixture items whose renderers draw the selection of any of the elements.
    virtual std::vector<TovikPlanFixtureItem*>
    fixtureItemsDrawingElements(const bitvector& elements) const = 0;
    // Visits the shown fixture items whose scene bounding rectangles meet the rectangle.
    virtual void
    forEachFixtureItemInRect(const QPointF& corner, const QPointF& otherCorner,
                             const std::function<void(TovikPlanFixtureItem*)>& visit) const = 0;
    virtual Archive::ObjectId spaceAt(const QPointF& point) const = 0;

protected:
    ~TovikPlanItemProvider() = default;
};
