#include "script/lua/script_memory.h"

#include <cstdlib>

void* ScriptMemory::allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* memory = static_cast<ScriptMemory*>(userData);
    // Without a block, oldSize names the kind of object, not a size.
    const std::size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        if (block && block == memory->stateBlock && memory->beforeStateFree)
            memory->beforeStateFree();
        std::free(block);
        memory->used -= held;
        return nullptr;
    }
    if (newSize > held && memory->used - held + newSize > memory->limit)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown)
        memory->used = memory->used - held + newSize;
    return grown;
}
