// The handle on the middle of one edge of a space's outline: dragging moves the edge sideways,
// keeping its direction; horizontal and vertical edges snap to the grid.
#pragma once

#include "plan/anti_aliased_graphics_item.h"
#include "plan/tovik_plan_space_edit_handle.h"

#include <QGraphicsRectItem>

class EdgeHandle : public TovikPlanSpaceEditHandle,
                   public AntiAliasedGraphicsItem<QGraphicsRectItem>
{
public:
    enum { Type = QGraphicsItem::UserType + 6 };

    EdgeHandle(int index, TovikPlanSpaceItem* spaceItem);

    int type() const override { return Type; }
    void updatePosition() override;
    QGraphicsItem* graphicsItem() override { return this; }
    bool applyDrag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double zoom) override;
    QString undoText() const override;
};
