#include "appengine/simulation/simulation_host.h"

SimulationHost::~SimulationHost() = default;
