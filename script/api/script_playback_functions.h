// The whole-show script functions: pause, resume and release all (or one playback group's)
// timelines and scenes, clear the overrides, block and unblock output kinds, the master volume,
// text slots, values pushed to the web interface, the input state texts, and the controller
// inputs and outputs, which answer fixed values here since no controller hardware is attached.
#pragma once

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

// Registers the functions into `target` and the namespace "output" inside it; the release
// functions are named stop_* in API version 0.
void registerPlaybackFunctions(const LuaBind::Namespace& target, int version);

} // namespace ScriptApi
