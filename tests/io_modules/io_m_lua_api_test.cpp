// The versioned API namespaces of module states and the RDM value classes in them.
#include "io_m_lua_fixture.h"

#include "io_modules/io_m_api_names.h"
#include "io_modules/io_m_lua_api.h"
#include "io_modules/io_m_lua_utils.h"
#include "model/io_m_meta_types.h"
#include "protocols/rdm_fixture_device_info.h"
#include "script/lua_controller.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class IoMLuaApiTest : public IoMLuaFixture
{
protected:
    IoMLuaApiTest()
    {
        registerIoMMetaTypes();
        IoMLuaApi::registerAll(L);
    }
};

TEST_F(IoMLuaApiTest, EachVersionNamespaceHoldsWhatItsVersionOffers)
{
    struct Row
    {
        const char* expression;
        const char* v100;
        const char* v200;
        const char* v210;
        const char* v230;
        const char* v240;
        const char* v250;
    };
    const Row rows[] = {
        {"type(%s)", "table", "table", "table", "table", "table", "table"},
        {"type(%s.gpio)", "nil", "table", "table", "table", "table", "table"},
        {"type(%s.gpio and %s.gpio.AnalogInputInterface)", "nil", "table", "table", "table",
         "table", "table"},
        {"type(%s.SerialInterface)", "nil", "table", "table", "table", "table", "table"},
        {"type(%s.net and %s.net.SslEncoding)", "nil", "nil", "table", "table", "table", "table"},
        {"type(%s.rdm)", "nil", "nil", "nil", "table", "table", "table"},
        {"type(%s.rdm and %s.rdm.DeviceInfo)", "nil", "nil", "nil", "table", "table", "table"},
        {"type(%s.Stream) .. type(%s.Timer)", "tabletable", "tabletable", "tabletable",
         "tabletable", "tabletable", "tabletable"},
        {"type(%s.Stream.READ_ONLY_MODE)", "number", "number", "number", "number", "number",
         "number"},
        {"type(%s.Alarm)", "nil", "table", "table", "table", "table", "table"},
        {"type(%s.Stopwatch)", "nil", "table", "table", "table", "table", "table"},
        {"type(%s.AnalogInput)", "nil", "table", "table", "table", "table", "table"},
        {"type(%s.DigitalInput)", "nil", "table", "table", "table", "table", "table"},
        {"type(%s.DigitalOutput)", "nil", "table", "table", "table", "table", "table"},
        {"type(%s.rdm and %s.rdm.discover)", "nil", "nil", "nil", "function", "function",
         "function"},
        {"type(%s.rdm and %s.rdm.Response)", "nil", "nil", "nil", "table", "table", "table"},
        {"type(%s.rdm and %s.rdm.DiscoveryResponse)", "nil", "nil", "nil", "table", "table",
         "table"},
        {"type(%s.ModuleProperty)", "nil", "nil", "nil", "nil", "nil", "table"},
        {"type(%s.InstanceProperty)", "nil", "nil", "nil", "nil", "nil", "table"},
    };
    const char* names[] = {"iomodulesV100", "iomodulesV200", "iomodulesV210",
                           "iomodulesV230", "iomodulesV240", "iomodulesV250"};
    for (const Row& row : rows) {
        const char* expected[] = {row.v100, row.v200, row.v210, row.v230, row.v240, row.v250};
        for (int i = 0; i < 6; ++i) {
            std::string expression = row.expression;
            for (std::size_t at; (at = expression.find("%s")) != std::string::npos;)
                expression.replace(at, 2, names[i]);
            EXPECT_EQ(eval(expression), expected[i]) << expression;
        }
    }
    for (const char* name :
         {"iomodulesV220", "iomodulesV221", "iomodulesV260", "iomodulesV270", "v1", "v2"})
        EXPECT_EQ(eval(std::string("type(") + name + ")"), "table") << name;
    EXPECT_EQ(eval("iomodulesV210.net.SslEncoding.PEM .. iomodulesV210.net.SslEncoding.DER"), "01");
    EXPECT_NE(failureOf("iomodulesV270.net.SslEncoding.PEM = 5").find("'PEM' is read-only"),
              std::string::npos);
}

