// The controller's facts and the utilities from scripts: placeholder values, the default
// interface's addresses, controllers and remote devices of the project, hexadecimal formatting,
// and the fifteen digest methods against coreutils, rhash and pycryptodome.
#include "script_api_test_state.h"

#include "model/controller.h"
#include "model/remote_device.h"
#include "protocols/network_interfaces.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace SystemFunctionsTests {

class SystemFunctionsTest : public ScriptApiTest::ScriptObjectsTest
{
protected:
    // Calls the global function with a Lua string and an integer; its result as raw bytes (a
    // string result) or the bytes of a table of integers.
    std::string callWithBytes(const char* function, const std::string& bytes, int method,
                              bool asTable)
    {
        lua_settop(L, 0);
        lua_getglobal(L, function);
        if (asTable) {
            lua_createtable(L, int(bytes.size()), 0);
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                lua_pushinteger(L, static_cast<unsigned char>(bytes[i]));
                lua_rawseti(L, -2, lua_Integer(i + 1));
            }
        } else {
            lua_pushlstring(L, bytes.data(), bytes.size());
        }
        lua_pushinteger(L, method);
        if (lua_pcall(L, 2, 1, 0) != LUA_OK)
            return std::string("error: ") + lua_tostring(L, -1);
        if (!asTable) {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length);
            return std::string(text, length);
        }
        std::string digest;
        for (lua_Integer i = 1; lua_rawgeti(L, -1, i) == LUA_TNUMBER; ++i) {
            digest.push_back(static_cast<char>(lua_tointeger(L, -1)));
            lua_pop(L, 1);
        }
        return digest;
    }

    static std::string hex(const std::string& bytes)
    {
        static const char digits[] = "0123456789abcdef";
        std::string text;
        for (unsigned char c : bytes) {
            text.push_back(digits[c >> 4]);
            text.push_back(digits[c & 15]);
        }
        return text;
    }
};

TEST_F(SystemFunctionsTest, FormatRawData)
{
    EXPECT_EQ(eval("return format_raw_data('\\1\\171')"), "01ab");
    EXPECT_EQ(eval("return format_raw_data('\\1\\171', ':')"), "01:ab");
    EXPECT_EQ(eval("return '[' .. format_raw_data('') .. ']'"), "[]");
    EXPECT_EQ(eval("return format_raw_data('\\0\\255\\16', ' - ')"), "00 - ff - 10");
    EXPECT_EQ(eval("return format_raw_data(12)"), "3132");
    EXPECT_NE(eval("return format_raw_data({})").find("bad argument #1"), std::string::npos);
    EXPECT_NE(eval("return format_raw_data('a', {})").find("bad argument #2"), std::string::npos);
    EXPECT_EQ(eval("return #format_raw_data(string.rep('x', 1048576), ':')"),
              std::to_string(3 * 1048576 - 1));
}

