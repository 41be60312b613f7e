// The whole-show script functions: pause, resume and release all (or one playback group's)
// timelines and scenes, clear the overrides, block and unblock output kinds, the master volume,
// text slots, values pushed to the web interface, the input state texts, and the controller
// inputs and outputs, which answer fixed values here since no controller hardware is attached.
#pragma once

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

// Registers the functions of that API version into `target` and the namespace "output" inside
// it; version 0 also has the release functions under the names stop_*.
void registerPlaybackFunctions(const LuaBind::Namespace& target, int version);

} // namespace ScriptApi
