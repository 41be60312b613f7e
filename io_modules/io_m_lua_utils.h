// The conversions between IO-module property values and Lua: property values as Lua values,
// the property tables handed to handlers (plain, with variables shown for descriptions, with
// variables resolved against an event's captured variables, read-only views), the tables of
// captured variables that travel to and from handlers, and script tables read back as property
// maps. All run on the IO-module thread in the module's Lua state; failures are logged in the
// category "Trigger" and never stop the caller.
#pragma once

#include "script/lua/lua_bind_ref.h"
#include "script/lua/script_variant.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <vector>

namespace IoMLuaUtils {

using PropertyMap = std::map<QString, QVariant>;
using Variables = std::vector<ScriptApi::Variant>;

// Value kinds createPropertyMap accepts, combined as a mask.
enum ValueKind : unsigned char {
    NilValue = 1,
    BooleanValue = 2,
    NumberValue = 4,
    StringValue = 8,
    TableValue = 16,
};
// Tables nested deeper than this (a table holding itself, say) are invalid values.
constexpr int maxPropertyTableDepth = 32;

// bool, int, double, text, a list (keys 1..n) and the resource and universe-key values (as
// userdata copies of their bound classes); anything else is nil.
LuaBind::LuaRef toLuaValue(lua_State* L, const QVariant& value);
// name -> toLuaValue of every entry; a variable reference leaves its key out.
LuaBind::LuaRef createPropertyTable(lua_State* L, const PropertyMap& properties);
// Variables read "<variable n>"; the metatable holds each property's createVariableInfo.
LuaBind::LuaRef createDescriptionPropertyTable(lua_State* L, const PropertyMap& properties);
// Variables replaced by the captured variable converted to the kind the property expects; a
// variable out of range or of the wrong kind is logged after `name`, its key left out and
// *allUsable (when given) set false.
LuaBind::LuaRef createResolvedPropertyTable(lua_State* L, const PropertyMap& properties,
                                            const Variables& variables, const QString& name,
                                            bool* allUsable = nullptr);
// An empty table reading through to `table`; writes raise "Attempt to modify read only table
// "<name>"", `#` gives the viewed table's raw length, pairs sees nothing.
LuaBind::LuaRef createReadOnlyTable(lua_State* L, const LuaBind::LuaRef& table,
                                    const QString& name);
// {is_variable, value_or_variable} whose tostring is "<variable n>" or the value.
LuaBind::LuaRef createVariableInfo(lua_State* L, const QVariant& value);
// {1 = first variable, ...} as Variant userdata copies, without the last `leaveOut`.
LuaBind::LuaRef createVariablesTable(lua_State* L, const Variables& variables,
                                     std::uint8_t leaveOut);
// The longest run of valid values from index 1 as met in traversal; other keys and values are
// logged after `name`. A non-table gives nothing, silently.
Variables readVariablesTable(lua_State* L, const LuaBind::LuaRef& value, const QString& name);
// Whether `prefix` is no longer than `variables` and equals its start.
bool hasPrefix(const Variables& variables, const Variables& prefix);
// A script table as a property map: string keys only, values of the kinds in `mask` (tables
// recursively, as nested maps); messages start with `prefix`.
PropertyMap createPropertyMap(const LuaBind::LuaRef& value, unsigned char mask,
                              const QString& prefix, bool ignoreInvalid);

// An optional integer argument of a script call: nil or a value that is not a number gives 0;
// a number with a fractional part raises "number has no integer representation".
lua_Integer optionalInteger(lua_State* L, int index);

// The main thread of the state `L` belongs to: objects that outlive a script call keep it, as a
// coroutine they were made in may be collected first.
lua_State* mainThread(lua_State* L);

// The length of the table at `index` as `#` gives it, but never beyond its raw length: a
// __len claiming more cannot keep a C loop over the elements running past the time limit.
lua_Integer sequenceLength(lua_State* L, int index);

// Raises "<expected> expected, got <class or type>" for the value at `index` (a table element,
// say, where lauxlib's argument error would name the wrong argument).
int raiseTypeError(lua_State* L, int index, const char* expected);

// The translated "<variable %1>" for variable index `index` (shown as index + 1).
QString variableText(std::uint32_t index);

} // namespace IoMLuaUtils

Q_DECLARE_METATYPE(IoMLuaUtils::PropertyMap)
