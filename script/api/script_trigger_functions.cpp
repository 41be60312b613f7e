#include "script/api/script_trigger_functions.h"

#include "script/api/script_api_support.h"
#include "script/lua_controller.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_log_levels.h"
#include "script/lua/script_log_text.h"

#include "io/trigger_event.h"
#include "io/trigger_manager.h"
#include "zelkor_core/logging.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ScriptApi {

namespace {

// The Lua value's text by Lua's own rule (__tostring, "nil", numbers in Lua's format); the
// text is popped again.
QByteArray luaText(lua_State* L, int index)
{
    std::size_t length = 0;
    const char* text = luaL_tolstring(L, index, &length);
    QByteArray result(text, static_cast<int>(length));
    lua_pop(L, 1);
    return result;
}

// A Lua number truncated toward zero; false when it has no int32 form (NaN, beyond the range).
bool truncatedInt(lua_Number number, int& out)
{
    const double value = std::trunc(static_cast<double>(number));
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

int enqueueTriggerImpl(lua_State* L, bool testConditions, bool propagate)
{
    const int count = lua_gettop(L);
    if (count < 1 || !lua_isnumber(L, 1)) {
        logRefusal("Invalid trigger number passed to enqueue trigger [" +
                   (count < 1 ? QByteArray("nil") : luaText(L, 1)) + "].");
        return 0;
    }
    int number = 0;
    if (!truncatedInt(lua_tonumber(L, 1), number))
        return 0;
    TriggerManager& manager = TriggerManager::instance();
    const std::int32_t triggerId = manager.findTriggerByNumber(number);
    if (triggerId == -1)
        return 0;
    if (count == 1) {
        manager.enqueueTrigger(triggerId, testConditions, propagate);
        logRefusal("Enqueue trigger " + QByteArray::number(number));
        return 0;
    }
    // The values are copied out of the script's state: their text is bounded as the state is.
    std::size_t textBytes = 0;
    for (int index = 2; index <= count; ++index)
        if (lua_type(L, index) == LUA_TSTRING)
            textBytes += lua_rawlen(L, index);
    if (textBytes > TriggerManager::queuedTextLimit ||
        manager.queuedTextBytes() > TriggerManager::queuedTextLimit - textBytes)
        return luaL_error(L, "Trigger queue full: %d KB of values are waiting",
                          static_cast<int>(manager.queuedTextBytes() / 1024));
    std::vector<Variant> variables;
    variables.reserve(static_cast<std::size_t>(count - 1));
    for (int index = 2; index <= count; ++index) {
        // Values without a script value form (tables, functions, other classes) are empty.
        if (lua_type(L, index) == LUA_TUSERDATA && !LuaBind::testClass<Variant>(L, index))
            variables.emplace_back();
        else
            variables.push_back(Variant::fromLua(L, index));
    }
    manager.enqueueTrigger(triggerId, variables, testConditions, propagate);
    logRefusal("Enqueue trigger " + QByteArray::number(number) + " with " +
               QByteArray::number(count - 1) + " variables");
    return 0;
}

int getTriggerNumber(lua_State* L)
{
    const std::int32_t number = LuaController::instance().currentTriggerNumber();
    if (number == -1)
        lua_pushnil(L);
    else
        lua_pushinteger(L, number);
    return 1;
}

int getTriggerVariable(lua_State* L)
{
    const Variant indexValue = argument(L, 1);
    std::int32_t index = 0;
    if (!indexValue.isInt() || !indexValue.toInt(index)) {
        logRefusal("Invalid data requested from variable.");
        lua_pushnil(L);
        return 1;
    }
    const TriggerEvent* event = LuaController::instance().currentEvent();
    if (!event) {
        lua_pushnil(L);
        return 1;
    }
    if (index < 1 || static_cast<std::size_t>(index) > event->variables.size()) {
        logRefusal("Out of range variable index [" + QByteArray::number(index) + "].");
        lua_pushnil(L);
        return 1;
    }
    LuaBind::push(L, event->variables[static_cast<std::size_t>(index - 1)]);
    return 1;
}

int logMessage(lua_State* L)
{
    int level = static_cast<int>(normalLogLevel);
    int messageIndex = 1;
    if (lua_gettop(L) == 2) {
        if (!lua_isnumber(L, 1)) {
            logRefusal("Invalid log level [" + luaText(L, 1) + "].");
            return 0;
        }
        const lua_Number number = lua_tonumber(L, 1);
        int whole = 0;
        level = truncatedInt(number, whole) && lua_Number(whole) == number ? whole : 0;
        // Beyond 5 the message number would land in the next category.
        level = std::clamp(level, 0, static_cast<int>(debugLogLevel));
        messageIndex = 2;
    }
    QByteArray text = escapedLogText(luaText(L, messageIndex));
    if (text.isEmpty())
        text = "\n";
    gDebugLog(controllerApiLogCategory, static_cast<unsigned int>(level), "%s", text.constData());
    return 0;
}

} // namespace ScriptApi
