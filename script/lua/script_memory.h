// The memory cap of a script Lua state: the allocator counts what the state holds and refuses
// to grow it past the limit, so Lua raises its own memory error in the call that asked. The
// controller script engine and every IO-module state allocate through it.
#pragma once

#include <cstddef>
#include <functional>

struct ScriptMemory
{
    std::size_t used = 0;
    std::size_t limit = 0;
    // Called once, just before the block `stateBlock` is freed: the state itself, last of all
    // that lua_close frees, once no code of the state can run any more.
    void* stateBlock = nullptr;
    std::function<void()> beforeStateFree;

    // A lua_Alloc; its user data is the ScriptMemory of the state.
    static void* allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize);
};
