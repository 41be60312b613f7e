#include "components/lx_engine/playback/override_playback.h"

OverridePlayback::OverridePlayback(PlaybackEngine& engine, std::int32_t id)
    : PlaybackBase(engine, id)
{
}
