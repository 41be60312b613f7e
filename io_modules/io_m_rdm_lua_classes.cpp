#include "io_modules/io_m_rdm_lua_classes.h"

#include "io_modules/io_m_api_names.h"
#include "protocols/rdm_fixture_device_info.h"
#include "script/api/script_object_lookups.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include <cstdint>

namespace IoMRdmLuaClasses {

namespace {

using Rdm::DeviceId;
using Rdm::FixtureDeviceInfo;
using Rdm::UniverseKey;

template <typename T> T unsignedArgument(lua_State* L, int index)
{
    return static_cast<T>(luaL_checkinteger(L, index));
}

// Unsigned 32-bit values above 2147483647 read as negative Lua integers.
void pushUnsigned(lua_State* L, std::uint32_t value)
{
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<std::int32_t>(value)));
}

void pushStdText(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
}

// A Lua integer is 32 bits wide; the 48-bit id is the integer widened with its sign.
void setWhole(DeviceId& id, lua_Integer uid)
{
    const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(uid));
    id.manufacturer = static_cast<std::uint16_t>(whole >> 32);
    id.device = static_cast<std::uint32_t>(whole);
    id.subDevice = 0;
}

// Device id in the upper 32 bits, the sub-device in bits 16 to 31, the manufacturer below.
std::uint64_t deviceIdWord(const DeviceId& id)
{
    return std::uint64_t(id.device) << 32 | std::uint64_t(id.subDevice) << 16 | id.manufacturer;
}

void setParts(DeviceId& id, lua_State* L, int first)
{
    id.manufacturer = unsignedArgument<std::uint16_t>(L, first);
    id.device = unsignedArgument<std::uint32_t>(L, first + 1);
    id.subDevice = unsignedArgument<std::uint16_t>(L, first + 2);
}

int deviceIdNewInParts(lua_State* L)
{
    DeviceId id;
    setParts(id, L, 1);
    LuaBind::push(L, id);
    return 1;
}

int deviceIdNewWhole(lua_State* L)
{
    DeviceId id;
    setWhole(id, luaL_checkinteger(L, 1));
    LuaBind::push(L, id);
    return 1;
}

int deviceIdSetParts(lua_State* L)
{
    setParts(*LuaBind::checkClass<DeviceId>(L, 1), L, 2);
    return 0;
}

int deviceIdSetWhole(lua_State* L)
{
    setWhole(*LuaBind::checkClass<DeviceId>(L, 1), luaL_checkinteger(L, 2));
    return 0;
}

int deviceIdSetBroadcast(lua_State* L)
{
    DeviceId& id = *LuaBind::checkClass<DeviceId>(L, 1);
    id.manufacturer = unsignedArgument<std::uint16_t>(L, 2);
    id.device = 0xFFFFFFFFu;
    return 0;
}

int deviceIdBroadcast(lua_State* L)
{
    const DeviceId& id = *LuaBind::checkClass<DeviceId>(L, 1);
    lua_pushboolean(L, id.manufacturer == 0xFFFF && id.device == 0xFFFFFFFFu);
    return 1;
}

int deviceIdText(lua_State* L)
{
    const QByteArray text = Rdm::uidToString(*LuaBind::checkClass<DeviceId>(L, 1)).toUtf8();
    lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
    return 1;
}

// Both operands of the same class, or not equal (and not ordered).
template <typename T, typename Compare> int compareValues(lua_State* L, Compare compare)
{
    const T* a = LuaBind::testClass<T>(L, 1);
    const T* b = LuaBind::testClass<T>(L, 2);
    lua_pushboolean(L, a && b && compare(*a, *b));
    return 1;
}

int deviceIdEqual(lua_State* L)
{
    return compareValues<DeviceId>(L, [](const DeviceId& a, const DeviceId& b) { return a == b; });
}

int deviceIdLess(lua_State* L)
{
    return compareValues<DeviceId>(
        L, [](const DeviceId& a, const DeviceId& b) { return deviceIdWord(a) < deviceIdWord(b); });
}

template <typename Field, Field FixtureDeviceInfo::*member> int infoNumber(lua_State* L)
{
    pushUnsigned(L, LuaBind::checkClass<FixtureDeviceInfo>(L, 1)->*member);
    return 1;
}

int infoOutputDevice(lua_State* L)
{
    pushStdText(L,
                Rdm::universeKeyToString(LuaBind::checkClass<FixtureDeviceInfo>(L, 1)->universe));
    return 1;
}

int infoPort(lua_State* L)
{
    pushUnsigned(L, LuaBind::checkClass<FixtureDeviceInfo>(L, 1)->universe.port());
    return 1;
}

int infoUid(lua_State* L)
{
    LuaBind::push(L, LuaBind::checkClass<FixtureDeviceInfo>(L, 1)->uid);
    return 1;
}

UniverseKey numberedKey(std::uint16_t kind, std::uint32_t number)
{
    UniverseKey key;
    key.kind = kind;
    key.value = number;
    return key;
}

