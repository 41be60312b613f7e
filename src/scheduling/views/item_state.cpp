#include "scheduling/views/item_state.h"

#include "scheduling/views/view_item_cache.h"

namespace Scheduling {

ItemState::ItemState(const Views::Item& item)
    : enabled(item.enabled), selected(item.selected), hovered(item.hovered),
      partKind(item.partKind), eventId(item.eventId)
{
}

} // namespace Scheduling
