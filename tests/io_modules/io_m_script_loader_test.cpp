// Reading package scripts: the checks in order, plain and scrambled files, text chunks only.
#include "io_m_script_files.h"

#include "io_modules/io_m_script_loader.h"

#include <QTemporaryDir>

#include <lua.hpp>

namespace {

class IoMScriptLoaderTest : public ::testing::Test
{
protected:
    IoMScriptLoaderTest() : L(luaL_newstate()) {}
    ~IoMScriptLoaderTest() override { lua_close(L); }

    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
    lua_State* L;
};

TEST_F(IoMScriptLoaderTest, RefusedFilesSayWhyAndLeaveTheStackAlone)
{
    writeScriptFile(path("broken.lua"), "x = = 1");
    writeScriptFile(path("double.lua.lua"), "x = 1");
    writeScriptFile(path("plain.lua"), "x = 1");
    QDir(folder.path()).mkdir(QStringLiteral("dir.lua"));
    struct Case
    {
        const char* name;
        bool scrambled;
        const char* error;
    };
    const Case cases[] = {
        {"missing.lua", false, "File could not be found"},
        {"double.lua.lua", false, "File must be in the .lua format"},
        {"plain.lua", true, "File must be in the .lua format"},
        {"dir.lua", false, "File could not be opened"},
        {"broken.lua", false,
         "Failed to load broken.lua: [string \"broken.lua\"]:1: unexpected symbol near '='"},
    };
    for (const Case& c : cases) {
        QByteArray contents("left over");
        QString error;
        lua_pushinteger(L, 7);
        EXPECT_FALSE(loadScriptFile(path(c.name), c.scrambled, L, contents, error,
                                    QFileInfo(path(c.name)).fileName()))
            << c.name;
        EXPECT_EQ(error.toStdString(), c.error) << c.name;
        EXPECT_TRUE(contents.isEmpty()) << c.name;
        EXPECT_EQ(lua_gettop(L), 1) << c.name;
        lua_settop(L, 0);
    }
}

TEST_F(IoMScriptLoaderTest, PlainScrambledAndEmptyScriptsLoadAsStored)
{
    writeScriptFile(path("plain.lua"), "return 6 * 7");
    writeScrambledFile(path("hidden.lua.dat"), "return 'hidden'");
    writeScriptFile(path("empty.lua"), "");
    QByteArray contents;
    QString error;
    ASSERT_TRUE(loadScriptFile(path("plain.lua"), false, L, contents, error, "plain.lua"));
    EXPECT_EQ(contents, QByteArray("return 6 * 7"));
    ASSERT_EQ(loadScriptChunk(L, contents, false, "plain.lua"), LUA_OK);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
    EXPECT_EQ(lua_tointeger(L, -1), 42);
    lua_settop(L, 0);

    ASSERT_TRUE(loadScriptFile(path("hidden.lua.dat"), true, L, contents, error, "hidden"));
    EXPECT_EQ(contents, scrambled("return 'hidden'"));
    ASSERT_EQ(loadScriptChunk(L, contents, true, "hidden"), LUA_OK);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
    EXPECT_STREQ(lua_tostring(L, -1), "hidden");
    lua_settop(L, 0);

    EXPECT_TRUE(loadScriptFile(path("empty.lua"), false, L, contents, error, "empty.lua"));
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(scrambledName(QStringLiteral("a/main.lua")), QStringLiteral("a/main.lua.dat"));
}

TEST_F(IoMScriptLoaderTest, TheCompleteSuffixMustBeLuaOrLuaDat)
{
    struct Case
    {
        const char* name;
        bool scrambled;
        bool accepted;
    };
    const Case cases[] = {
        {"main.lua", false, true},       {"main.LUA", false, false},
        {"main.txt", false, false},      {"main.lua.dat", false, false},
        {"my.module.lua", false, false}, {"main.lua.dat", true, true},
        {"main.lua", true, false},       {"main.dat", true, false},
    };
    for (const Case& c : cases) {
        const QString file = path(c.name);
        if (c.scrambled)
            writeScrambledFile(file, "return 1");
        else
            writeScriptFile(file, "return 1");
        QByteArray contents;
        QString error;
        EXPECT_EQ(loadScriptFile(file, c.scrambled, L, contents, error, c.name), c.accepted)
            << c.name;
        if (!c.accepted)
            EXPECT_EQ(error.toStdString(), "File must be in the .lua format") << c.name;
        EXPECT_EQ(lua_gettop(L), 0) << c.name;
    }
}

int dumpWriter(lua_State*, const void* bytes, std::size_t size, void* out)
{
    static_cast<QByteArray*>(out)->append(static_cast<const char*>(bytes), static_cast<int>(size));
    return 0;
}

// Lua does not verify precompiled chunks; one handed to a script loader could break out of
// any sandbox, so both forms refuse them.
TEST_F(IoMScriptLoaderTest, PrecompiledChunksAreRefusedPlainAndScrambled)
{
    ASSERT_EQ(luaL_loadstring(L, "return 1"), LUA_OK);
    QByteArray binary;
    lua_dump(L, &dumpWriter, &binary, 0);
    lua_settop(L, 0);
    ASSERT_FALSE(binary.isEmpty());
    EXPECT_NE(loadScriptChunk(L, binary, false, "bin"), LUA_OK);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("attempt to load a binary chunk"),
              std::string::npos);
    lua_settop(L, 0);
    EXPECT_NE(loadScriptChunk(L, scrambled(binary), true, "bin"), LUA_OK);
    lua_settop(L, 0);
    writeScriptFile(path("bin.lua"), binary);
    QByteArray contents;
    QString error;
    EXPECT_FALSE(loadScriptFile(path("bin.lua"), false, L, contents, error, "bin.lua"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Failed to load bin.lua: ")))
        << error.toStdString();
}

} // namespace
