// The engine that compiles the project's trigger scripts and Quick Scripts into one sandboxed
// Lua state at activation and runs them for the trigger manager. Every use of the state is
// serialised by one mutex; a run is bounded in time (1000 ms: past it a watchdog thread installs
// a hook that makes every instruction raise)
// and the state's memory by its allocator, so a broken or hostile script fails with one log
// line and the caller goes on.
#pragma once

#include "script/compiled_script.h"
#include "script/lua/script_memory.h"
#include "script/lua/script_watchdog.h"

#include "io/trigger_script_runner.h"

#include <QByteArray>
#include <QEvent>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

struct lua_Debug;
struct lua_State;
class TriggerAction;
class TriggerCondition;
class TriggerScript;

class LuaController : public TriggerScriptRunner
{
public:
    // A script's request to push a key and a value to the web interface.
    class LuaPushRequestEvent : public QEvent
    {
    public:
        LuaPushRequestEvent(const QString& key, const QString& value);
        ~LuaPushRequestEvent() override;
        static QEvent::Type eventType();

        QString key;
        QString value;
    };

    struct UniverseKey
    {
        std::uint16_t kind = 0;
        std::uint32_t number = 0;
        std::uint16_t subnumber = 0;
        bool operator<(const UniverseKey& other) const;
    };

    static constexpr std::int32_t memoryLimitKilobytes = 8192;
    static constexpr int timeLimitMilliseconds = 1000;
    // The allocator refuses beyond this, so one run cannot take the machine's memory: 64 MB
    // above the ~90 MB a Lua stack grown to its limit takes, so deep recursion still ends with
    // "stack overflow" rather than "not enough memory".
    static constexpr std::size_t allocationCeiling = (64u + 96u) * 1024u * 1024u;

    static LuaController& instance();

    void initialise();
    void shutdown();
    static void registerScriptApi(lua_State* L, bool latest);
    // Callers hold the lock.
    void compileAll();
    const CompiledScript& compile(std::uint32_t arrayId, std::uint32_t objectId,
                                  const QString& source);
    bool run(std::uint32_t arrayId, std::uint32_t objectId, const TriggerEvent* event,
             std::int32_t triggerNumber, const char* logPrefix) override;
    // The trigger manager sets the event it hands to IO-module code, and clears it after.
    void setCurrentEvent(const TriggerEvent* event) override { m_currentEvent = event; }
    // The trigger manager's tick: the runs inside it share one time limit counted from its
    // start (the actions and conditions of a tick run to completion within it).
    void beginTick() override;
    void endTick() override;

    // These take no lock: they are called from inside a run or with the lock held.
    bool isCompiled(std::uint32_t arrayId, std::uint32_t objectId) const;
    QString compileError(std::uint32_t arrayId, std::uint32_t objectId) const;
    std::int32_t memoryInUse() const;
    static std::int32_t memoryLimit() { return memoryLimitKilobytes; }
    bool isMemoryLimitExceeded(std::int32_t* kilobytes = nullptr) const;
    std::int32_t findUniverseIndex(const UniverseKey& key) const;
    std::int32_t findKinetIndex(std::int32_t key) const;
    std::int32_t findRemoteDevice(std::uint8_t deviceType, std::uint8_t deviceNumber) const;

    // Incremental recompilation after a commit: one changed object of array 29, 17 or 18 with
    // its old and new version (either may be absent). They take the lock themselves.
    void onTriggerScriptChanged(std::uint32_t id, const TriggerScript* before,
                                const TriggerScript* after);
    void onTriggerConditionChanged(std::uint32_t id, const TriggerCondition* before,
                                   const TriggerCondition* after);
    void onTriggerActionChanged(std::uint32_t id, const TriggerAction* before,
                                const TriggerAction* after);

    const TriggerEvent* currentEvent() const { return m_currentEvent; }
    std::int32_t currentTriggerNumber() const { return m_currentTriggerNumber; }
    lua_State* luaState() const { return m_state; }
    // The watchdog that bounds the runs; tests give it a clock they step.
    ScriptWatchdog& watchdog() { return m_watchdog; }

    // A command line against the active project: `input` runs as a text chunk under the
    // trigger scripts' time limit, with an event of no trigger as the run context. False, with
    // `error` set ("Out of memory", "Script failed to load" or the Lua message), when it fails;
    // without an active project false and `error` left alone.
    bool runCommandLine(const QString& input, QString& error);
    // The same through a parser: `parserScript` is loaded once (until shutdown) and every
    // `input` is handed to its global function parse. Errors also "Script failed to run" and
    // "No parse() function".
    bool runCommandLineParser(const QString& parserScript, const QString& input, QString& error);

    // Test-only: fills a lookup table, since nothing in the product does.
    void insertUniverseIndexForTest(const UniverseKey& key, std::int32_t value);

private:
    LuaController() = default;
    ~LuaController() override;
    void erase(std::uint32_t arrayId, std::uint32_t objectId);
    // The command lines' common steps: the no-project and memory refusals (then the script
    // clock is refreshed), and the protected call under the time limit with the collection
    // after it; the Lua message (or "Unknown error") goes to `error` on failure.
    bool commandLineRefused(QString& error);
    bool callCommandLine(int arguments, QString& error);
    static void timeLimitHook(lua_State* L, lua_Debug* debug);

    bool m_parserLoaded = false;
    const TriggerEvent* m_currentEvent = nullptr;
    std::int32_t m_currentTriggerNumber = -1;
    std::map<CompiledScriptKey, CompiledScript> m_compiledScripts;
    std::map<UniverseKey, std::int32_t> m_universeIndex;
    std::map<std::int32_t, std::int32_t> m_kinetIndex;
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::int32_t> m_remoteDeviceIndex;
    lua_State* m_state = nullptr;
    std::mutex m_mutex;

    std::atomic<std::thread::id> m_lockOwner{};
    // When the time limit of the run in progress began to count (its start, or its tick's), for
    // the time-limit message.
    std::int64_t m_runStart = 0;
    // The start of the trigger manager's tick in progress; 0 outside one.
    std::atomic<std::int64_t> m_tickStart{0};
    std::atomic<int> m_shutdownsWaiting{0};
    ScriptMemory m_memory;
    // Installs the raising hook once a run passes its deadline, or at once while a shutdown
    // waits.
    ScriptWatchdog m_watchdog{[this] { return m_shutdownsWaiting.load() > 0; }};
};