int keyNewDmx(lua_State* L)
{
    LuaBind::push(L, numberedKey(1, unsignedArgument<std::uint32_t>(L, 1)));
    return 1;
}

int keyNewArtnet(lua_State* L)
{
    LuaBind::push(L, numberedKey(4, unsignedArgument<std::uint32_t>(L, 1)));
    return 1;
}

// Kind 128: the device-type code in the low 16 bits, then the node number, then the output.
template <std::uint16_t deviceType> int keyNewNodeOutput(lua_State* L)
{
    const auto node = unsignedArgument<std::uint8_t>(L, 1);
    const auto output = unsignedArgument<std::uint8_t>(L, 2);
    LuaBind::push(
        L, numberedKey(128, deviceType | std::uint32_t(node) << 16 | std::uint32_t(output) << 24));
    return 1;
}

int keyPort(lua_State* L)
{
    pushUnsigned(L, LuaBind::checkClass<UniverseKey>(L, 1)->port());
    return 1;
}

int keySetPort(lua_State* L)
{
    UniverseKey& key = *LuaBind::checkClass<UniverseKey>(L, 1);
    const auto port = unsignedArgument<std::uint32_t>(L, 2);
    if (key.kind == 1 || key.kind == 4)
        key.value = port;
    else if (key.kind == 128)
        key.value = (key.value & 0x00FFFFFFu) | (port & 0xFFu) << 24;
    return 0;
}

int keyText(lua_State* L)
{
    pushStdText(L, Rdm::universeKeyToString(*LuaBind::checkClass<UniverseKey>(L, 1)));
    return 1;
}

int keyEqual(lua_State* L)
{
    return compareValues<UniverseKey>(
        L, [](const UniverseKey& a, const UniverseKey& b) { return a == b; });
}

int keyLess(lua_State* L)
{
    return compareValues<UniverseKey>(
        L, [](const UniverseKey& a, const UniverseKey& b) { return a < b; });
}

// The controller-script universe the key names, or nil.
int keyUniverse(lua_State* L)
{
    const UniverseKey key = *LuaBind::checkClass<UniverseKey>(L, 1);
    switch (key.kind) {
    case 1:
        ScriptApi::findUniverse(1, static_cast<std::int32_t>(key.value) + 1, L);
        break;
    case 4:
        ScriptApi::findUniverse(4, static_cast<std::int32_t>(key.value), L);
        break;
    case 128:
        ScriptApi::findFqwUniverse(static_cast<std::uint8_t>(key.value & 0xFF),
                                   static_cast<std::uint8_t>((key.value >> 16) & 0xFF),
                                   static_cast<std::int32_t>(key.value >> 24) + 1, L);
        break;
    default:
        lua_pushnil(L);
        break;
    }
    return 1;
}

struct Constant
{
    const char* name;
    lua_Integer value;
};

// In order of registration: request results, ANSI E1.20 status types and parameter ids.
const Constant rdmConstants[] = {
    {"USER_CANCELLED", 4},
    {"TIMEOUT", 1},
    {"COLLISION", 2},
    {"INTERNAL_ERROR", 3},
    {"LENGTH_INVALID", 5},
    {"CHECKSUM_INVALID", 6},
    {"STATUS_NONE", 0x00},
    {"STATUS_GET_LAST_MESSAGE", 0x01},
    {"STATUS_ADVISORY", 0x02},
    {"STATUS_WARNING", 0x03},
    {"STATUS_ERROR", 0x04},
    {"DISC_UNIQUE_BRANCH", 0x0001},
    {"DISC_MUTE", 0x0002},
    {"DISC_UN_MUTE", 0x0003},
    {"PROXIED_DEVICES", 0x0010},
    {"PROXIED_DEVICE_COUNT", 0x0011},
    {"QUEUED_MESSAGE", 0x0020},
    {"STATUS_MESSAGES", 0x0030},
    {"STATUS_ID_DESCRIPTION", 0x0031},
    {"CLEAR_STATUS_ID", 0x0032},
    {"SUB_DEVICE_STATUS_REPORT_THRESHOLD", 0x0033},
    {"SUPPORTED_PARAMETERS", 0x0050},
    {"PARAMETER_DESCRIPTION", 0x0051},
    {"DEVICE_INFO", 0x0060},
    {"PRODUCT_DETAIL_ID_LIST", 0x0070},
    {"DEVICE_MODEL_DESCRIPTION", 0x0080},
    {"MANUFACTURER_LABEL", 0x0081},
    {"DEVICE_LABEL", 0x0082},
    {"FACTORY_DEFAULTS", 0x0090},
    // Spelt as module scripts know it; the standard's LANGUAGE_CAPABILITIES.
    {"LANGUAGE_CAPABILITES", 0x00A0},
    {"LANGUAGE", 0x00B0},
    {"SOFTWARE_VERSION_LABEL", 0x00C0},
    {"BOOT_SOFTWARE_VERSION_ID", 0x00C1},
    {"BOOT_SOFTWARE_VERSION_LABEL", 0x00C2},
    {"DMX_PERSONALITY", 0x00E0},
    {"DMX_PERSONALITY_DESCRIPTION", 0x00E1},
    {"DMX_START_ADDRESS", 0x00F0},
    {"SLOT_INFO", 0x0120},
    {"SLOT_DESCRIPTION", 0x0121},
    {"DEFAULT_SLOT_VALUE", 0x0122},
    {"SENSOR_DEFINITION", 0x0200},
    {"SENSOR_VALUE", 0x0201},
    {"RECORD_SENSORS", 0x0202},
    {"DEVICE_HOURS", 0x0400},
    {"LAMP_HOURS", 0x0401},
    {"LAMP_STRIKES", 0x0402},
    {"LAMP_STATE", 0x0403},
    {"LAMP_ON_MODE", 0x0404},
    {"DEVICE_POWER_CYCLES", 0x0405},
    {"DISPLAY_INVERT", 0x0500},
    {"DISPLAY_LEVEL", 0x0501},
    {"PAN_INVERT", 0x0600},
    {"TILT_INVERT", 0x0601},
    {"PAN_TILT_SWAP", 0x0602},
    {"REAL_TIME_CLOCK", 0x0603},
    {"IDENTIFY_DEVICE", 0x1000},
    {"RESET_DEVICE", 0x1001},
    {"POWER_STATE", 0x1010},
    {"PERFORM_SELFTEST", 0x1020},
    {"SELF_TEST_DESCRIPTION", 0x1021},
    {"CAPTURE_PRESET", 0x1030},
    {"PRESET_PLAYBACK", 0x1031},
};
static_assert(std::size(rdmConstants) == 62);

} // namespace

