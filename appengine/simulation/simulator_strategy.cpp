#include "appengine/simulation/simulator_strategy.h"

SimulatorStrategy::~SimulatorStrategy() = default;

void SimulatorStrategy::tick() {}
