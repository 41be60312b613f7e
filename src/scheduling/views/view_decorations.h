// What a view paints in its body besides the items: grid lines at logical positions, labels
// anchored at cells and cell areas. Filled by the view before painting, painted by its renderer.
#pragma once

#include "scheduling/views/cell_area.h"
#include "scheduling/views/view_label.h"

#include <vector>

namespace Scheduling {

struct ViewDecorations
{
    std::vector<int> horizontalLines;
    std::vector<int> minorHorizontalLines;
    std::vector<int> verticalLines;
    std::vector<int> minorVerticalLines;
    std::vector<ViewLabel> labels;
    std::vector<CellArea> areas;
};

} // namespace Scheduling
