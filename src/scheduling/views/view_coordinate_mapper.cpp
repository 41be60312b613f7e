#include "scheduling/views/view_coordinate_mapper.h"

namespace Scheduling {

ViewCoordinateMapper::~ViewCoordinateMapper() = default;

} // namespace Scheduling
