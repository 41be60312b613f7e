// The read-only property view against Debian's lua5.3 interpreter running a table built the
// same way in Lua: length, indexing, ipairs through __index, pairs seeing nothing, and the
// write error.
#include "io_m_lua_fixture.h"

#include "io_modules/io_m_lua_utils.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Prints one line of what a script sees through the view `v`.
const char viewProbe[] = R"(
    local s = 0
    for _, x in ipairs(v) do s = s + x end
    local n = 0
    for _ in pairs(v) do n = n + 1 end
    local ok, message = pcall(function() v.x = 1 end)
    message = tostring(message):gsub("^[^:]*:%d+: ", "")
    print(#v, v[2], s, n, ok, message)
)";

TEST_F(IoMLuaFixture, ReadOnlyViewsBehaveAsTheInterpreterSays)
{
    const QString interpreter = QStandardPaths::findExecutable(QStringLiteral("lua5.3"));
    if (interpreter.isEmpty())
        GTEST_SKIP() << "lua5.3 is not installed (scripts/install-deps adds it)";
    const std::string built = std::string(R"(
        local src = {10, 20, 30}
        v = setmetatable({}, {__index = src, __len = function() return rawlen(src) end,
            __newindex = function()
                error('Attempt to modify read only table "Trigger properties"', 2)
            end}))") + viewProbe;
    QProcess peer;
    peer.start(interpreter, {QStringLiteral("-e"), QString::fromStdString(built)});
    ASSERT_TRUE(peer.waitForFinished(10000));
    const std::string expected = peer.readAllStandardOutput().toStdString();

    const LuaBind::LuaRef numbers = run("numbers = {10, 20, 30}", "numbers");
    setGlobal("v",
              IoMLuaUtils::createReadOnlyTable(L, numbers, QStringLiteral("Trigger properties")));
    std::string printed;
    lua_pushlightuserdata(L, &printed);
    lua_pushcclosure(
        L,
        [](lua_State* state) {
            auto* out = static_cast<std::string*>(lua_touserdata(state, lua_upvalueindex(1)));
            for (int i = 1; i <= lua_gettop(state); ++i) {
                *out += (i > 1 ? "\t" : "");
                *out += luaL_tolstring(state, i, nullptr);
                lua_pop(state, 1);
            }
            *out += "\n";
            return 0;
        },
        1);
    lua_setglobal(L, "print");
    run(viewProbe);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(expected, "3\t20\t60\t0\tfalse\tAttempt to modify read only table \"Trigger "
                        "properties\"\n");
}

} // namespace
