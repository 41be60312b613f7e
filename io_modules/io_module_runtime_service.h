// The engine member that runs the IO-module runtime while a project is active (slot 130): it
// starts the runtime at runtime start (activation step 6) and shuts it down at runtime stop
// (deactivation step 31), answers the engine's per-tick refresh, records committed changes of
// the project's IO modules and instances and applies them after each edit, and meanwhile lets
// the trigger manager reach the runtime.
#pragma once

#include <memory>

class EngineService;

// The member itself (the factory's product).
std::unique_ptr<EngineService> makeIoModuleRuntimeService();

// Sets the member's factory into EngineServiceFactories::IoModuleRuntime.
void registerIoModuleRuntimeService();
