#include "components/lx_engine/playback/timeline_playback.h"

#include "components/lx_engine/playback/abstract_trigger_manager.h"
#include "components/lx_engine/playback/playback_engine.h"

TimelinePlayback::TimelinePlayback(PlaybackEngine& engine, std::int32_t cuelistId)
    : PlaybackBase(engine, cuelistId)
{
}

void TimelinePlayback::setPaused(bool value)
{
    paused = value;
    if (AbstractTriggerManager* triggers = engine().triggerManager())
        triggers->onTimelinePausedChanged(id);
}

void TimelinePlayback::setPosition(std::int32_t q)
{
    if (paused) {
        heldTime += engineTimeForPosition(q) - engineTimeForPosition(cuePosition);
    } else {
        const bool onEngineAxis = engine().sharedTimeBase() && !engine().isFrozen();
        const auto e = [this, onEngineAxis](std::int32_t p) {
            return onEngineAxis ? timeAtPosition(p) : engineTimeForPosition(p);
        };
        timeOffset += e(cuePosition) - e(q);
    }
    updateTime();
}

std::int32_t TimelinePlayback::limitJump(std::int32_t delta) const
{
    if (delta < 0 && delta < -cuePosition)
        return -cuePosition;
    return delta;
}
