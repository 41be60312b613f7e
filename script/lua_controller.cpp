#include "script/lua_controller.h"

#include "script/lua/lua_bind.h"
#include "script/lua/script_clock.h"
#include "script/lua/script_globals_guard.h"
#include "script/lua/script_log_levels.h"
#include "script/lua/script_log_text.h"
#include "script/lua/script_sandbox.h"
#include "script/script_api_registration.h"

#include "components/lx_engine/playback/playback_api.h"
#include "io/trigger_event.h"
#include "model/object_display_names.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_type.h"
#include "model/trigger_condition.h"
#include "model/trigger_condition_type.h"
#include "model/trigger_script.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include "zelkor_core/clocks.h"
#include "zelkor_core/logging.h"

#include <lua.hpp>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>

namespace {

constexpr std::uint32_t triggerScriptArray = 29;
constexpr std::uint32_t triggerConditionArray = 17;
constexpr std::uint32_t triggerActionArray = 18;
constexpr std::int32_t collectionThresholdKilobytes = 100;

// The text of the error value on top of the stack.
QByteArray errorText(lua_State* L)
{
    return ScriptApi::escapedLogText(QByteArray::fromStdString(LuaBind::errorText(L, -1)));
}

int appendBytes(lua_State*, const void* piece, std::size_t size, void* target)
{
    static_cast<QByteArray*>(target)->append(static_cast<const char*>(piece),
                                             static_cast<int>(size));
    return 0;
}

int collectGarbage(lua_State* L)
{
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

QString quickScriptName()
{
    return QCoreApplication::translate("LuaController", "Quick Script");
}

std::int32_t triggerNumberOf(std::uint32_t triggerId)
{
    const auto trigger = Archive::ConstObjectPtr<Trigger>::find(triggerId);
    return trigger ? static_cast<std::int32_t>(trigger->userObjectId().number()) : -1;
}

// Marks the thread that holds the engine's mutex, so a nested run on it is refused instead of
// deadlocking on the non-recursive mutex.
class HeldLock
{
public:
    HeldLock(std::mutex& mutex, std::atomic<std::thread::id>& owner) : m_lock(mutex), m_owner(owner)
    {
        m_owner = std::this_thread::get_id();
    }
    ~HeldLock() { m_owner = std::thread::id(); }

private:
    std::lock_guard<std::mutex> m_lock;
    std::atomic<std::thread::id>& m_owner;
};

// Clears the run context on every way out of a run.
class RunContext
{
public:
    RunContext(const TriggerEvent*& event, std::int32_t& number) : m_event(event), m_number(number)
    {
    }
    ~RunContext()
    {
        m_event = nullptr;
        m_number = -1;
    }

private:
    const TriggerEvent*& m_event;
    std::int32_t& m_number;
};

constexpr unsigned int terseLogLevel = 1;

// A command-line text for a log line: UTF-8 with every "%" doubled.
QByteArray echoed(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace("%", "%%");
    return bytes;
}

void commandLineLine(const char* format, const QByteArray& text)
{
    gDebugLog(ScriptApi::controllerApiLogCategory, terseLogLevel, format, text.constData());
}

} // namespace

LuaController::LuaPushRequestEvent::LuaPushRequestEvent(const QString& key, const QString& value)
    : QEvent(eventType()), key(key), value(value)
{
}

LuaController::LuaPushRequestEvent::~LuaPushRequestEvent() = default;

QEvent::Type LuaController::LuaPushRequestEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool LuaController::UniverseKey::operator<(const UniverseKey& other) const
{
    if (kind != other.kind)
        return kind < other.kind;
    switch (kind) {
    case 8:
    case 128:
    case 256:
        return std::tie(number, subnumber) < std::tie(other.number, other.subnumber);
    case 64:
    case 512:
        return number < other.number;
    default:
        return (number & 0xFFFFu) < (other.number & 0xFFFFu);
    }
}

LuaController& LuaController::instance()
{
    static LuaController controller;
    return controller;
}

// Installed only once the deadline has passed (or a shutdown waits): every instruction raises,
// so a script's own pcall cannot swallow the limit or the abort.
void LuaController::timeLimitHook(lua_State* L, lua_Debug*)
{
    LuaController& engine = instance();
    if (engine.m_shutdownsWaiting.load() > 0)
        luaL_error(L, "Script run aborted by shutdown");
    const auto ran = static_cast<int>((engine.m_watchdog.now() - engine.m_runStart) / 1000);
    luaL_error(L, "Script time limit of %d ms exceeded (ran %d ms)", timeLimitMilliseconds, ran);
}

LuaController::~LuaController() = default;

void LuaController::beginTick()
{
    m_tickStart = m_watchdog.now();
}

void LuaController::endTick()
{
    m_tickStart = 0;
}

void LuaController::initialise()
{
    HeldLock lock(m_mutex, m_lockOwner);
    if (!m_state) {
        m_memory.used = 0;
        m_memory.limit = allocationCeiling;
        m_state = lua_newstate(&ScriptMemory::allocate, &m_memory);
        lua_atpanic(m_state, &LuaBind::throwingPanic);
    }
    // All trigger scripts share the state: what the libraries and the API give them is kept
    // from being replaced by one of them.
    ScriptGlobalsGuard::unprotect(m_state);
    ScriptApi::openSandboxLibraries(m_state);
    ScriptApi::registerApi(m_state, ScriptApi::currentApiVersion());
    ScriptGlobalsGuard::protect(m_state);
    compileAll();
}

void LuaController::shutdown()
{
    ++m_shutdownsWaiting;
    m_watchdog.wake();
    {
        HeldLock lock(m_mutex, m_lockOwner);
        // No run is left to abort; the state's finalizers get the time limit while it closes.
        --m_shutdownsWaiting;
        if (m_state) {
            const bool cutOff = m_watchdog.close(
                m_state, m_memory, m_watchdog.now() + std::int64_t(timeLimitMilliseconds) * 1000);
            m_state = nullptr;
            if (cutOff)
                gDebugLog(ScriptApi::controllerApiLogCategory, ScriptApi::normalLogLevel,
                          "SCRIPT: Finalizers cut off at the script time limit of %d ms while "
                          "closing the script state",
                          timeLimitMilliseconds);
        }
        m_parserLoaded = false;
        m_compiledScripts.clear();
        m_universeIndex.clear();
        m_kinetIndex.clear();
        m_remoteDeviceIndex.clear();
    }
}

void LuaController::registerScriptApi(lua_State* L, bool latest)
{
    const int version = latest ? ScriptApi::latestApiVersion : ScriptApi::currentApiVersion();
    ScriptApi::registerApi(L, version);
}

void LuaController::compileAll()
{
    for (Archive::ObjectIterator<TriggerScript> it; it.next();) {
        const CompiledScript& entry = compile(triggerScriptArray, it.id(), it.get()->source());
        if (entry.bytecode.isEmpty())
            gDebugLog(ScriptApi::controllerApiLogCategory, ScriptApi::normalLogLevel,
                      "SCRIPT: Failed to compile script %d [%s]",
                      static_cast<int>(it.get()->number()), entry.error.toUtf8().constData());
    }
    for (Archive::ObjectIterator<TriggerCondition> it; it.next();) {
        if (it.get()->type() != CONDITION_SCRIPT)
            continue;
        const CompiledScript& entry =
            compile(triggerConditionArray, it.id(), it.get()->data().text);
        if (entry.bytecode.isEmpty())
            gDebugLog(ScriptApi::controllerApiLogCategory, ScriptApi::normalLogLevel,
                      "SCRIPT: Failed to compile condition Quick Script for trigger %d [%s]",
                      triggerNumberOf(it.get()->triggerId()), entry.error.toUtf8().constData());
    }
    for (Archive::ObjectIterator<TriggerAction> it; it.next();) {
        if (it.get()->type() != ACTION_RUN_SCRIPT)
            continue;
        const CompiledScript& entry = compile(triggerActionArray, it.id(), it.get()->data().text);
        if (entry.bytecode.isEmpty())
            gDebugLog(ScriptApi::controllerApiLogCategory, ScriptApi::normalLogLevel,
                      "SCRIPT: Failed to compile action Quick Script for trigger %d [%s]",
                      triggerNumberOf(it.get()->triggerId()), entry.error.toUtf8().constData());
    }
}

// Sources load as text only; the one binary chunk ever loaded is the engine's own dump.
const CompiledScript& LuaController::compile(std::uint32_t arrayId, std::uint32_t objectId,
                                             const QString& source)
{
    CompiledScript& entry = m_compiledScripts[CompiledScriptKey{arrayId, objectId}];
    QString chunkName = QStringLiteral("???");
    if (arrayId == triggerConditionArray || arrayId == triggerActionArray)
        chunkName = quickScriptName();
    else if (arrayId == triggerScriptArray)
        chunkName = triggerScriptDisplayName(objectId);
    CompiledScript result;
    if (!m_state) {
        result.error = QStringLiteral("Memory Allocation Error: no script state");
        entry = result;
        return entry;
    }
    const QByteArray code = source.toUtf8();
    const QByteArray name = chunkName.toUtf8();
    const int status = luaL_loadbufferx(m_state, code.constData(), static_cast<size_t>(code.size()),
                                        name.constData(), "t");
    if (status == LUA_OK) {
        lua_dump(m_state, &appendBytes, &result.bytecode, 0);
    } else {
        result.error = QString::fromUtf8(status == LUA_ERRSYNTAX ? "Syntax Error: "
                                                                 : "Memory Allocation Error: ") +
                       QString::fromUtf8(errorText(m_state));
        result.error.replace(QStringLiteral("[string \"%1\"]").arg(chunkName),
                             QStringLiteral("[%1]").arg(chunkName));
    }
    // Keep the stack small: thousands of compiled functions must not pile up on it.
    lua_settop(m_state, 0);
    entry = result;
    return entry;
}

bool LuaController::run(std::uint32_t arrayId, std::uint32_t objectId, const TriggerEvent* event,
                        std::int32_t triggerNumber, const char* logPrefix)
{
    if (m_lockOwner.load() == std::this_thread::get_id()) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "%s: Script run refused - a script is already running", logPrefix);
        return false;
    }
    HeldLock lock(m_mutex, m_lockOwner);
    const auto found = m_compiledScripts.find(CompiledScriptKey{arrayId, objectId});
    if (found == m_compiledScripts.end() || !m_state) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "%s: Script does not exist", logPrefix);
        return false;
    }
    QByteArray displayName = arrayId == triggerScriptArray
                                 ? triggerScriptDisplayName(objectId).toUtf8()
                                 : QByteArray("Quick Script");
    displayName.replace("%", "%%");
    const QByteArray& bytecode = found->second.bytecode;
    if (bytecode.isEmpty()) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "%s: Script contains no code", logPrefix);
        return false;
    }
    std::int32_t kilobytes = 0;
    if (isMemoryLimitExceeded(&kilobytes)) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "%s: Already exceeded script memory limits [%dKB] - script execution blocked",
                  logPrefix, kilobytes);
        return false;
    }
    const std::int64_t start = microsecondsCounter();
    // A run inside a tick ends at the tick's limit if that comes first.
    const std::int64_t limitStart = m_watchdog.nowFromCounter(start);
    const std::int64_t tickStart = m_tickStart.load();
    m_runStart = tickStart != 0 && tickStart < limitStart ? tickStart : limitStart;
    refreshScriptClock();
    RunContext context(m_currentEvent, m_currentTriggerNumber);
    m_currentEvent = event;
    m_currentTriggerNumber = triggerNumber;
    lua_State* L = m_state;
    lua_settop(L, 0);
    if (luaL_loadbufferx(L, bytecode.constData(), static_cast<size_t>(bytecode.size()), "script",
                         "b") != LUA_OK) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "%s: Failed to load script [%s]", logPrefix, errorText(L).constData());
        return false;
    }
    m_watchdog.start(L, m_runStart + std::int64_t(timeLimitMilliseconds) * 1000,
                     &LuaController::timeLimitHook);
    const bool failed = lua_pcall(L, 0, 1, 0) != LUA_OK;
    const QByteArray failure = failed ? errorText(L) : QByteArray();
    const bool result = !failed && lua_toboolean(L, -1);
    m_currentTriggerNumber = -1;
    lua_settop(L, 0);
    // Finalisers run in protected mode and under the same time limit.
    if (memoryInUse() > collectionThresholdKilobytes) {
        lua_pushcfunction(L, &collectGarbage);
        lua_pcall(L, 0, 0, 0);
        lua_settop(L, 0);
    }
    m_watchdog.stop(L);
    if (failed) {
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "%s: Failed to run script %s", logPrefix, failure.constData());
        return false;
    }
    gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::extendedLogLevel,
              "%s: %s executed successfully in %lld microseconds (mem in use = %dKB)", logPrefix,
              displayName.constData(), static_cast<long long>(microsecondsCounter() - start),
              memoryInUse());
    return result;
}

