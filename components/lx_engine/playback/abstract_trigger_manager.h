// The engine's view of the trigger manager: the events that playbacks and commands queue for the
// triggers, the per-tick processing, DALI commands of timelines, and the timecode and audio
// buses that timelines can run on. The triggers subsystem implements it.
#pragma once

#include <cstdint>
#include <functional>

class DaliMacro;

class AbstractTriggerManager
{
public:
    // A timecode bus position and the bus's frame rate.
    struct TimecodePosition
    {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        int frames = 0;
        int frameRate = 0;
    };

    virtual ~AbstractTriggerManager() = default;

    // Processes the queued trigger events; once per tick, with false.
    virtual void processEvents(bool startupTimeTriggers) = 0;
    // Queues the start-up event (event code 0) stamped with the engine's current time.
    virtual void notifyStartup() = 0;
    virtual void notifyTimelineStarted(int timeline, int lateness, std::uint8_t loop) = 0;
    virtual void notifyTimelineReleased(int timeline, int lateness, std::uint8_t loop) = 0;
    virtual void notifyTimelineFlag(int timeline, std::int16_t flag, std::int64_t time) = 0;
    // Processed at once on the calling thread.
    virtual void notifyTimelineEnded(int timeline, int lateness) = 0;
    // notifyTimelineEnded, with settle called first where a trigger may act on the end at once
    // (decided under the same hold of the triggers as the acting), so that the triggers find the
    // engine's state complete. Here settle is always called.
    virtual void notifyTimelineEndedAfter(int timeline, int lateness,
                                          const std::function<void()>& settle)
    {
        settle();
        notifyTimelineEnded(timeline, lateness);
    }
    virtual void notifySceneStarted(int scene, int lateness) = 0;
    virtual void notifySceneReleased(int scene, int lateness) = 0;
    // Called when a timeline is paused or resumed.
    virtual void onTimelinePausedChanged(int timeline) = 0;
    // A DALI command of a timeline, posted to live output when live output lets it through.
    virtual void forwardDaliOutput(const DaliMacro& command) = 0;

    // Timecode bus 0-11.
    virtual TimecodePosition timecodePosition(int bus) const = 0;
    // The bus's state byte (1 and 2 keep a released timecode timeline locked).
    virtual std::uint8_t timecodeState(int bus) const = 0;
    // The 8-bit level of an audio bus band; channel 0, 1, or 2 for the mean of both.
    virtual std::uint8_t audioLevel(int bus, int band, int channel, bool peak) const = 0;
};
