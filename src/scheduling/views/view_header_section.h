// One section of a header strip: where it starts along the strip (a minute of the day or a
// column index; it ends where the next starts), its labels, and whether it starts a minor step.
#pragma once

#include "scheduling/views/view_label.h"

#include <vector>

namespace Scheduling {

struct ViewHeaderSection
{
    int position = 0;
    std::vector<ViewLabel> labels;
    bool minor = false;
};

} // namespace Scheduling
