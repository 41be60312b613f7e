#include "io_modules/io_m_lua_utils.h"

#include "io_modules/call_lua_handler.h"
#include "model/io_m_meta_types.h"
#include "protocols/rdm_keys.h"
#include "script/lua/lua_bind.h"

#include <QCoreApplication>

#include <cstring>

namespace IoMLuaUtils {

namespace {

// Its address keys the shared metatable of variable information records in the registry.
const char variableInfoMetatableKey = 0;

QString trText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void log(const QString& text)
{
    IoMHandlerCall::logHandlerError(text);
}

// A Lua string as text: cut at a NUL byte, invalid UTF-8 replaced.
QString textAt(lua_State* L, int index)
{
    std::size_t length = 0;
    const char* bytes = lua_tolstring(L, index, &length);
    const void* nul = std::memchr(bytes, 0, length);
    if (nul)
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes);
    return QString::fromUtf8(bytes, static_cast<int>(length));
}

void pushText(lua_State* L, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    lua_pushlstring(L, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

template <class T> bool pushBound(lua_State* L, const QVariant& value)
{
    if (!holdsIoMValue<T>(value))
        return false;
    LuaBind::push(L, ioMValue<T>(value));
    return true;
}

bool isVariable(const QVariant& value)
{
    return value.userType() == qMetaTypeId<IoMVariable>();
}

void pushLuaValue(lua_State* L, const QVariant& value)
{
    luaL_checkstack(L, 3, "property value");
    switch (value.userType()) {
    case QMetaType::Bool:
        lua_pushboolean(L, value.toBool());
        return;
    case QMetaType::Int:
        lua_pushinteger(L, static_cast<lua_Integer>(value.toInt()));
        return;
    case QMetaType::Double:
        lua_pushnumber(L, static_cast<lua_Number>(value.toDouble()));
        return;
    case QMetaType::QString:
        pushText(L, value.toString());
        return;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        lua_createtable(L, list.size(), 0);
        for (int i = 0; i < list.size(); ++i) {
            pushLuaValue(L, list[i]);
            lua_rawseti(L, -2, i + 1);
        }
        return;
    }
    default:
        break;
    }
    if (isVariable(value)) {
        lua_pushnil(L);
        return;
    }
    if (pushBound<SerialResource>(L, value) || pushBound<DigitalInputResource>(L, value) ||
        pushBound<DigitalOutputResource>(L, value) || pushBound<AnalogInputResource>(L, value) ||
        pushBound<Rdm::UniverseKey>(L, value))
        return;
    lua_pushnil(L);
}

void setField(lua_State* L, const QString& name)
{
    pushText(L, name);
    lua_insert(L, -2);
    lua_rawset(L, -3);
}

int variableInfoText(lua_State* L)
{
    lua_pushliteral(L, "is_variable");
    lua_rawget(L, 1);
    lua_pushliteral(L, "value_or_variable");
    lua_rawget(L, 1);
    if (lua_toboolean(L, -2)) {
        pushText(L, QCoreApplication::translate("QObject", "<variable %1>")
                        .arg(static_cast<lua_Integer>(lua_tointeger(L, -1))));
        return 1;
    }
    return 1;
}

int readOnlyNewIndex(lua_State* L)
{
    return luaL_error(L, "Attempt to modify read only table \"%s\"",
                      lua_tostring(L, lua_upvalueindex(1)));
}

int readOnlyLength(lua_State* L)
{
    if (!lua_getmetatable(L, 1))
        return 0;
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);
    lua_pushinteger(L, static_cast<lua_Integer>(lua_rawlen(L, -1)));
    return 1;
}

// The captured variable converted to the kind a property expects; false (nothing pushed) on a
// mismatch.
bool pushResolved(lua_State* L, const ScriptApi::Variant& variable, std::uint32_t kind)
{
    const char* text = nullptr;
    std::int32_t number = 0;
    bool ok = false;
    switch (kind) {
    case 1:
        if (variable.isInt() && variable.toInt(number)) {
            lua_pushinteger(L, number);
            return true;
        }
        if (variable.isString() && variable.toString(text) && text) {
            number = QString::fromUtf8(text).toInt(&ok, 10);
            if (ok)
                lua_pushinteger(L, number);
            return ok;
        }
        return false;
    case 2:
        if (variable.isInt() && variable.toInt(number)) {
            lua_pushinteger(L, number);
            return true;
        }
        if (variable.isReal() && variable.toReal(number)) {
            lua_pushnumber(L, static_cast<lua_Number>(number / 65536.0));
            return true;
        }
        if (variable.isString() && variable.toString(text) && text) {
            const double real = QString::fromUtf8(text).toDouble(&ok);
            if (ok)
                lua_pushnumber(L, static_cast<lua_Number>(real));
            return ok;
        }
        return false;
    case 3:
        if (variable.isIpAddress() && variable.toString(text)) {
            lua_pushstring(L, text);
            return true;
        }
        return false;
    case 4:
        if ((variable.isInt() || variable.isReal() || variable.isString() ||
             variable.isIpAddress()) &&
            variable.toString(text)) {
            pushText(L, QString::fromUtf8(text ? text : ""));
            return true;
        }
        return false;
    case 5:
        if (variable.isInt() && variable.toInt(number)) {
            lua_pushboolean(L, number != 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}

QString kindName(unsigned char bit)
{
    switch (bit) {
    case NilValue:
        return trText("Nil");
    case BooleanValue:
        return trText("Boolean");
    case NumberValue:
        return trText("Number");
    case StringValue:
        return trText("String");
    default:
        return trText("Table");
    }
}

PropertyMap readPropertyTable(lua_State* L, int table, unsigned char mask, const QString& prefix,
                              bool ignoreInvalid, int depth)
{
    PropertyMap map;
    luaL_checkstack(L, 4, "property table");
    table = lua_absindex(L, table);
    lua_pushnil(L);
    while (lua_next(L, table)) {
        if (lua_type(L, -2) != LUA_TSTRING) {
            log(prefix + trText("Only string keys are allowed in a property table."));
            lua_pop(L, 1);
            continue;
        }
        const QString key = textAt(L, -2);
        unsigned char kind = 0;
        const int type = lua_type(L, -1);
        if (type == LUA_TNIL)
            kind = NilValue;
        else if (type == LUA_TBOOLEAN)
            kind = BooleanValue;
        else if (lua_isnumber(L, -1))
            kind = NumberValue;
        else if (type == LUA_TSTRING)
            kind = StringValue;
        else if (type == LUA_TTABLE && depth + 1 < maxPropertyTableDepth)
            kind = TableValue;
        if (kind == 0) {
            if (!ignoreInvalid)
                log(prefix + trText("Invalid value set for key %1 in property table. Each value "
                                    "must be of type boolean, number, string, table or nil.")
                                 .arg(key));
        } else if (!(mask & kind)) {
            log(prefix + trText("Unsupported value set for key %1 in property table. %2 values "
                                "are not permitted in this case.")
                             .arg(key, kindName(kind)));
        } else if (kind == NilValue) {
            map[key] = QVariant();
        } else if (kind == BooleanValue) {
            map[key] = QVariant(lua_toboolean(L, -1) != 0);
        } else if (kind == NumberValue) {
            map[key] = QVariant(static_cast<double>(lua_tonumber(L, -1)));
        } else if (kind == StringValue) {
            map[key] = textAt(L, -1);
        } else {
            map[key] = QVariant::fromValue(
                readPropertyTable(L, -1, mask, prefix, ignoreInvalid, depth + 1));
        }
        lua_pop(L, 1);
    }
    return map;
}

} // namespace

lua_Integer optionalInteger(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TNUMBER)
        return 0;
    return luaL_checkinteger(L, index);
}

lua_State* mainThread(lua_State* L)
{
    if (!L)
        return nullptr;
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(L, -1);
    lua_pop(L, 1);
    return main;
}

lua_Integer sequenceLength(lua_State* L, int index)
{
    const auto raw = static_cast<lua_Integer>(lua_rawlen(L, index));
    const auto length = static_cast<lua_Integer>(luaL_len(L, index));
    return length < raw ? length : raw;
}

int raiseTypeError(lua_State* L, int index, const char* expected)
{
    index = lua_absindex(L, index);
    const char* got = luaL_getmetafield(L, index, "__name") == LUA_TSTRING
                          ? lua_tostring(L, -1)
                          : luaL_typename(L, index);
    return luaL_error(L, "%s expected, got %s", expected, got);
}

QString variableText(std::uint32_t index)
{
    return QCoreApplication::translate("QObject", "<variable %1>").arg(index + 1);
}

LuaBind::LuaRef toLuaValue(lua_State* L, const QVariant& value)
{
    pushLuaValue(L, value);
    return LuaBind::LuaRef::popTop(L);
}

LuaBind::LuaRef createPropertyTable(lua_State* L, const PropertyMap& properties)
{
    luaL_checkstack(L, 4, "property table");
    lua_createtable(L, 0, static_cast<int>(properties.size()));
    for (const auto& [name, value] : properties) {
        pushLuaValue(L, value);
        setField(L, name);
    }
    return LuaBind::LuaRef::popTop(L);
}

LuaBind::LuaRef createVariableInfo(lua_State* L, const QVariant& value)
{
    luaL_checkstack(L, 4, "variable information");
    lua_createtable(L, 0, 2);
    const bool variable = isVariable(value);
    lua_pushboolean(L, variable);
    lua_setfield(L, -2, "is_variable");
    if (variable)
        lua_pushinteger(L, static_cast<lua_Integer>(value.value<IoMVariable>().index) + 1);
    else
        pushLuaValue(L, value);
    lua_setfield(L, -2, "value_or_variable");
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &variableInfoMetatableKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, &variableInfoText);
        lua_setfield(L, -2, "__tostring");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &variableInfoMetatableKey);
    }
    lua_setmetatable(L, -2);
    return LuaBind::LuaRef::popTop(L);
}

