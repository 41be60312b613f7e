// Debian's luac5.3 as the syntax peer of the script loader: for every script the loader's
// verdict and the line of its error equal what `luac5.3 -p` says.
#include "io_m_script_files.h"

#include "io_modules/io_m_script_loader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <lua.hpp>

namespace {

// The line number of the first "name:line:" in a Lua message; 0 when there is none.
int errorLine(const QString& message, const QString& chunk)
{
    const QRegularExpression pattern(QRegularExpression::escape(chunk) +
                                     QStringLiteral("\"?\\]?:(\\d+):"));
    const QRegularExpressionMatch match = pattern.match(message);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

const char* const peerScripts[] = {
    "",
    "return 1",
    "local a, b = 1, 2\nreturn a + b\n",
    "local t = {1, 2, 3}\nfor i, v in ipairs(t) do print(i, v) end\n",
    "function f(...) return select('#', ...) end",
    "local s = [[long\nstring]]\nreturn s",
    "-- comment only\n--[[ block\ncomment ]]\n",
    "goto done\nlocal x = 1\n::done::\n",
    "do goto skip end ::skip::",
    "while true do break end",
    "repeat local x = 1 until x == 1",
    "local a <const> = 1",
    "x = = 1",
    "local function f()\n  return\nend end\n",
    "if true then\n  print(1)\n",
    "for i = 1 do end",
    "local t = {\n1,\n2,\n",
    "print('unfinished)",
    "return 1 +",
    "a.b:c'd'",
    "local 1x = 2",
    "goto nowhere",
    "do\n  goto inner\nend\ndo ::inner:: end\n",
    "::a::\n::a::\n",
    "goto f\nlocal x\n::f::\nprint(x)\n",
    "break",
    "function f() break end",
    "return 0x10, 1e3, 3 // 2, 7 % 3, 2 ^ 3",
    "local a = 1 & 2 | 3 ~ 4 << 1 >> 1",
    "local s = '\\q'",
    "local s = '\\u{48}\\65\\x41'",
    "local s = \"\\xZZ\"",
    "return ...",
    "function f() return ... end",
    "local t = {a = 1, ['b'] = 2; 3}",
    "x = function() end end",
    "return return",
    "local a.b = 1",
    "for k, v in pairs({}) do\n  ::continue::\nend\n",
    "if x then elseif y then else end",
    "local x = #{} + -1 - - 1",
    "f{}{}''\"\"",
    "local t = t[1][2].c.d:e()",
    "x, y = y",
    "((f))()",
    "(f)",
    "[[unterminated",
    "local x = 1 -- trailing\n\n\n\nx = x +\n",
};

TEST(IoMScriptLuacPeer, VerdictAndErrorLineEqualLuac)
{
    QTemporaryDir dir;
    lua_State* L = luaL_newstate();
    int index = 0;
    int refused = 0;
    for (const char* text : peerScripts) {
        const QString name = QStringLiteral("peer%1.lua").arg(index++);
        const QString path = dir.filePath(name);
        writeScriptFile(path, text);

        QProcess luac;
        luac.start(QStringLiteral("luac5.3"),
                   {QStringLiteral("-p"), QStringLiteral("-o"), QStringLiteral("/dev/null"), path});
        ASSERT_TRUE(luac.waitForFinished(10000)) << "luac5.3 did not finish";
        const bool peerAccepts = luac.exitCode() == 0;
        const QString peerMessage = QString::fromUtf8(luac.readAllStandardError());

        QByteArray contents;
        QString error;
        const int top = lua_gettop(L);
        const bool accepts = loadScriptFile(path, false, L, contents, error, name);
        EXPECT_EQ(lua_gettop(L), top);
        EXPECT_EQ(accepts, peerAccepts) << text << "\n"
                                        << peerMessage.toStdString() << error.toStdString();
        refused += accepts ? 0 : 1;
        if (!accepts && !peerAccepts)
            EXPECT_EQ(errorLine(error, name), errorLine(peerMessage, name))
                << text << "\n"
                << peerMessage.toStdString() << "\n"
                << error.toStdString();
    }
    EXPECT_GT(index, 40);
    EXPECT_GT(refused, 15);
    lua_close(L);
}

} // namespace
