// GroupFaderChangeEvent: posted by the engine to the application object after a tick in which
// group faders (kind 1) or space intensity masters (kind 3) changed their current levels.
#pragma once

#include <QEvent>

#include <boost/dynamic_bitset.hpp>

#include <array>
#include <cstdint>

namespace PlaybackAPI {

class GroupFaderChangeEvent : public QEvent
{
public:
    using Bits = boost::dynamic_bitset<std::uint64_t>;
    static constexpr int spaceCount = 30;

    GroupFaderChangeEvent(std::uint8_t kind, Bits changed);

    static QEvent::Type eventType();

    // Kind 1: bit n = group id n changed (one bit per Group slot); kind 3: bit n = space n.
    Bits changed;
    std::uint8_t kind = 0;
    // Kind 3 only: each changed space's master level, 0-65535; unchanged spaces 0.
    std::array<std::uint16_t, spaceCount> levels{};
};

} // namespace PlaybackAPI
