// The engine member that starts the trigger manager at runtime start (activation step 6) and
// stops it at runtime stop (deactivation step 31), keeps its indexes in step with committed
// trigger edits, and hands the manager to the playback engine.
#pragma once

#include <memory>

class EngineService;

// The member itself (the factory's product).
std::unique_ptr<EngineService> makeTriggerRuntimeService();

// Sets the member's factory into EngineServiceFactories::TriggerRuntime.
void registerTriggerRuntimeService();