bool LuaController::commandLineRefused(QString& error)
{
    if (!m_state) {
        gDebugLog(ScriptApi::controllerApiLogCategory, terseLogLevel,
                  "COMMANDLINE: Failed to run script - no project loaded");
        return true;
    }
    std::int32_t kilobytes = 0;
    if (isMemoryLimitExceeded(&kilobytes)) {
        gDebugLog(ScriptApi::controllerApiLogCategory, terseLogLevel,
                  "COMMANDLINE: Already exceeded script memory limits [%dKB] - script execution "
                  "blocked",
                  kilobytes);
        error = QStringLiteral("Out of memory");
        return true;
    }
    refreshScriptClock();
    return false;
}

bool LuaController::callCommandLine(int arguments, QString& error)
{
    lua_State* L = m_state;
    m_runStart = m_watchdog.now();
    m_watchdog.start(L, m_runStart + std::int64_t(timeLimitMilliseconds) * 1000,
                     &LuaController::timeLimitHook);
    const bool failed = lua_pcall(L, arguments, 0, 0) != LUA_OK;
    if (failed) {
        const char* text = lua_tostring(L, -1);
        error = text ? QString::fromUtf8(text) : QStringLiteral("Unknown error");
    }
    if (memoryInUse() > collectionThresholdKilobytes) {
        lua_pushcfunction(L, &collectGarbage);
        lua_pcall(L, 0, 0, 0);
    }
    m_watchdog.stop(L);
    return !failed;
}