TEST_F(SystemFunctionsTest, HashFunctions)
{
    EXPECT_EQ(hex(callWithBytes("hash_string", "abc", 1, false)),
              "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(eval("return hash_string('abc', 99)"), "error: Invalid hash method");
    EXPECT_EQ(eval("return hash_string('abc', -1)"), "error: Invalid hash method");
    EXPECT_EQ(
        eval("local t = hash_table({97, 98, 99}, 4) return #t .. ' ' .. t[1] .. ' ' .. t[32]"),
        "32 186 173");
    EXPECT_EQ(eval("return table.concat(hash_table({97, 98, 'x', 99}, 1), ',') == "
                   "table.concat(hash_table({97, 98}, 1), ',')"),
              "true");
    // Low 8 bits of each number: -159 and 353 are 'a', 98.9 is 'b'.
    EXPECT_EQ(eval("return table.concat(hash_table({-159, 98.9, 355}, 1), ',') == "
                   "table.concat(hash_table({97, 98, 99}, 1), ',')"),
              "true");
    // Integers beyond the 24-bit mantissa of the state's numbers keep their low byte: 16777313
    // is 'a' (a float would read 16777312), math.maxinteger is 0xff.
    EXPECT_EQ(eval("return table.concat(hash_table({16777313, math.maxinteger}, 1), ',') == "
                   "table.concat(hash_table({97, 255}, 1), ',')"),
              "true");
    EXPECT_EQ(eval("return hash_table('abc', 4)"), "error: Argument #1 not a table");
    EXPECT_EQ(eval("return hash_table({}, 15)"), "error: Invalid hash method");
    EXPECT_EQ(eval("local t = {} for i = 1, 1000000 do t[i] = i end return #hash_table(t, 6)"),
              "64");
}

// 200 random byte strings (NUL and bytes from 0x80 among them) through hash_string and
// hash_table for every method, against pycryptodome for all and the command-line tools for the
// first strings.
TEST_F(SystemFunctionsTest, DigestsMatchPeers)
{
    // Debian's python3, where scripts/install-deps puts pycryptodome; a python3 earlier on the
    // PATH may lack it.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {"/usr/bin"});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString rhash = QStandardPaths::findExecutable(QStringLiteral("rhash"));
    if (python.isEmpty() || rhash.isEmpty())
        GTEST_SKIP() << "python3 and rhash are needed (scripts/install-deps adds them)";
    std::mt19937 random(29141);
    std::vector<std::string> inputs;
    for (int i = 0; i < 200; ++i) {
        std::string bytes(random() % 300, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFF);
        if (i % 3 == 0)
            bytes += std::string(1, '\0') + "\x80\xff";
        inputs.push_back(bytes);
    }
    QByteArray request;
    for (const std::string& bytes : inputs)
        request += QByteArray::fromStdString(hex(bytes)) + '\n';
    const char* const script = R"(
import sys
from Cryptodome.Hash import MD4, MD5, SHA1, SHA224, SHA256, SHA384, SHA512, keccak
from Cryptodome.Hash import SHA3_224, SHA3_256, SHA3_384, SHA3_512
makers = [MD4.new, MD5.new, SHA1.new, SHA224.new, SHA256.new, SHA384.new, SHA512.new]
makers += [lambda d, b=b: keccak.new(digest_bits=b, data=d) for b in (224, 256, 384, 512)]
makers += [SHA3_224.new, SHA3_256.new, SHA3_384.new, SHA3_512.new]
for line in sys.stdin:
    data = bytes.fromhex(line.strip())
    print(' '.join(m(data).hexdigest() for m in makers))
)";
    QProcess peer;
    peer.start(python, {QStringLiteral("-c"), QString::fromLatin1(script)});
    ASSERT_TRUE(peer.waitForStarted());
    peer.write(request);
    peer.closeWriteChannel();
    ASSERT_TRUE(peer.waitForFinished(60000));
    const QList<QByteArray> answers = peer.readAllStandardOutput().split('\n');
    ASSERT_GE(answers.size(), 200) << peer.readAllStandardError().toStdString();
    int mismatches = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const QList<QByteArray> expected = answers[int(i)].split(' ');
        ASSERT_EQ(expected.size(), 15);
        for (int method = 0; method < 15; ++method) {
            const std::string want = expected[method].toStdString();
            mismatches += hex(callWithBytes("hash_string", inputs[i], method, false)) != want;
            mismatches += hex(callWithBytes("hash_table", inputs[i], method, true)) != want;
        }
    }
    EXPECT_EQ(mismatches, 0);

    // The command-line tools on the first strings: coreutils and rhash read standard input.
    struct Tool
    {
        QString program;
        QStringList arguments;
        int method;
    };
    const std::vector<Tool> tools = {
        {QStringLiteral("md5sum"), {}, 1},
        {QStringLiteral("sha1sum"), {}, 2},
        {QStringLiteral("sha224sum"), {}, 3},
        {QStringLiteral("sha256sum"), {}, 4},
        {QStringLiteral("sha384sum"), {}, 5},
        {QStringLiteral("sha512sum"), {}, 6},
        {rhash, {QStringLiteral("--md4"), QStringLiteral("-p"), QStringLiteral("%{md4}"), "-"}, 0},
        {rhash, {"--sha3-224", "-p", "%{sha3-224}", "-"}, 11},
        {rhash, {"--sha3-256", "-p", "%{sha3-256}", "-"}, 12},
        {rhash, {"--sha3-384", "-p", "%{sha3-384}", "-"}, 13},
        {rhash, {"--sha3-512", "-p", "%{sha3-512}", "-"}, 14},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        for (const Tool& tool : tools) {
            QProcess process;
            process.start(tool.program, tool.arguments);
            ASSERT_TRUE(process.waitForStarted()) << tool.program.toStdString();
            process.write(QByteArray::fromStdString(inputs[i]));
            process.closeWriteChannel();
            ASSERT_TRUE(process.waitForFinished(10000));
            const std::string want =
                process.readAllStandardOutput().split(' ').first().trimmed().toStdString();
            EXPECT_EQ(hex(callWithBytes("hash_string", inputs[i], tool.method, false)), want)
                << tool.program.toStdString() << ' ' << tool.method;
        }
    }
}

