#include "appengine/simulation/simulation_host.h"

SimulationHost::~SimulationHost() = default;

void SimulationHost::followCurrentScene(QObject*, std::function<void(int)>) {}

QAction* SimulationHost::helperAction(int)
{
    return nullptr;
}
