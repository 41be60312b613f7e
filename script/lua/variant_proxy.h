// The Lua class "Variant": construction, arithmetic, concatenation and text metamethods, the kind
// tests and the properties integer, real, string, ip_address, fraction and range. The property
// writers live here; failed property reads log "Script API: " plus the conversion text.
#pragma once

#include "script/lua/script_variant.h"

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class VariantProxy
{
public:
    // Property writers: each reads the new value from the Lua stack at `index`.
    static void setInt(lua_State* L, Variant& value, int index);
    static void setReal(lua_State* L, Variant& value, int index);
    static void setString(lua_State* L, Variant& value, int index);
    // A number is the address itself; a text must be four dotted decimals 0..255, otherwise
    // "Script API: Cannot set IP address from string %s" is logged and the value stays.
    static void setIpAddress(lua_State* L, Variant& value, int index);
    static void setRange(lua_State* L, Variant& value, int index);

    // Registers the class and its constructor "Variant" in `target`.
    static void registerClass(lua_State* L, const LuaBind::Namespace& target);
};

} // namespace ScriptApi
