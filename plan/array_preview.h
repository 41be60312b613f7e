// What the array creation tool shows of the array beside its fixtures: the on-canvas resize
// cursor and the array's outline. Owned by the tool; its layout interfaces write it and its
// painter draws it.
#pragma once

#include "widgets/resize_cursor.h"

#include <QPainterPath>

struct ArrayPreview
{
    ResizeCursor resizeCursor;
    QPainterPath outline;
};