LuaBind::LuaRef createDescriptionPropertyTable(lua_State* L, const PropertyMap& properties)
{
    luaL_checkstack(L, 5, "description table");
    lua_createtable(L, 0, static_cast<int>(properties.size()));
    lua_createtable(L, 0, static_cast<int>(properties.size()));
    for (const auto& [name, value] : properties) {
        if (isVariable(value))
            pushText(L, variableText(value.value<IoMVariable>().index));
        else
            pushLuaValue(L, value);
        pushText(L, name);
        lua_insert(L, -2);
        lua_rawset(L, -4);
        createVariableInfo(L, value).push();
        setField(L, name);
    }
    lua_setmetatable(L, -2);
    return LuaBind::LuaRef::popTop(L);
}

LuaBind::LuaRef createResolvedPropertyTable(lua_State* L, const PropertyMap& properties,
                                            const Variables& variables, const QString& name,
                                            bool* allUsable)
{
    if (allUsable)
        *allUsable = true;
    luaL_checkstack(L, 4, "property table");
    lua_createtable(L, 0, static_cast<int>(properties.size()));
    for (const auto& [key, value] : properties) {
        if (!isVariable(value)) {
            pushLuaValue(L, value);
            setField(L, key);
            continue;
        }
        const IoMVariable variable = value.value<IoMVariable>();
        QString fault;
        if (variable.index >= variables.size())
            fault = trText("%1: Variable assigned to %2 out of range.");
        else if (pushResolved(L, variables[variable.index], variable.kind))
            setField(L, key);
        else
            fault = trText("%1: Type mismatch in variable assigned to %2.");
        if (!fault.isEmpty()) {
            if (allUsable)
                *allUsable = false;
            log(fault.arg(name, key));
        }
    }
    return LuaBind::LuaRef::popTop(L);
}