bool LuaController::runCommandLine(const QString& input, QString& error)
{
    HeldLock lock(m_mutex, m_lockOwner);
    if (commandLineRefused(error))
        return false;
    TriggerEvent event;
    event.time = static_cast<std::int64_t>(PlaybackAPI::getCurrentTime());
    RunContext context(m_currentEvent, m_currentTriggerNumber);
    m_currentEvent = &event;
    commandLineLine("COMMANDLINE: %s", echoed(input));
    lua_State* L = m_state;
    lua_settop(L, 0);
    const QByteArray source = input.toUtf8();
    if (luaL_loadbufferx(L, source.constData(), static_cast<std::size_t>(source.size()),
                         source.constData(), "t") != LUA_OK) {
        commandLineLine("COMMANDLINE: Failed to load script [%s]", errorText(L).replace("%", "%%"));
        error = QStringLiteral("Script failed to load");
        return false;
    }
    if (!callCommandLine(0, error)) {
        commandLineLine("COMMANDLINE: Error in input [%s]", echoed(error));
        return false;
    }
    return true;
}

bool LuaController::runCommandLineParser(const QString& parserScript, const QString& input,
                                         QString& error)
{
    HeldLock lock(m_mutex, m_lockOwner);
    if (commandLineRefused(error))
        return false;
    lua_State* L = m_state;
    if (!m_parserLoaded) {
        const QByteArray source = parserScript.toUtf8();
        if (luaL_loadbufferx(L, source.constData(), static_cast<std::size_t>(source.size()),
                             "script", "t") != LUA_OK) {
            commandLineLine("COMMANDLINE: Failed to load script [%s]",
                            errorText(L).replace("%", "%%"));
            error = QStringLiteral("Script failed to load");
            return false;
        }
        QString failure;
        if (!callCommandLine(0, failure)) {
            commandLineLine("COMMANDLINE: Failed to run script [%s]", echoed(failure));
            error = QStringLiteral("Script failed to run");
            return false;
        }
        gDebugLog(ScriptApi::controllerApiLogCategory, terseLogLevel, "COMMANDLINE: Script loaded");
        m_parserLoaded = true;
    }
    if (lua_getglobal(L, "parse") != LUA_TFUNCTION) {
        lua_pop(L, 1);
        gDebugLog(ScriptApi::controllerApiLogCategory, terseLogLevel,
                  "COMMANDLINE: Could not find a valid parser function");
        error = QStringLiteral("No parse() function");
        return false;
    }
    commandLineLine("COMMANDLINE: %s", echoed(input));
    const QByteArray text = input.toUtf8();
    lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
    if (!callCommandLine(1, error)) {
        commandLineLine("COMMANDLINE: Error in parser [%s]", echoed(error));
        return false;
    }
    return true;
}

