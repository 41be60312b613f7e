#include "scheduling/views/view_header_builder.h"

namespace Scheduling {

ViewHeaderBuilder::~ViewHeaderBuilder() = default;

} // namespace Scheduling