void registerDeviceId(const LuaBind::Namespace& rdm)
{
    LuaBind::Class<DeviceId>(rdm.state(), "DeviceId")
        .staticFunction("new_in_parts", &deviceIdNewInParts)
        .staticFunction("new_whole", &deviceIdNewWhole)
        .method("set_id_parts", &deviceIdSetParts)
        .method("set_id_whole", &deviceIdSetWhole)
        .method("set_broadcast", &deviceIdSetBroadcast)
        .getter("broadcast", &deviceIdBroadcast)
        .metamethod("__tostring", &deviceIdText)
        .metamethod("__eq", &deviceIdEqual)
        .metamethod("__lt", &deviceIdLess)
        .end(rdm);
}

void registerDeviceInfo(const LuaBind::Namespace& rdm)
{
    using Info = FixtureDeviceInfo;
    LuaBind::Class<Info>(rdm.state(), "DeviceInfo")
        .withClassTable()
        .getter("fixture_number", &infoNumber<std::uint32_t, &Info::fixtureNumber>)
        .getter("output_device", &infoOutputDevice)
        .getter("port", &infoPort)
        .getter("rdm_uid", &infoUid)
        .getter("rdm_protocol_version", &infoNumber<std::uint16_t, &Info::protocolVersion>)
        .getter("model_id", &infoNumber<std::uint16_t, &Info::modelId>)
        .getter("product_category", &infoNumber<std::uint16_t, &Info::productCategory>)
        .getter("software_version", &infoNumber<std::uint32_t, &Info::softwareVersion>)
        .getter("footprint", &infoNumber<std::uint16_t, &Info::footprint>)
        .getter("address", &infoNumber<std::uint16_t, &Info::startAddress>)
        .getter("current_personality", &infoNumber<std::uint8_t, &Info::currentPersonality>)
        .getter("personality_count", &infoNumber<std::uint8_t, &Info::personalityCount>)
        .getter("sub_device_count", &infoNumber<std::uint16_t, &Info::subDeviceCount>)
        .getter("sensor_count", &infoNumber<std::uint8_t, &Info::sensorCount>)
        .end(rdm);
}

void registerUniverseKey(const LuaBind::Namespace& rdm, const SoftwareVersion& version)
{
    LuaBind::Class<UniverseKey> key(rdm.state(), "UniverseKey");
    key.staticFunction("new_dmx", &keyNewDmx)
        .staticFunction("new_artnet", &keyNewArtnet)
        .staticFunction("new_muvg4", &keyNewNodeOutput<114>)
        .staticFunction("new_fqw10", &keyNewNodeOutput<110>)
        .staticFunction("new_fqw20", &keyNewNodeOutput<109>)
        .getter("port", &keyPort)
        .setter("port", &keySetPort)
        .metamethod("__tostring", &keyText)
        .metamethod("__eq", &keyEqual)
        .metamethod("__lt", &keyLess);
    if (ioModuleApiAtLeast(version, 2, 7, 0))
        key.getter("universe", &keyUniverse);
    key.end(rdm);
}

void registerConstants(const LuaBind::Namespace& rdm)
{
    for (const Constant& constant : rdmConstants)
        rdm.constant(constant.name, constant.value);
}

} // namespace IoMRdmLuaClasses
