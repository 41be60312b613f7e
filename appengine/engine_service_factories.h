// The process-wide table of factories for the engine members that later parts of the
// application provide, by member number (the engine's construction table: 2 the application
// theme, 98 the main window, ...), plus three runtime slots. The engine asks it once per member
// while it is built; an empty slot leaves the member out (its steps still count). Each later
// part registers its factory before the engine is created; tests register recorders.
#pragma once

#include <functional>
#include <memory>

class EngineService;
class TovikAppEngine;

namespace EngineServiceFactories {

using Factory = std::function<std::unique_ptr<EngineService>(TovikAppEngine& engine)>;

// Runtime slots, started at activation in this order and stopped at deactivation.
constexpr int TriggerRuntime = 128;
constexpr int ScriptRuntime = 129;
constexpr int IoModuleRuntime = 130;

// Whether the number names a member held as a service (or a runtime slot).
bool isServiceMember(int member);
// Replaces the factory of a service member; an empty factory clears the slot. Refuses (throws
// std::invalid_argument) a number that names no service member.
void set(int member, Factory factory);
Factory get(int member);
void clearAll();

} // namespace EngineServiceFactories
