// OverridePlayback: the space engine's override playback. It behaves as PlaybackBase in every
// respect; only its class tells it apart from the other playbacks.
#pragma once

#include "components/lx_engine/playback/playback_base.h"

class OverridePlayback : public PlaybackBase
{
public:
    // The space engine's override playback has id -1.
    explicit OverridePlayback(PlaybackEngine& engine, std::int32_t id = -1);
};
