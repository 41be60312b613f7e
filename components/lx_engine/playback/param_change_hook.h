// ParamChangeHook: the one process-wide function (with its context) through which the play
// parameters tell the plan view that a channel's shown value changed. The plan's feedback
// installs it through PlaybackEngine::setChangeHook while its live view runs and clears it when
// it stops; the engine thread calls it.
//
// Function and context are published together, and clearing returns only once no call is
// running, so a caller never sees one half of an old pair and a cleared hook is never called
// after clear returns.
#pragma once

#include <atomic>
#include <cstdint>

namespace ParamChangeHook {

// (fixture element object id or -1, function id, context).
using Function = void (*)(std::int32_t fixtureElementId, std::uint32_t functionId, void* context);

// Installs the pair; a null function clears the hook.
void install(Function function, void* context);
void clear();
// Set while a hook is installed. Every channel asks it on every change of its value: the test
// is inline.
extern std::atomic<bool> installedFlag;
inline bool isInstalled()
{
    return installedFlag.load();
}
// Waits until no call of the hook is running: objects that a call might still use can be freed
// once they are out of the hook's reach and this returns.
void barrier();

// When a hook is installed and `notified` is false: sets `notified`, calls the hook and returns
// true. Otherwise returns false and calls nothing.
bool notify(std::int32_t fixtureElementId, std::uint32_t functionId, std::atomic<bool>& notified);

} // namespace ParamChangeHook
