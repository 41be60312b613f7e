// Plays the timeline (or dynamic scene) open in the scene editor in the engine's timeline
// simulation mode, with its playback position shown on the time cursor.
#pragma once

#include "appengine/simulation/simulator_strategy.h"

class SimulationHost;

class TimelineSimulatorStrategy : public SimulatorStrategy
{
public:
    // The engine's fade code for "the timeline's own fade".
    static constexpr std::int32_t ownFade = 0x7FFFFFFF;

    // Fade 0: start at once; ownFade: with the timeline's fade.
    TimelineSimulatorStrategy(SimulationHost& host, std::uint32_t timeline, std::int32_t fade);

    std::uint32_t timeline() const { return m_timeline; }
    std::int32_t startFade() const { return m_fade; }
    // True once a start released every playback (what the project simulation had playing).
    bool releasedPlaybacks() const { return m_released; }

    void start(bool restoring) override;
    void resume() override;
    void pause() override;
    void stop(bool reset) override;
    void refresh() override;
    void jump(std::int64_t ms) override;
    // Never past the timeline's end time nor before its start.
    void setTime(std::int64_t ms) override;
    std::int64_t time() override;
    void tick() override;

private:
    std::int32_t engineId() const { return static_cast<std::int32_t>(m_timeline); }

    SimulationHost& m_host;
    std::uint32_t m_timeline;
    std::int32_t m_fade;
    bool m_released = false;
};
