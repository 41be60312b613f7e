#include "script/lua/script_interrupt.h"

#include "lgc.h"
#include "lobject.h"
#include "lstate.h"
#include "ltable.h"

#include <lua.hpp>

// The watchdog writes a running state's hook fields from its own thread, as Lua allows a signal
// handler to (the fields are volatile or of the signal-atomic type; the interpreter reads them
// at each instruction). Those writes are that design, not a fault: ThreadSanitizer is told not
// to record them, so the reads of the running thread are not reported against them.
#if defined(__SANITIZE_THREAD__)
#define ZELKOR_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZELKOR_TSAN 1
#endif
#endif

#ifdef ZELKOR_TSAN
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
namespace {
struct AsynchronousWrites
{
    AsynchronousWrites() { AnnotateIgnoreWritesBegin(__FILE__, __LINE__); }
    ~AsynchronousWrites() { AnnotateIgnoreWritesEnd(__FILE__, __LINE__); }
};
} // namespace
#else
namespace {
struct AsynchronousWrites
{
};
} // namespace
#endif

void ScriptInterrupt::installCountHook(lua_State* L, lua_Hook hook)
{
    // lua_sethook would also read the running call's record (for line hooks, which these are
    // not): from another thread that record may be changing or freed. The mask goes last, so
    // the interpreter never sees it without the hook and counts it needs.
    const AsynchronousWrites asynchronous;
    L->hook = hook;
    __atomic_store_n(&L->basehookcount, 1, __ATOMIC_RELAXED);
    __atomic_store_n(&L->hookcount, 1, __ATOMIC_RELAXED);
    __atomic_store_n(&L->hookmask, static_cast<l_signalT>(LUA_MASKCOUNT), __ATOMIC_RELEASE);
}

void ScriptInterrupt::reenableHooks(lua_State* L)
{
    const AsynchronousWrites asynchronous;
    __atomic_store_n(&L->allowhook, static_cast<lu_byte>(1), __ATOMIC_RELAXED);
}

void ScriptInterrupt::dropPendingTableFinalizers(lua_State* L)
{
    for (GCObject* object = G(L)->tobefnz; object; object = object->next)
        if (object->tt == LUA_TTABLE)
            gco2t(object)->metatable = nullptr;
}

void* ScriptInterrupt::stateBlock(lua_State* L)
{
    return reinterpret_cast<char*>(G(L)->mainthread) - LUA_EXTRASPACE;
}

void ScriptInterrupt::shrinkEmptyTable(lua_State* L, int index)
{
    lua_pushvalue(L, index);
    Table* table = hvalue(L->top - 1);
    lua_pop(L, 1);
    luaH_resize(L, table, 0, 0);
}