LuaBind::LuaRef createReadOnlyTable(lua_State* L, const LuaBind::LuaRef& table, const QString& name)
{
    luaL_checkstack(L, 4, "read-only table");
    lua_newtable(L);
    lua_createtable(L, 0, 3);
    table.push();
    lua_setfield(L, -2, "__index");
    pushText(L, name);
    lua_pushcclosure(L, &readOnlyNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, &readOnlyLength);
    lua_setfield(L, -2, "__len");
    lua_setmetatable(L, -2);
    return LuaBind::LuaRef::popTop(L);
}

LuaBind::LuaRef createVariablesTable(lua_State* L, const Variables& variables,
                                     std::uint8_t leaveOut)
{
    const int count = static_cast<int>(variables.size()) - leaveOut;
    luaL_checkstack(L, 3, "variables table");
    lua_createtable(L, count > 0 ? count : 0, 0);
    for (int i = 0; i < count; ++i) {
        LuaBind::push(L, variables[static_cast<std::size_t>(i)]);
        lua_rawseti(L, -2, i + 1);
    }
    return LuaBind::LuaRef::popTop(L);
}

Variables readVariablesTable(lua_State* L, const LuaBind::LuaRef& value, const QString& name)
{
    Variables read;
    if (value.type() != LUA_TTABLE)
        return read;
    luaL_checkstack(L, 4, "variables table");
    value.push();
    const int table = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, table)) {
        const lua_Integer next = static_cast<lua_Integer>(read.size()) + 1;
        const bool isNextIndex =
            lua_type(L, -2) == LUA_TNUMBER && lua_tonumber(L, -2) == static_cast<lua_Number>(next);
        if (!isNextIndex) {
            log(name + QStringLiteral(": ") +
                trText("Invalid key detected and ignored. A variables array expects integer "
                       "keys 1, 2, 3 etc."));
            lua_pop(L, 1);
            continue;
        }
        ScriptApi::Variant variable;
        const int type = lua_type(L, -1);
        if (const auto* bound = LuaBind::testClass<ScriptApi::Variant>(L, -1))
            variable = *bound;
        else if (type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TBOOLEAN)
            variable = ScriptApi::Variant::fromLua(L, -1);
        if (variable.kind() != ScriptApi::Variant::Empty)
            read.push_back(variable);
        else
            log(name + QStringLiteral(": ") +
                trText("Value at index %1 is not valid. Values for an array of captured "
                       "variables must be of type Variant, number, string or boolean.")
                    .arg(next));
        lua_pop(L, 1);
    }
    lua_settop(L, table - 1);
    return read;
}

bool hasPrefix(const Variables& variables, const Variables& prefix)
{
    if (prefix.size() > variables.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (variables[i] != prefix[i])
            return false;
    return true;
}

PropertyMap createPropertyMap(const LuaBind::LuaRef& value, unsigned char mask,
                              const QString& prefix, bool ignoreInvalid)
{
    if (value.type() != LUA_TTABLE) {
        log(prefix +
            trText("A property table is expected but the value passed in is not a table."));
        return {};
    }
    lua_State* L = value.state();
    value.push();
    PropertyMap map = readPropertyTable(L, -1, mask, prefix, ignoreInvalid, 0);
    lua_pop(L, 1);
    return map;
}

} // namespace IoMLuaUtils
