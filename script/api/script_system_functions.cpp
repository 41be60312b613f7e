#include "script/api/script_system_functions.h"

#include "script/api/controller.h"
#include "script/api/script_api_support.h"
#include "script/api/script_date_time.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include "model/controller.h"
#include "model/remote_device.h"
#include "protocols/network_interfaces.h"
#include "zelkor_core/date_time.h"
#include "zelkor_core/software_version.h"

#include "archive/object_iterator.h"

#include <QCryptographicHash>

#include <lua.hpp>

#include <cmath>

namespace ScriptApi {

namespace {

constexpr std::int32_t defaultInterface = -1;
constexpr const char* unknownText = "Unknown";

int unknown(lua_State* L)
{
    lua_pushstring(L, unknownText);
    return 1;
}

int emptyText(lua_State* L)
{
    lua_pushstring(L, "");
    return 1;
}

int emptyList(lua_State* L)
{
    lua_newtable(L);
    return 1;
}

int unsetDateTime(lua_State* L)
{
    pushDateTime(L, DateTime());
    return 1;
}

int firmwareVersion(lua_State* L)
{
    const std::string text = SoftwareVersion::toStdString(SoftwareVersion(2, 0, 3, 0));
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

void pushDottedQuad(lua_State* L, std::uint32_t address)
{
    lua_pushfstring(L, "%d.%d.%d.%d", int(address >> 24), int((address >> 16) & 0xFF),
                    int((address >> 8) & 0xFF), int(address & 0xFF));
}

// The members "system" and "hardware" share.
void addCommonSystemMembers(const LuaBind::Namespace& ns)
{
    ns.getter("channel_capacity", &answerZero)
        .getter("serial_number", &emptyText)
        .getter("memory_total", &unknown)
        .getter("memory_used", &unknown)
        .getter("bootloader_version", &unknown)
        .getter("firmware_version", &firmwareVersion)
        .getter("reset_reason", &unknown)
        .getter("ip_address", &interfacePropertyHelper<InterfaceProperty::IpAddress, true>)
        .getter("subnet_mask", &interfacePropertyHelper<InterfaceProperty::SubnetMask, true>)
        .getter("default_gateway", &interfacePropertyHelper<InterfaceProperty::Gateway, true>);
}

std::int32_t hashMethod(lua_State* L, int index)
{
    const std::int32_t method = requireInt(L, argument(L, index));
    if (method < 0 || method > 14)
        raisePlain(L, "Invalid hash method");
    return method;
}

QByteArray digestOf(lua_State* L, const QByteArray& bytes, std::int32_t method)
{
    QByteArray digest;
    if (!hashBytes(bytes, method, digest))
        raisePlain(L, "Invalid hash method");
    return digest;
}

} // namespace

template <InterfaceProperty property, bool systemValue> int interfacePropertyHelper(lua_State* L)
{
    const std::uint32_t address = NetworkInterfaces::getInterfaceIpAddress(defaultInterface);
    const std::uint32_t mask = NetworkInterfaces::getInterfaceNetmask(defaultInterface);
    switch (property) {
    case InterfaceProperty::IpAddress:
        pushDottedQuad(L, address);
        break;
    case InterfaceProperty::SubnetMask:
        pushDottedQuad(L, mask);
        break;
    case InterfaceProperty::Gateway:
        pushDottedQuad(L, NetworkInterfaces::getInterfaceGateway(defaultInterface));
        break;
    case InterfaceProperty::BroadcastAddress:
        pushDottedQuad(L, address | ~mask);
        break;
    }
    return 1;
}

void registerSystemNamespace(const LuaBind::Namespace& target, int version)
{
    const LuaBind::Namespace ns = target.beginNamespace("system");
    if (version >= 11)
        ns.getter("lua_memory_used", &unknown).getter("lua_memory_allowed", &unknown);
    if (version >= 5)
        ns.getter("dns_servers", &emptyList);
    if (version >= 3)
        ns.getter("broadcast_address",
                  &interfacePropertyHelper<InterfaceProperty::BroadcastAddress, true>);
    ns.getter("hardware_type", &unknown)
        .getter(version >= 5 ? "memory_available" : "memory_free", &unknown)
        .getter("storage_size", &unknown)
        .getter("last_boot_time", &unsetDateTime);
    addCommonSystemMembers(ns);
}

void registerHardwareNamespace(const LuaBind::Namespace& target)
{
    const LuaBind::Namespace ns = target.beginNamespace("hardware");
    ns.rawFunction("get_last_power_on", &unsetDateTime)
        .getter("type", &unknown)
        .getter("memory_free", &unknown)
        .getter("memory_card_size", &unknown);
    addCommonSystemMembers(ns);
}

void registerWebServerNamespace(const LuaBind::Namespace& target)
{
    target.beginNamespace("web_server")
        .getter("is_enabled", &answerFalse)
        .getter("http_port", &answerZero)
        .getter("https_port", &answerZero);
}

void registerProtocolInterfaceNamespace(const LuaBind::Namespace& target)
{
    target.beginNamespace("protocol_interface")
        .getter("has_interface", &answerFalse)
        .getter("is_up", &answerFalse)
        .getter("ip_address", &interfacePropertyHelper<InterfaceProperty::IpAddress, false>)
        .getter("subnet_mask", &interfacePropertyHelper<InterfaceProperty::SubnetMask, false>)
        .getter("gateway", &interfacePropertyHelper<InterfaceProperty::Gateway, false>)
        .getter("broadcast_address",
                &interfacePropertyHelper<InterfaceProperty::BroadcastAddress, false>);
}

bool hashBytes(const QByteArray& bytes, std::int32_t method, QByteArray& digest)
{
    if (method < 0 || method > 14)
        return false;
    digest = QCryptographicHash::hash(bytes, static_cast<QCryptographicHash::Algorithm>(method));
    return true;
}

int getLogLevel(lua_State* L)
{
    lua_pushinteger(L, 5);
    return 1;
}

int getSyslogIpAddress(lua_State* L)
{
    return emptyText(L);
}

int getCurrentController(lua_State* L)
{
    LuaBind::push(L, Controller(-1));
    return 1;
}

int getControllers(lua_State* L)
{
    lua_newtable(L);
    for (Archive::ObjectIterator<::Controller> it; it.next();) {
        LuaBind::push(L, Controller(static_cast<std::int32_t>(it.id())));
        lua_rawseti(L, -2, static_cast<lua_Integer>(it.get()->userId().number()));
    }
    return 1;
}

int isControllerOnline(lua_State* L)
{
    requireInt(L, argument(L, 1));
    lua_pushboolean(L, false);
    return 1;
}

int getRemoteDevices(lua_State* L)
{
    lua_newtable(L);
    for (Archive::ObjectIterator<RemoteDevice> it; it.next();) {
        const RemoteDevice& device = *it.get();
        if (lua_rawgeti(L, -1, device.deviceType()) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_rawseti(L, -3, device.deviceType());
        }
        lua_pushinteger(L, device.deviceNumber());
        lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2) + 1));
        lua_pop(L, 1);
    }
    return 1;
}