TEST_F(IoMLuaApiTest, APreReleaseCountsBelowItsVersion)
{
    lua_State* other = luaL_newstate();
    IoMLuaApi::registerVersion(other,
                               SoftwareVersion(2, 5, 0, SoftwareVersion::ReleaseCandidate | 1));
    lua_getglobal(other, "iomodulesV250");
    ASSERT_TRUE(lua_istable(other, -1));
    EXPECT_EQ(lua_getfield(other, -1, "ModuleProperty"), LUA_TNIL);
    EXPECT_EQ(lua_getfield(other, -2, "rdm"), LUA_TTABLE);
    lua_close(other);

    EXPECT_EQ(ioModuleApiGateText(QStringLiteral("get_status"), 2, 2),
              QStringLiteral("get_status requires API version 2.2 or newer"));
    struct Row
    {
        SoftwareVersion version;
        bool raises;
    };
    for (const Row& row : {Row{{2, 1, 0}, true}, Row{{2, 2, 0, 0x41}, true}, Row{{2, 2, 0}, false},
                           Row{{2, 7, 0}, false}}) {
        static SoftwareVersion moduleVersion;
        moduleVersion = row.version;
        lua_pushcfunction(L, [](lua_State* state) {
            requireIoModuleApi(state, moduleVersion, "get_status", 2, 2);
            return 0;
        });
        const int status = lua_pcall(L, 0, 0, 0);
        EXPECT_EQ(status != LUA_OK, row.raises) << SoftwareVersion::toStdString(row.version);
        if (status != LUA_OK) {
            EXPECT_STREQ(lua_tostring(L, -1), "get_status requires API version 2.2 or newer");
            lua_pop(L, 1);
        }
    }
}

// The E1.20 values as OLA's RDMEnums.h has them.
std::map<std::string, long> olaRdmValues()
{
    std::map<std::string, long> values;
    QFile header(QStringLiteral("/usr/include/ola/rdm/RDMEnums.h"));
    if (!header.open(QIODevice::ReadOnly))
        return values;
    const QString text = QString::fromUtf8(header.readAll());
    const QRegularExpression entry(
        QStringLiteral("^\\s*(PID_\\w+|STATUS_\\w+)\\s*=\\s*(0x[0-9A-Fa-f]+|\\d+)"),
        QRegularExpression::MultilineOption);
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        values[match.captured(1).toStdString()] = match.captured(2).toLong(nullptr, 0);
    }
    return values;
}

TEST_F(IoMLuaApiTest, RdmConstantsHaveTheStandardsValues)
{
    const std::map<std::string, long> ola = olaRdmValues();
    ASSERT_FALSE(ola.empty()) << "libola-dev's RDMEnums.h is missing (scripts/install-deps)";
    const char* parameters[] = {"DISC_UNIQUE_BRANCH",
                                "DISC_MUTE",
                                "DISC_UN_MUTE",
                                "PROXIED_DEVICES",
                                "PROXIED_DEVICE_COUNT",
                                "QUEUED_MESSAGE",
                                "STATUS_MESSAGES",
                                "STATUS_ID_DESCRIPTION",
                                "CLEAR_STATUS_ID",
                                "SUB_DEVICE_STATUS_REPORT_THRESHOLD",
                                "SUPPORTED_PARAMETERS",
                                "PARAMETER_DESCRIPTION",
                                "DEVICE_INFO",
                                "PRODUCT_DETAIL_ID_LIST",
                                "DEVICE_MODEL_DESCRIPTION",
                                "MANUFACTURER_LABEL",
                                "DEVICE_LABEL",
                                "FACTORY_DEFAULTS",
                                "LANGUAGE_CAPABILITES",
                                "LANGUAGE",
                                "SOFTWARE_VERSION_LABEL",
                                "BOOT_SOFTWARE_VERSION_ID",
                                "BOOT_SOFTWARE_VERSION_LABEL",
                                "DMX_PERSONALITY",
                                "DMX_PERSONALITY_DESCRIPTION",
                                "DMX_START_ADDRESS",
                                "SLOT_INFO",
                                "SLOT_DESCRIPTION",
                                "DEFAULT_SLOT_VALUE",
                                "SENSOR_DEFINITION",
                                "SENSOR_VALUE",
                                "RECORD_SENSORS",
                                "DEVICE_HOURS",
                                "LAMP_HOURS",
                                "LAMP_STRIKES",
                                "LAMP_STATE",
                                "LAMP_ON_MODE",
                                "DEVICE_POWER_CYCLES",
                                "DISPLAY_INVERT",
                                "DISPLAY_LEVEL",
                                "PAN_INVERT",
                                "TILT_INVERT",
                                "PAN_TILT_SWAP",
                                "REAL_TIME_CLOCK",
                                "IDENTIFY_DEVICE",
                                "RESET_DEVICE",
                                "POWER_STATE",
                                "PERFORM_SELFTEST",
                                "SELF_TEST_DESCRIPTION",
                                "CAPTURE_PRESET",
                                "PRESET_PLAYBACK"};
    const char* statusTypes[] = {"STATUS_NONE", "STATUS_GET_LAST_MESSAGE", "STATUS_ADVISORY",
                                 "STATUS_WARNING", "STATUS_ERROR"};
    const std::pair<const char*, int> results[] = {{"USER_CANCELLED", 4}, {"TIMEOUT", 1},
                                                   {"COLLISION", 2},      {"INTERNAL_ERROR", 3},
                                                   {"LENGTH_INVALID", 5}, {"CHECKSUM_INVALID", 6}};
    EXPECT_EQ(std::size(parameters) + std::size(statusTypes) + std::size(results), 62u);
    for (const char* name : parameters) {
        std::string olaName = std::string("PID_") + name;
        if (olaName == "PID_LANGUAGE_CAPABILITES")
            olaName = "PID_LANGUAGE_CAPABILITIES";
        ASSERT_TRUE(ola.count(olaName)) << olaName;
        EXPECT_EQ(eval(std::string("iomodulesV230.rdm.") + name), std::to_string(ola.at(olaName)))
            << name;
    }
    for (const char* name : statusTypes)
        EXPECT_EQ(eval(std::string("iomodulesV270.rdm.") + name), std::to_string(ola.at(name)))
            << name;
    for (const auto& [name, value] : results)
        EXPECT_EQ(eval(std::string("iomodulesV230.rdm.") + name), std::to_string(value)) << name;
    EXPECT_EQ(eval("iomodulesV230.rdm.LANGUAGE_CAPABITIES"), "nil");
}

