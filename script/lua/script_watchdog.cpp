#include "script/lua/script_watchdog.h"

#include "script/lua/script_interrupt.h"
#include "zelkor_core/clocks.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {
constexpr std::int64_t sleepingWithoutTime = std::numeric_limits<std::int64_t>::max();
// With no run watched, the thread sleeps this long before it waits without a time: runs that
// start meanwhile do not have to wake it (a wake-up costs more than a short run).
constexpr std::int64_t lingerMicroseconds = 1000 * 1000;
// How often a run past its deadline is poked again.
constexpr std::int64_t pokeMicroseconds = 1000;
// The hook of a state being closed past its deadline: what is still to be finalized of the
// script's own tables is dropped, and the running finalizer ends.
void closeLimitHook(lua_State* L, lua_Debug*)
{
    ScriptInterrupt::dropPendingTableFinalizers(L);
    luaL_error(L, "finalizer cut off at the time limit");
}

} // namespace

ScriptWatchdog::ScriptWatchdog(std::function<bool()> fireEarly)
    : m_fireEarly(std::move(fireEarly)), m_clock(&microsecondsCounter),
      m_sleepingUntil(sleepingWithoutTime)
{
    m_thread = std::thread([this] { run(); });
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ScriptWatchdog::setClock(Clock clock)
{
    m_clock.store(clock ? clock : &microsecondsCounter);
    wake();
}

bool ScriptWatchdog::start(lua_State* L, std::int64_t deadline, lua_Hook hook)
{
    // Slots are claimed from the front, so only those up to the high-water mark are looked at.
    const int used = m_slotsUsed.load(std::memory_order_relaxed);
    Slot* claimed = nullptr;
    for (int i = 0; i < used; ++i) {
        lua_State* held = m_slots[i].state.load(std::memory_order_relaxed);
        if (held == L) {
            ++m_slots[i].depth;
            return false;
        }
        if (!held && !claimed)
            claimed = &m_slots[i];
    }
    if (!claimed)
        claimed = m_slots.data() + used;
    // Another thread may take the free slot first; then the next free one.
    for (; claimed != m_slots.data() + m_slots.size(); ++claimed) {
        lua_State* expected = nullptr;
        if (claimed->state.compare_exchange_strong(expected, L, std::memory_order_relaxed))
            break;
    }
    if (claimed != m_slots.data() + m_slots.size()) {
        const int index = static_cast<int>(claimed - m_slots.data()) + 1;
        int seen = m_slotsUsed.load(std::memory_order_relaxed);
        while (seen < index && !m_slotsUsed.compare_exchange_weak(seen, index)) {
        }
    } else {
        claimed = nullptr;
    }
    LuaMatchCut& cut = luaMatchCut();
    if (!claimed) {
        lua_sethook(L, hook, LUA_MASKCOUNT, 1);
        luaSetMatchCut(cut, true);
        return true;
    }
    luaSetMatchCut(cut, false);
    claimed->depth = 1;
    // Published to the thread by the store of armed, which it reads first.
    claimed->cut.store(&cut, std::memory_order_relaxed);
    claimed->fired.store(false, std::memory_order_relaxed);
    claimed->deadline.store(deadline, std::memory_order_relaxed);
    claimed->hook.store(hook, std::memory_order_relaxed);
    claimed->armed.store(true);
    m_started.store(true, std::memory_order_relaxed);
    // The thread stores the time it sleeps until before it looks at the slots once more, and
    // the slot is armed before that time is read here: either it sees this slot or this call
    // sees that it must wake it.
    if (deadline < m_sleepingUntil.load() || (m_fireEarly && m_fireEarly()))
        wake();
    return true;
}

bool ScriptWatchdog::stop(lua_State* L)
{
    for (Slot& slot : m_slots) {
        if (slot.state.load(std::memory_order_relaxed) != L)
            continue;
        if (--slot.depth > 0)
            return false;
        // Disarmed before busy is read, and the thread sets busy before it reads armed: once
        // busy reads false, the thread installs nothing more on L.
        slot.armed.store(false);
        while (slot.busy.load())
            std::this_thread::yield();
        lua_sethook(L, nullptr, 0, 0);
        // The thread writes the slot no more.
        const bool fired = slot.fired.load(std::memory_order_relaxed);
        if (fired)
            slot.fired.store(false, std::memory_order_relaxed);
        luaSetMatchCut(luaMatchCut(), false);
        slot.cut.store(nullptr, std::memory_order_relaxed);
        slot.state.store(nullptr, std::memory_order_release);
        return fired;
    }
    lua_sethook(L, nullptr, 0, 0);
    luaSetMatchCut(luaMatchCut(), false);
    return true;
}

bool ScriptWatchdog::hasFired(lua_State* L) const
{
    for (const Slot& slot : m_slots)
        if (slot.state.load(std::memory_order_relaxed) == L)
            return slot.fired.load();
    return lua_gethook(L) != nullptr;
}

bool ScriptWatchdog::isWatching(lua_State* L) const
{
    for (const Slot& slot : m_slots)
        if (slot.state.load(std::memory_order_relaxed) == L)
            return slot.armed.load();
    return false;
}

void ScriptWatchdog::poke(Slot& slot)
{
    ScriptInterrupt::reenableHooks(slot.state.load());
    if (LuaMatchCut* cut = slot.cut.load())
        luaSetMatchCut(*cut, true);
}

void ScriptWatchdog::wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_wake.notify_all();
}