int getResourcePath(lua_State* L)
{
    return unknown(L);
}

int hashString(lua_State* L)
{
    const std::int32_t method = hashMethod(L, 2);
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const QByteArray digest = digestOf(L, QByteArray(text, static_cast<int>(length)), method);
    lua_pushlstring(L, digest.constData(), static_cast<std::size_t>(digest.size()));
    return 1;
}

int hashTable(lua_State* L)
{
    const std::int32_t method = hashMethod(L, 2);
    if (!lua_istable(L, 1))
        return raisePlain(L, "Argument #1 not a table");
    QByteArray bytes;
    // Raw reads up to the raw length: no metamethod runs, so the loop ends with the table.
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, 1));
    for (lua_Integer key = 1; key <= length; ++key) {
        const bool number = lua_rawgeti(L, 1, key) == LUA_TNUMBER;
        if (number) {
            // The low 8 bits of the integer part; integers are taken whole (the state's float
            // numbers lose the low bits beyond 2^24), non-finite values read as 0.
            std::int64_t whole = 0;
            if (lua_isinteger(L, -1)) {
                whole = static_cast<std::int64_t>(lua_tointeger(L, -1));
            } else {
                const lua_Number value = lua_tonumber(L, -1);
                if (std::isfinite(value) && std::fabs(value) < 9.2e18)
                    whole = std::int64_t(value);
            }
            bytes.append(static_cast<char>(whole & 0xFF));
        }
        lua_pop(L, 1);
        if (!number)
            break;
    }
    const QByteArray digest = digestOf(L, bytes, method);
    lua_createtable(L, digest.size(), 0);
    for (int i = 0; i < digest.size(); ++i) {
        lua_pushinteger(L, static_cast<std::uint8_t>(digest[i]));
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

int formatRawData(lua_State* L)
{
    std::size_t length = 0;
    const char* bytes = luaL_checklstring(L, 1, &length);
    std::size_t separatorLength = 0;
    const char* separator = lua_gettop(L) >= 2 ? luaL_checklstring(L, 2, &separatorLength) : "";
    static const char digits[] = "0123456789abcdef";
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (std::size_t i = 0; i < length; ++i) {
        if (i != 0)
            luaL_addlstring(&buffer, separator, separatorLength);
        const auto byte = static_cast<unsigned char>(bytes[i]);
        luaL_addchar(&buffer, digits[byte >> 4]);
        luaL_addchar(&buffer, digits[byte & 0x0F]);
    }
    luaL_pushresult(&buffer);
    return 1;
}

} // namespace ScriptApi
