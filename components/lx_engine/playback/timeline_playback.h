// TimelinePlayback: plays a cue list, its cues in time order, with start fades, loops, holds at
// the end, jumps, rate changes and pauses. The engine keeps one per cue list in its timeline
// table and drives it through the operations below; the cue walk behind `start` and the
// playback's own versions of the virtual slots come with the programming load.
#pragma once

#include "components/lx_engine/playback/playback_base.h"

class TimelinePlayback : public PlaybackBase
{
public:
    TimelinePlayback(PlaybackEngine& engine, std::int32_t cuelistId);

    // Starts the cue list from its beginning at engine time `time` with a start fade.
    virtual void start(std::int64_t time, std::int32_t fade) = 0;

    // Sets or clears the paused flag and tells the trigger manager.
    void setPaused(bool paused);
    // Moves to a position on the cue list's axis, keeping the playback's clock consistent.
    void setPosition(std::int32_t position);
    // A backward jump limited to the cue list's start; forward jumps pass unchanged.
    std::int32_t limitJump(std::int32_t delta) const;

    std::int32_t length = 0;
    std::int32_t timelineEnd = 0;
    // The timeline's playback group; -1 without a timeline object.
    std::int32_t group = -1;
    std::int32_t cueIndex = -1;
    bool paused = false;
    bool cueRunning = false;
    bool sourceDetached = false;
    std::int32_t cueOffset = 0;
    std::int32_t cuePosition = 0;
    std::int32_t pendingFade = ownFade;
};
