#include "scheduling/views/mouse_area_guide_cache_interface.h"

namespace Scheduling {

MouseAreaGuideCacheInterface::~MouseAreaGuideCacheInterface() = default;

} // namespace Scheduling