bool LuaController::isCompiled(std::uint32_t arrayId, std::uint32_t objectId) const
{
    const auto found = m_compiledScripts.find(CompiledScriptKey{arrayId, objectId});
    return found != m_compiledScripts.end() && !found->second.bytecode.isEmpty();
}

QString LuaController::compileError(std::uint32_t arrayId, std::uint32_t objectId) const
{
    const auto found = m_compiledScripts.find(CompiledScriptKey{arrayId, objectId});
    return found == m_compiledScripts.end() ? QString() : found->second.error;
}

std::int32_t LuaController::memoryInUse() const
{
    return m_state ? lua_gc(m_state, LUA_GCCOUNT, 0) : 0;
}

bool LuaController::isMemoryLimitExceeded(std::int32_t* kilobytes) const
{
    const std::int32_t inUse = memoryInUse();
    if (kilobytes)
        *kilobytes = inUse;
    return inUse > memoryLimitKilobytes;
}

std::int32_t LuaController::findUniverseIndex(const UniverseKey& key) const
{
    const auto found = m_universeIndex.find(key);
    return found == m_universeIndex.end() ? -1 : found->second;
}

std::int32_t LuaController::findKinetIndex(std::int32_t key) const
{
    const auto found = m_kinetIndex.find(key);
    return found == m_kinetIndex.end() ? -1 : found->second;
}

