#include "io_modules/call_lua_handler.h"

#include "io_modules/io_m_script_guard.h"
#include "script/lua/script_clock.h"
#include "script/lua/script_log_text.h"
#include "zelkor_core/logging.h"

#include <QCoreApplication>

#include <time.h>

namespace IoMHandlerCall {

namespace {

// The error value as text: a string or number (a NUL and bad UTF-8 escaped); a value
// with a __tostring metamethod as that gives it (called inside the handler's guard), anything
// else as its type.
QString errorValueText(lua_State* L, int index)
{
    const int kind = lua_type(L, index);
    if (kind != LUA_TSTRING && kind != LUA_TNUMBER)
        return QString::fromStdString(LuaBind::errorText(L, index));
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return QString::fromUtf8(ScriptApi::escapedLogText(text, length));
}

// The script clock holds whole seconds: a refresh within the second of the last one on this
// thread would store the same time, so the local-time conversion is skipped then. The coarse
// wall clock costs a few nanoseconds and lags by at most a few milliseconds.
void refreshClockOncePerSecond()
{
    thread_local time_t lastSecond = -1;
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 && now.tv_sec == lastSecond)
        return;
    lastSecond = now.tv_sec;
    refreshScriptClock();
}

} // namespace

void logHandlerError(const QString& text)
{
    gDebugLog(5, 2, "%s", text.toUtf8().constData());
}

QString notAFunctionText(const QString& description)
{
    return description + QCoreApplication::translate("QObject", " must be a function.");
}

QString callErrorText(const QString& description, const QString& message)
{
    return QCoreApplication::translate("QObject", "Error calling ") + description +
           QStringLiteral(": ") + message;
}

QString collectionErrorText(const QString& owner, const QString& message)
{
    return QCoreApplication::translate("QObject", "Error collecting garbage of ") + owner +
           QStringLiteral(": ") + message;
}

bool reserveStack(lua_State* L, int count, const QString& description)
{
    if (lua_checkstack(L, count))
        return true;
    logHandlerError(callErrorText(description, QStringLiteral("stack overflow")));
    return false;
}

LuaBind::LuaRef callPushed(lua_State* L, int base, int argumentCount, const QString& description)
{
    refreshClockOncePerSecond();
    int status = LUA_OK;
    QString message;
    try {
        IoMScriptGuard guard(L);
        status = lua_pcall(L, argumentCount, 1, 0);
        if (status != LUA_OK)
            message = errorValueText(L, -1);
    } catch (const LuaBind::LuaException& error) {
        lua_settop(L, base);
        logHandlerError(callErrorText(description, QString::fromUtf8(error.what())));
        return LuaBind::LuaRef(L);
    }
    if (status != LUA_OK) {
        lua_settop(L, base);
        logHandlerError(callErrorText(description, message));
        return LuaBind::LuaRef(L);
    }
    try {
        LuaBind::LuaRef result = LuaBind::LuaRef::popTop(L);
        lua_settop(L, base);
        return result;
    } catch (const LuaBind::LuaException& error) {
        lua_settop(L, base);
        logHandlerError(callErrorText(description, QString::fromUtf8(error.what())));
        return LuaBind::LuaRef(L);
    }
}

} // namespace IoMHandlerCall
