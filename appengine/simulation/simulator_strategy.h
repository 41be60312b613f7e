// SimulatorStrategy: one kind of simulation as the state machine drives it; each operation
// turns into playback engine commands. Times are engine times in milliseconds.
#pragma once

#include <cstdint>

class SimulatorStrategy
{
public:
    virtual ~SimulatorStrategy();

    // Restoring: the simulation comes back after the scene editor, keep what plays.
    virtual void start(bool restoring) = 0;
    virtual void resume() = 0;
    virtual void pause() = 0;
    // Reset: release what plays as well.
    virtual void stop(bool reset) = 0;
    virtual void refresh() = 0;
    virtual void jump(std::int64_t ms) = 0;
    virtual void setTime(std::int64_t ms) = 0;
    virtual std::int64_t time() = 0;
    // Every 100 ms while playing; nothing by default.
    virtual void tick();
};
