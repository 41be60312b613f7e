// Shows the static scene open in the scene editor: the engine runs while it is shown and its
// look plays in the override playback on refresh; the engine shows the editor's last change
// before it halts.
#pragma once

#include "appengine/simulation/simulator_strategy.h"

class SimulationHost;

class StaticSimulatorStrategy : public SimulatorStrategy
{
public:
    explicit StaticSimulatorStrategy(SimulationHost& host);

    void start(bool restoring) override;
    void resume() override;
    void pause() override;
    void stop(bool reset) override;
    void refresh() override;
    void jump(std::int64_t ms) override;
    void setTime(std::int64_t ms) override;
    std::int64_t time() override;

private:
    SimulationHost& m_host;
};
