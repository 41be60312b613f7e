#include "script/api/script_time_functions.h"

#include "script/api/script_api_support.h"
#include "script/api/script_date_time.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_clock.h"

#include "components/lx_engine/playback/api_versions.h"
#include "model/project_properties.h"
#include "protocols/local_time.h"
#include "scheduling/lunar/lunar.h"
#include "zelkor_core/sun_event_calculator.h"

#include "archive/object_access.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

int currentTime(lua_State* L)
{
    pushDateTime(L, readScriptClock());
    return 1;
}

template <DateTime (*event)(const DateTime&)> int solarEvent(lua_State* L)
{
    const DateTime date = dateTimeArgument(L);
    pushDateTime(L, event(date));
    return 1;
}

template <LunarEvent event> int lunarEvent(lua_State* L)
{
    const DateTime date = dateTimeArgument(L);
    pushDateTime(L, Lunar::getNextEventAfter(event, date));
    return 1;
}

template <LunarEvent event> int gatedLunarEvent(lua_State* L)
{
    if (LxEngine::currentScriptApiVersion() <= 10)
        return raisePlain(L, event == LunarEvent::Moonrise
                                 ? "Time.get_moonrise() requires API version 11 or newer"
                                 : "Time.get_moonset() requires API version 11 or newer");
    return lunarEvent<event>(L);
}

int isDst(lua_State* L)
{
    lua_pushboolean(L, LocalTime::isDstNow());
    return 1;
}

int gmtOffset(lua_State* L)
{
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
    lua_pushinteger(L, properties ? properties->getLocationData().utcOffset : 0);
    return 1;
}

} // namespace

void registerTimeFunctions(const LuaBind::Namespace& target, int /*version*/)
{
    target.beginNamespace("time")
        .rawFunction("get_current_time", &currentTime)
        .rawFunction("get_sunrise", &solarEvent<&SunEventCalculator::sunrise>)
        .rawFunction("get_sunset", &solarEvent<&SunEventCalculator::sunset>)
        .rawFunction("get_civil_dawn", &solarEvent<&SunEventCalculator::civilDawn>)
        .rawFunction("get_civil_dusk", &solarEvent<&SunEventCalculator::civilDusk>)
        .rawFunction("get_nautical_dawn", &solarEvent<&SunEventCalculator::nauticalDawn>)
        .rawFunction("get_nautical_dusk", &solarEvent<&SunEventCalculator::nauticalDusk>)
        .rawFunction("get_new_moon", &lunarEvent<LunarEvent::NewMoon>)
        .rawFunction("get_first_quarter", &lunarEvent<LunarEvent::FirstQuarter>)
        .rawFunction("get_full_moon", &lunarEvent<LunarEvent::FullMoon>)
        .rawFunction("get_third_quarter", &lunarEvent<LunarEvent::ThirdQuarter>)
        .rawFunction("get_moonrise", &gatedLunarEvent<LunarEvent::Moonrise>)
        .rawFunction("get_moonset", &gatedLunarEvent<LunarEvent::Moonset>)
        .getter("is_dst", &isDst)
        .getter("gmt_offset", &gmtOffset);
}

} // namespace ScriptApi
