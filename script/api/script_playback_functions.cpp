#include "script/api/script_playback_functions.h"

#include "script/api/playback_group.h"
#include "script/api/script_api_support.h"

#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"
#include "script/lua_controller.h"
#include "script/user_api.h"

#include "components/lx_engine/playback/playback_api.h"

#include <QCoreApplication>

#include <lua.hpp>

namespace ScriptApi {

namespace {

constexpr std::int32_t defaultFade = 2147483647;

} // namespace

int pauseAll(lua_State*)
{
    UserApi::pauseAllTimelines(eventTime(), UserApi::ScriptApiCaller{});
    return 0;
}

int resumeAll(lua_State*)
{
    UserApi::resumeAllTimelines(eventTime(), UserApi::ScriptApiCaller{});
    return 0;
}

namespace {

// Arguments: optional fade in seconds, optional playback group (number or name).
template <bool timelines, bool scenes> int releaseAllOf(lua_State* L)
{
    const std::int32_t fade = centisecondsOr(argument(L, 1), defaultFade);
    const UserApi::PlaybackGroupChoice group = resolvePlaybackGroup(argument(L, 2));
    if (group.ok)
        UserApi::releaseAll(eventTime(), fade, timelines, scenes, group.index, group.outside,
                            UserApi::ScriptApiCaller{});
    return 0;
}

template <bool disable> int switchOutput(lua_State* L)
{
    const std::int32_t kind = requireInt(L, argument(L, 1));
    UserApi::setOutputEnabled(static_cast<std::uint16_t>(kind), disable,
                              UserApi::ScriptApiCaller{});
    return 0;
}

} // namespace

int releaseAll(lua_State* L)
{
    return releaseAllOf<true, true>(L);
}

int releaseAllTimelines(lua_State* L)
{
    return releaseAllOf<true, false>(L);
}

int releaseAllScenes(lua_State* L)
{
    return releaseAllOf<false, true>(L);
}

int disableOutput(lua_State* L)
{
    return switchOutput<true>(L);
}

int enableOutput(lua_State* L)
{
    return switchOutput<false>(L);
}

int clearAllOverrides(lua_State* L)
{
    UserApi::clearAllOverrides(centisecondsOr(argument(L, 1), defaultFade),
                               UserApi::ScriptApiCaller{});
    return 0;
}

int setVolume(lua_State* L)
{
    const auto level = static_cast<std::uint8_t>(requireInt(L, argument(L, 1)));
    PlaybackAPI::setVolume(level > 100 ? 100 : level);
    return 0;
}

int getTextSlot(lua_State* L)
{
    const QByteArray name(requireString(L, argument(L, 1)));
    QByteArray error;
    const std::optional<QByteArray> text = UserApi::getTextSlot(name, error);
    if (!text)
        logRefusal("(get_text_slot) " + error + " [" + name + "]");
    pushText(L, text.value_or(QByteArray()));
    return 1;
}

int setTextSlot(lua_State* L)
{
    const QByteArray name(requireString(L, argument(L, 1)));
    const QByteArray value(requireString(L, argument(L, 2)));
    UserApi::setTextSlot(name, value, UserApi::ScriptApiCaller{});
    return 0;
}

int pushToWeb(lua_State* L)
{
    const QString key = QString::fromLatin1(requireString(L, argument(L, 1)));
    const QString value = QString::fromLatin1(requireString(L, argument(L, 2)));
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application,
                                    new LuaController::LuaPushRequestEvent(key, value));
    return 0;
}

int digitalInputToString(lua_State* L)
{
    static const char* const texts[] = {"low", "high"};
    const std::int32_t state = intOr(argument(L, 1), -1);
    lua_pushstring(L, static_cast<std::uint32_t>(state) < 2u ? texts[state] : "");
    return 1;
}

int buttonStateToString(lua_State* L)
{
    static const char* const texts[] = {"press", "held", "repeat", "release"};
    const std::int32_t state = intOr(argument(L, 1), -1);
    lua_pushstring(L, static_cast<std::uint32_t>(state) < 4u ? texts[state] : "");
    return 1;
}

int getInput(lua_State* L)
{
    if (!lua_isnumber(L, 1)) {
        std::size_t length = 0;
        const char* text = luaL_tolstring(L, 1, &length);
        logRefusal("Invalid data requested from input [" + QByteArray(text, int(length)) + "].");
    }
    return 0;
}

void registerOutputNamespace(const LuaBind::Namespace& target)
{
    target.beginNamespace("output").rawFunction("force_sacn_output", &noEffect);
}

} // namespace ScriptApi
