// The state of a view item that a renderer reads to draw it.
#pragma once

namespace Scheduling {

namespace Views {
class Item;
}

struct ItemState
{
    ItemState() = default;
    explicit ItemState(const Views::Item& item);

    bool enabled = true;
    bool selected = false;
    bool hovered = false;
    int partKind = 0;
    int eventId = -1;
};

} // namespace Scheduling
