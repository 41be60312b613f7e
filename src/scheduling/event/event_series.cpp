#include "scheduling/event/event_series.h"

namespace Scheduling {

EventSeries::~EventSeries() = default;

} // namespace Scheduling
