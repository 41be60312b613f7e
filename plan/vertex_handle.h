// The handle on one corner of a space's outline: dragging moves the corner, dropping it within a
// handle's width of a neighbouring corner removes it (while at least three corners remain).
#pragma once

#include "plan/anti_aliased_graphics_item.h"
#include "plan/tovik_plan_space_edit_handle.h"

#include <QGraphicsEllipseItem>

class VertexHandle : public TovikPlanSpaceEditHandle,
                     public AntiAliasedGraphicsItem<QGraphicsEllipseItem>
{
public:
    enum { Type = QGraphicsItem::UserType + 6 };

    VertexHandle(int index, TovikPlanSpaceItem* spaceItem);

    int type() const override { return Type; }
    void updatePosition() override;
    QGraphicsItem* graphicsItem() override { return this; }
    bool applyDrag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double zoom) override;
    QString undoText() const override;

    bool removes() const { return m_removes; }

private:
    bool m_removes = false;
};
