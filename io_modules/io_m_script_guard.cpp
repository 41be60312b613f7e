#include "io_modules/io_m_script_guard.h"

#include <cstdlib>
#include <new>

namespace {
// Its address keys the guard record in each state's registry.
const char guardRecordKey = 0;
} // namespace

struct IoMScriptGuard::Record
{
    int depth = 0;
    std::chrono::steady_clock::time_point deadline;
};

IoMScriptGuard::Record* IoMScriptGuard::record(lua_State* L, bool create)
{
    Record* found = nullptr;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &guardRecordKey) == LUA_TUSERDATA)
        found = static_cast<Record*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!found && create) {
        // Plain data: the userdata needs no finaliser.
        found = new (lua_newuserdata(L, sizeof(Record))) Record();
        lua_rawsetp(L, LUA_REGISTRYINDEX, &guardRecordKey);
    }
    return found;
}

IoMScriptGuard::IoMScriptGuard(lua_State* L, int limitMs) : m_L(L), m_record(record(L, true))
{
    if (m_record->depth++ == 0) {
        m_record->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        lua_sethook(L, &IoMScriptGuard::countHook, LUA_MASKCOUNT, hookInstructionCount);
    }
}

IoMScriptGuard::~IoMScriptGuard()
{
    if (--m_record->depth == 0)
        lua_sethook(m_L, nullptr, 0, 0);
}

const char* IoMScriptGuard::timeLimitText()
{
    return "IO module script exceeded its time limit";
}

void IoMScriptGuard::countHook(lua_State* L, lua_Debug*)
{
    // Coroutines made under a guard carry the hook on after it ends; they run free then.
    const Record* active = record(L, false);
    if (!active || active->depth == 0)
        return;
    if (std::chrono::steady_clock::now() >= active->deadline)
        luaL_error(L, "%s", timeLimitText());
}

void* IoMScriptGuard::allocator(void* userData, void* block, std::size_t oldSize,
                                std::size_t newSize)
{
    auto* memory = static_cast<Memory*>(userData);
    // Without a block, oldSize names the kind of object, not a size.
    const std::size_t held = block ? oldSize : 0;
    if (newSize == 0) {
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
