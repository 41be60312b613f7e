// StaticScenePlayback: plays the look of one static scene; its look is added by the first
// update after a start. The engine keeps one per static scene in its static-scene table and
// drives it through `start` and the virtual slots; their scene versions come with the
// programming load.
#pragma once

#include "components/lx_engine/playback/playback_base.h"

class StaticScenePlayback : public PlaybackBase
{
public:
    StaticScenePlayback(PlaybackEngine& engine, std::int32_t sceneId);

    // Starts the scene at engine time `time`; restart releases what an earlier start left.
    virtual void start(std::int64_t time, bool restart, std::int32_t fade) = 0;

    // The scene's release group; -1 for none.
    std::int32_t group = -1;
    bool applied = false;
    std::int32_t pendingFade = ownFade;
};
