// The transition record every content-target and adjustment transition method builds from its
// Lua arguments (target, second value, fade, delay and, for rotations, a flag), and the three
// methods and three offset getters that the Lua classes "ContentTarget" and "Adjustment" share.
#pragma once

#include "script/lua/lua_bind.h"

#include <lua.hpp>

#include <cstdint>

namespace ScriptApi {

// Kinds of a moving adjustment.
enum class AdjustmentKind : int { Rotation = 1, XPosition = 2, YPosition = 3 };

struct AdjustmentTransition
{
    std::int32_t target = 0; // 16.16
    std::int16_t secondValue = 0;
    std::int32_t fade = 0;  // hundredths of a second
    std::int32_t delay = 0; // hundredths of a second
    std::uint8_t flag = 0;
    std::int32_t extra1 = 0;
    std::uint16_t extra2 = 0;
    std::uint16_t extra3 = 0;

    // Reads the record from the Lua arguments from `first` on with the lenient readers, so no
    // argument raises an error; the flag argument is read for rotations only.
    static AdjustmentTransition fromLua(lua_State* L, int first, AdjustmentKind kind);

    // The target as a plain number.
    double targetValue() const { return target / 65536.0; }
};

// The three transition methods and three offset properties on a class T with
// `void transition(AdjustmentKind, const AdjustmentTransition&) const` and
// `double offset(AdjustmentKind) const`.
template <typename T> class AdjustmentMembers
{
public:
    static void add(LuaBind::Class<T>& c)
    {
        c.method("transition_rotation", &transition<AdjustmentKind::Rotation>)
            .method("transition_x_position", &transition<AdjustmentKind::XPosition>)
            .method("transition_y_position", &transition<AdjustmentKind::YPosition>)
            .getter("rotation_offset", &offset<AdjustmentKind::Rotation>)
            .getter("x_position_offset", &offset<AdjustmentKind::XPosition>)
            .getter("y_position_offset", &offset<AdjustmentKind::YPosition>);
    }

private:
    template <AdjustmentKind kind> static int transition(lua_State* L)
    {
        const T& object = *LuaBind::checkClass<T>(L, 1);
        object.transition(kind, AdjustmentTransition::fromLua(L, 2, kind));
        return 0;
    }

    template <AdjustmentKind kind> static int offset(lua_State* L)
    {
        lua_pushnumber(L, LuaBind::checkClass<T>(L, 1)->offset(kind));
        return 1;
    }
};

} // namespace ScriptApi
