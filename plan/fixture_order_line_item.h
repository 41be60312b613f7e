// A line of the fixture order overlay: style 0 the path between consecutive steps, 1 the path
// across a gap in the numbering (dotted), 2 a spoke from a step to one of its instances. Widths
// are in screen pixels.
#pragma once

#include "plan/anti_aliased_graphics_item.h"

#include <QGraphicsLineItem>

class FixtureOrderLineItem : public AntiAliasedGraphicsItem<QGraphicsLineItem>
{
public:
    FixtureOrderLineItem();
    void setStyle(int style);
};
