// ActiveTagsChangeEvent: posted by the tag engine to the application object after a loop
// iteration in which the active tags changed (re-activating an active tag counts as a change).
#pragma once

#include <QEvent>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

namespace PlaybackAPI {

class ActiveTagsChangeEvent : public QEvent
{
public:
    using Tags = boost::dynamic_bitset<std::uint64_t>;

    ActiveTagsChangeEvent(Tags active, Tags activated);

    static QEvent::Type eventType();

    // Bit n = tag id n (800 bits): the tags active now, and those of them that were not active
    // before the first change since the previous event.
    Tags active;
    Tags activated;
};

} // namespace PlaybackAPI