std::int32_t LuaController::findRemoteDevice(std::uint8_t deviceType,
                                             std::uint8_t deviceNumber) const
{
    const auto found = m_remoteDeviceIndex.find({deviceType, deviceNumber});
    return found == m_remoteDeviceIndex.end() ? -1 : found->second;
}

void LuaController::insertUniverseIndexForTest(const UniverseKey& key, std::int32_t value)
{
    m_universeIndex[key] = value;
}

void LuaController::erase(std::uint32_t arrayId, std::uint32_t objectId)
{
    m_compiledScripts.erase(CompiledScriptKey{arrayId, objectId});
}

void LuaController::onTriggerScriptChanged(std::uint32_t id, const TriggerScript* before,
                                           const TriggerScript* after)
{
    HeldLock lock(m_mutex, m_lockOwner);
    if (!after)
        erase(triggerScriptArray, id);
    else if (!before || before->source() != after->source())
        compile(triggerScriptArray, id, after->source());
}

void LuaController::onTriggerConditionChanged(std::uint32_t id, const TriggerCondition* before,
                                              const TriggerCondition* after)
{
    HeldLock lock(m_mutex, m_lockOwner);
    if (!after || after->type() != CONDITION_SCRIPT)
        erase(triggerConditionArray, id);
    else if (!before || before->type() != after->type() ||
             before->data().text != after->data().text)
        compile(triggerConditionArray, id, after->data().text);
}

void LuaController::onTriggerActionChanged(std::uint32_t id, const TriggerAction* before,
                                           const TriggerAction* after)
{
    HeldLock lock(m_mutex, m_lockOwner);
    if (!after || after->type() != ACTION_RUN_SCRIPT)
        erase(triggerActionArray, id);
    else if (!before || before->type() != after->type() ||
             before->data().text != after->data().text)
        compile(triggerActionArray, id, after->data().text);
}
