#include "components/lx_engine/playback/param_change_hook.h"

#include <shared_mutex>

namespace {

struct ChangeHookPair
{
    ParamChangeHook::Function function = nullptr;
    void* context = nullptr;
};

// Calls hold the lock shared; installing and clearing hold it exclusively, so they wait for a
// running call and a call never sees half of a pair.
std::shared_mutex& changeHookMutex()
{
    static std::shared_mutex mutex;
    return mutex;
}

ChangeHookPair& changeHookPair()
{
    static ChangeHookPair pair;
    return pair;
}

} // namespace

namespace ParamChangeHook {

// Lets the engine skip the lock while no hook is installed.
std::atomic<bool> installedFlag{false};

void install(Function function, void* context)
{
    std::unique_lock<std::shared_mutex> lock(changeHookMutex());
    changeHookPair() = ChangeHookPair{function, function != nullptr ? context : nullptr};
    installedFlag.store(function != nullptr);
}

void clear()
{
    install(nullptr, nullptr);
}

void barrier()
{
    std::unique_lock<std::shared_mutex> lock(changeHookMutex());
}

bool notify(std::int32_t fixtureElementId, std::uint32_t functionId, std::atomic<bool>& notified)
{
    if (!installedFlag.load() || notified.load())
        return false;
    std::shared_lock<std::shared_mutex> lock(changeHookMutex());
    const ChangeHookPair pair = changeHookPair();
    if (pair.function == nullptr)
        return false;
    notified.store(true);
    pair.function(fixtureElementId, functionId, pair.context);
    return true;
}

} // namespace ParamChangeHook
