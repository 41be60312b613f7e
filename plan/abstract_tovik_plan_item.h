// What the canvas scene and the selection handler ask of every item that shows a project object
// in a space (fixture instances, scenes, stations): its position, its space and the space's
// colour.
#pragma once

#include "archive/object_base.h"

#include <QRgb>

class QGraphicsItem;

class AbstractTovikPlanItem
{
public:
    virtual ~AbstractTovikPlanItem() = default;

    // Re-reads the object's position (and rotation where the kind has one) and moves there.
    virtual void updatePosition() = 0;
    // The colour of the space the object lies in; 0 means no colour.
    virtual void setSpaceColour(QRgb colour) = 0;
    virtual QGraphicsItem* graphicsItem() = 0;
    virtual Archive::ObjectId spaceId() const = 0;
};