TEST_F(SystemFunctionsTest, ControllersAndRemoteDevices)
{
    for (const auto& [type, number, id] : std::vector<std::tuple<int, int, Archive::ObjectId>>{
             {105, 1, 1}, {104, 1, 2}, {105, 2, 3}})
        addCommitted(Archive::ObjectPtr<RemoteDevice>::create(
                         RDKey(std::uint8_t(type), std::uint8_t(number))),
                     id);
    auto controller = Archive::ObjectPtr<::Controller>::create();
    controller->setUserId(UserObjectId(7, QStringLiteral("Rack")));
    addCommitted(controller, 4);
    EXPECT_EQ(eval("local d = get_remote_devices() return table.concat(d[105], ',') .. ';' .. "
                   "table.concat(d[104], ',') .. ';' .. tostring(d[106])"),
              "1,2;1;nil");
    EXPECT_EQ(eval("local c = get_controllers() return c[7].number .. ' ' .. tostring(c[1])"),
              "7 nil");
    EXPECT_EQ(eval("return tostring(is_controller_online(7)) .. get_current_controller().number "
                   ".. get_network_primary().number"),
              "false00");
    EXPECT_EQ(eval("return is_controller_online('x')"),
              "error: Script API: Can't convert string to integer");
}

TEST_F(SystemFunctionsTest, PlaceholdersAndAddresses)
{
    NetworkInterfaces::clear();
    EXPECT_EQ(eval("return system.ip_address .. ' ' .. system.subnet_mask .. ' ' .. "
                   "system.default_gateway .. ' ' .. system.broadcast_address"),
              "0.0.0.0 0.0.0.0 0.0.0.0 255.255.255.255");
    EXPECT_EQ(eval("local p = protocol_interface return tostring(p.has_interface) .. "
                   "tostring(p.is_up) .. p.ip_address .. p.gateway .. p.broadcast_address"),
              "falsefalse0.0.0.00.0.0.0255.255.255.255");
    EXPECT_EQ(eval("return system.firmware_version .. ' ' .. system.hardware_type .. ' ' .. "
                   "system.lua_memory_used .. ' ' .. #system.dns_servers .. ' ' .. "
                   "system.channel_capacity .. ' [' .. system.serial_number .. '] ' .. "
                   "system.last_boot_time.hour"),
              "2.0.3 Unknown Unknown 0 0 [] 255");
    EXPECT_EQ(
        eval("return get_log_level() .. tostring(get_syslog_enabled()) .. "
             "tostring(get_ntp_enabled()) .. '[' .. get_ntp_ip_address() .. "
             "get_syslog_ip_address() .. ']' .. get_resource_path(1) .. "
             "tostring(get_fan_speed()) .. select('#', set_log_level(1)) .. select('#', reset())"),
        "5falsefalse[]Unknownnil00");
    EXPECT_EQ(eval("return tostring(web_server.is_enabled) .. web_server.http_port .. "
                   "web_server.https_port"),
              "false00");
    EXPECT_NE(eval("system.ip_address = 'x'").find("read-only"), std::string::npos);
    open(4);
    EXPECT_EQ(eval("return system.memory_free .. tostring(system.memory_available) .. "
                   "tostring(system.dns_servers)"),
              "Unknownnilnil");
    open(5);
    EXPECT_EQ(eval("return tostring(system.memory_free) .. system.memory_available"), "nilUnknown");
    open(0);
    EXPECT_EQ(
        eval("local h = hardware return h.type .. ' ' .. h.memory_card_size .. ' ' .. "
             "h.firmware_version .. ' ' .. h.ip_address .. ' ' .. h.get_last_power_on().year"),
        "Unknown Unknown 2.0.3 0.0.0.0 2255");
}

} // namespace SystemFunctionsTests
