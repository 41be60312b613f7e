// The engine member that starts the script engine at runtime start (activation step 6) and stops
// it at runtime stop (deactivation step 31), and keeps the compiled scripts in step with
// committed edits of trigger scripts, conditions and actions while a project is active.
#pragma once

#include <memory>

class EngineService;

// The member itself (the factory's product).
std::unique_ptr<EngineService> makeScriptRuntimeService();

// Sets the member's factory into EngineServiceFactories::ScriptRuntime.
void registerScriptRuntimeService();
