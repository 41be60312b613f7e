// A rectangle of logical cells that a view asks its renderer to paint (today, hovered days, days
// of a neighbouring month). The kind picks the painting operation; the layer puts it under (0) or
// over (1) the grid lines.
#pragma once

#include <QPoint>

namespace Scheduling {

struct CellArea
{
    QPoint from;
    // Inclusive.
    QPoint to;
    // 0 to 6, or 100 and above for a subclass's own kinds.
    int kind = 0;
    // 0 under the grid lines, 1 over them; other layers are not painted.
    int layer = 0;
};

} // namespace Scheduling