std::int64_t ScriptWatchdog::fireDue(bool early, std::int64_t now)
{
    std::int64_t next = sleepingWithoutTime;
    for (Slot& slot : m_slots) {
        if (!slot.armed.load())
            continue;
        slot.busy.store(true);
        if (slot.armed.load()) {
            const std::int64_t deadline = slot.deadline.load(std::memory_order_relaxed);
            if (slot.fired.load()) {
                poke(slot);
                next = std::min(next, now + pokeMicroseconds);
            } else if (early || now >= deadline) {
                ScriptInterrupt::installCountHook(slot.state.load(),
                                                  slot.hook.load(std::memory_order_relaxed));
                slot.fired.store(true);
                poke(slot);
                next = std::min(next, now + pokeMicroseconds);
            } else if (deadline < next) {
                next = deadline;
            }
        }
        slot.busy.store(false);
    }
    return next;
}

bool ScriptWatchdog::armedBefore(std::int64_t time) const
{
    for (const Slot& slot : m_slots)
        if (slot.armed.load() && !slot.fired.load() &&
            slot.deadline.load(std::memory_order_relaxed) < time)
            return true;
    return false;
}

void ScriptWatchdog::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        const bool early = m_fireEarly && m_fireEarly();
        const std::int64_t now = this->now();
        std::int64_t next = fireDue(early, now);
        if (next == sleepingWithoutTime && m_started.exchange(false))
            next = now + lingerMicroseconds;
        m_sleepingUntil.store(next);
        if (armedBefore(next) || (!early && m_fireEarly && m_fireEarly()))
            continue;
        if (next == sleepingWithoutTime)
            m_wake.wait(lock);
        else
            m_wake.wait_for(lock, std::chrono::microseconds(next - now));
    }
}

bool ScriptWatchdog::close(lua_State* L, ScriptMemory& memory, std::int64_t deadline)
{
    bool fired = false;
    bool stopped = false;
    memory.stateBlock = ScriptInterrupt::stateBlock(L);
    memory.beforeStateFree = [&] {
        fired = stop(L);
        stopped = true;
    };
    start(L, deadline, &closeLimitHook);
    lua_close(L);
    memory.stateBlock = nullptr;
    memory.beforeStateFree = nullptr;
    return fired && stopped;
}
