// A dot of the fixture order overlay: style 0 marks an order step, style 1 a fixture instance
// taking part. Its size is in screen pixels at every zoom.
#pragma once

#include "plan/anti_aliased_graphics_item.h"

#include <QGraphicsEllipseItem>

class FixtureOrderNodeItem : public AntiAliasedGraphicsItem<QGraphicsEllipseItem>
{
public:
    FixtureOrderNodeItem();
    void setStyle(int style);
};