TEST_F(IoMLuaApiTest, DeviceIds)
{
    run("DeviceId = iomodulesV230.rdm.DeviceId");
    const std::pair<const char*, const char*> cases[] = {
        {"tostring(DeviceId.new_in_parts(0x1234, 1, 0))", "1234:00000001"},
        {"tostring(DeviceId.new_in_parts(0x1234, 1, 3))", "1234:00000001:3"},
        {"DeviceId.new_in_parts(0x1234, 1, 0) == DeviceId.new_in_parts(0x1234, 1, 0)", "true"},
        {"DeviceId.new_in_parts(0x1234, 1, 0) == DeviceId.new_in_parts(0x1234, 1, 3)", "false"},
        {"DeviceId.new_in_parts(0x1234, 1, 0) < DeviceId.new_in_parts(0x1234, 1, 3)", "true"},
        {"DeviceId.new_in_parts(0x1234, 1, 3) < DeviceId.new_in_parts(0x1234, 1, 0)", "false"},
        // The device id weighs more than the sub-device, the sub-device more than the maker.
        {"DeviceId.new_in_parts(0xFFFF, 1, 9) < DeviceId.new_in_parts(0, 2, 0)", "true"},
        {"DeviceId.new_in_parts(0xFFFF, 1, 0) < DeviceId.new_in_parts(0, 1, 1)", "true"},
        {"tostring(DeviceId.new_whole(-1))", "ffff:ffffffff"},
        {"DeviceId.new_whole(-1).broadcast", "true"},
        {"tostring(DeviceId.new_whole(5))", "0000:00000005"},
        {"(function() local d = DeviceId.new_in_parts(1, 2, 3) d:set_broadcast(0x1234) "
         "return tostring(d) .. ' ' .. tostring(d.broadcast) end)()",
         "1234:ffffffff:3 false"},
        {"(function() local d = DeviceId.new_whole(7) d:set_id_parts(0xABCD, 0x10, 2) "
         "return tostring(d) end)()",
         "abcd:00000010:2"},
        {"(function() local d = DeviceId.new_in_parts(1, 2, 3) d:set_id_whole(-2) "
         "return tostring(d) end)()",
         "ffff:fffffffe"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(eval(expression), expected) << expression;
    EXPECT_NE(failureOf("DeviceId.new_in_parts('x', 1, 0)").find("bad argument #1"),
              std::string::npos);
    EXPECT_NE(failureOf("DeviceId.new_whole(1).broadcast = true").find("'broadcast' is read-only"),
              std::string::npos);
}

TEST_F(IoMLuaApiTest, UniverseKeys)
{
    run("UniverseKey = iomodulesV230.rdm.UniverseKey");
    const std::pair<const char*, const char*> cases[] = {
        {"tostring(UniverseKey.new_dmx(0))", "DMX output 1"},
        {"UniverseKey.new_dmx(4).port", "4"},
        {"(function() local k = UniverseKey.new_dmx(4) k.port = 9 return tostring(k) end)()",
         "DMX output 10"},
        {"tostring(UniverseKey.new_artnet(3))", "Art-Net universe 3"},
        {"tostring(UniverseKey.new_fqw10(2, 3))", "FQW 10 number 2, output 4"},
        {"tostring(UniverseKey.new_fqw20(1, 0))", "FQW 20 number 1, output 1"},
        {"tostring(UniverseKey.new_muvg4(5, 1))", "FQW 4 number 5, output 2"},
        {"UniverseKey.new_fqw10(2, 3).port", "3"},
        {"(function() local k = UniverseKey.new_fqw10(2, 3) k.port = 7 return tostring(k) end)()",
         "FQW 10 number 2, output 8"},
        {"UniverseKey.new_dmx(1) == UniverseKey.new_dmx(1)", "true"},
        {"UniverseKey.new_dmx(1) == UniverseKey.new_artnet(1)", "false"},
        {"UniverseKey.new_dmx(9) < UniverseKey.new_artnet(0)", "true"},
        {"UniverseKey.new_fqw10(1, 2) < UniverseKey.new_fqw10(2, 1)", "false"},
        {"UniverseKey.new_dmx(-1).port", "-1"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(eval(expression), expected) << expression;

    // A key of another kind reads port 0 and ignores writes.
    Rdm::UniverseKey other;
    other.kind = 2;
    other.value = 7;
    setGlobal("other", IoMLuaUtils::toLuaValue(L, QVariant::fromValue(other)));
    EXPECT_EQ(eval("(function() other.port = 5 return other.port .. ' ' .. tostring(other) "
                   "end)()"),
              "0 unknown universe");
}

TEST_F(IoMLuaApiTest, AnOlderModuleReadsTheUniverseOfAKey)
{
    LuaController::registerScriptApi(L, true);
    LuaController::instance().insertUniverseIndexForTest({1, 2, 0}, 5);
    // The member comes with the newest registration, so every key object carries it.
    EXPECT_EQ(eval("type(iomodulesV230.rdm.UniverseKey.new_dmx(2).universe)"), "userdata");
    EXPECT_EQ(eval("type(iomodulesV230.rdm.UniverseKey.new_dmx(3).universe)"), "nil");
    EXPECT_EQ(eval("type(iomodulesV230.rdm.UniverseKey.new_fqw10(1, 0).universe)"), "nil");
}

TEST_F(IoMLuaApiTest, DeviceInfoReadsTheDiscoveredRecord)
{
    Rdm::FixtureDeviceInfo info;
    info.universe.kind = 1;
    info.universe.value = 2;
    info.uid = {0x4C55, 0, 0x01020304};
    info.protocolVersion = 0x0100;
    info.modelId = 0x0A0B;
    info.productCategory = 0x0101;
    info.softwareVersion = 0x80000001u;
    info.currentPersonality = 2;
    info.personalityCount = 3;
    info.footprint = 12;
    info.startAddress = 100;
    info.subDeviceCount = 1;
    info.sensorCount = 4;
    info.fixtureNumber = 4000000000u;
    LuaBind::push(L, info);
    lua_setglobal(L, "info");
    EXPECT_EQ(eval("table.concat({info.fixture_number, info.output_device, info.port, "
                   "tostring(info.rdm_uid), info.rdm_protocol_version, info.model_id, "
                   "info.product_category, info.software_version, info.footprint, info.address, "
                   "info.current_personality, info.personality_count, info.sub_device_count, "
                   "info.sensor_count}, ' ')"),
              "-294967296 DMX output 3 2 4c55:01020304 256 2571 257 -2147483647 12 100 2 3 1 4");
    EXPECT_NE(failureOf("info.address = 1").find("'address' is read-only"), std::string::npos);
}

TEST_F(IoMLuaApiTest, ResourceValuesReachScriptsAsTheirClasses)
{
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant::fromValue(SerialResource(0x0102)), "SerialInterface"},
        {QVariant::fromValue(DigitalInputResource()), "DigitalInputInterface"},
        {QVariant::fromValue(DigitalOutputResource()), "DigitalOutputInterface"},
        {QVariant::fromValue(AnalogInputResource()), "AnalogInputInterface"},
        {QVariant::fromValue(Rdm::UniverseKey()), "UniverseKey"},
    };
    for (const auto& [value, name] : cases) {
        setGlobal("v", IoMLuaUtils::toLuaValue(L, value));
        EXPECT_EQ(eval("getmetatable(v).__name"), name);
    }
}

} // namespace
