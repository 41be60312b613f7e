// Which tag-set rule generated a schedule event: the kind (TagSet::Type 1, 2, 3, 4 or 6) of the
// tag set whose own settings maintain the event, or 255 for an event the user made. The
// calendar's model and the schedule helpers ask it; committed data only.
#pragma once

#include <cstdint>

namespace Scheduling {
class Event;
}

constexpr std::uint8_t userEventKind = 255;

std::uint8_t generatorKindOf(const Scheduling::Event& event);
// The event is maintained by its tag set's rule.
bool isRuleEvent(const Scheduling::Event& event);
