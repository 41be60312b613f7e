// The script members that describe the controller running the script: the namespaces "system"
// (API version 1 on), "hardware" (version 0), "web_server" and "protocol_interface", the
// controllers, remote devices and log and network settings, and the utilities hash_string,
// hash_table and format_raw_data. With no controller hardware behind the scripts most of them
// answer fixed placeholder values; the interface addresses come from the machine's default
// network interface.
#pragma once

#include <QByteArray>

#include <cstdint>

struct lua_State;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

enum class InterfaceProperty { IpAddress = 0, SubnetMask = 1, Gateway = 2, BroadcastAddress = 3 };

// The property of the default network interface (index -1) as dotted-quad text; 0.0.0.0 (and
// broadcast 255.255.255.255) when the machine's table has no such interface. `systemValue` is
// true for the "system" and "hardware" namespaces, false for "protocol_interface"; both read
// the same interface.
template <InterfaceProperty property, bool systemValue> int interfacePropertyHelper(lua_State* L);

void registerSystemNamespace(const LuaBind::Namespace& target, int version);
void registerHardwareNamespace(const LuaBind::Namespace& target);
void registerWebServerNamespace(const LuaBind::Namespace& target);
void registerProtocolInterfaceNamespace(const LuaBind::Namespace& target);

// The digest of the bytes by a QCryptographicHash method number (0 MD4 ... 6 SHA-512, 7-10
// Keccak, 11-14 SHA-3); false for another number.
bool hashBytes(const QByteArray& bytes, std::int32_t method, QByteArray& digest);

int getLogLevel(lua_State* L);
int getSyslogIpAddress(lua_State* L);
int getCurrentController(lua_State* L);
// Controller number to Controller, for every controller of the project.
int getControllers(lua_State* L);
int isControllerOnline(lua_State* L);
// Device type to the list of device numbers, in array order.
int getRemoteDevices(lua_State* L);
int getResourcePath(lua_State* L);
int hashString(lua_State* L);
int hashTable(lua_State* L);
int formatRawData(lua_State* L);

} // namespace ScriptApi
