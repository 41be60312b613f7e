#include "components/lx_engine/playback/playback_command.h"

void PlaybackCommand::setHalves(std::int32_t first, std::int32_t second)
{
    time = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(second)) << 32) |
        static_cast<std::uint32_t>(first));
}
