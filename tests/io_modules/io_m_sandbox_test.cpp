// Module sandboxes: what a script sees, the package table and the require confined to the
// module's folder.
#include "io_m_lua_fixture.h"
#include "io_m_script_files.h"

#include "io_modules/io_m_sandbox.h"
#include "model/io_m_package.h"

#include <QTemporaryDir>

namespace {

class IoMSandboxTest : public IoMLuaFixture
{
protected:
    IoMSandboxTest()
    {
        moduleFolder = root.filePath(QStringLiteral("module"));
        QDir().mkpath(moduleFolder);
        package.sources = {QStringLiteral("libs/json.lua")};
    }

    QUuid sandbox(const SoftwareVersion& version = {2, 4, 0})
    {
        const QUuid id = IoMSandbox::create(L, version, 3);
        IoMSandbox::push(L, id);
        IoMSandbox::pushRequire(L, moduleFolder, id);
        lua_setfield(L, -2, "require");
        IoMSandbox::pushPackage(L, package, id);
        lua_setfield(L, -2, "package");
        lua_pop(L, 1);
        return id;
    }

    // Runs `code` with the sandbox's proxy as _ENV; the error text, or "ok: " and the result.
    std::string runIn(const QUuid& id, const char* code)
    {
        EXPECT_EQ(luaL_loadstring(L, code), LUA_OK);
        IoMSandbox::pushProxy(L, id);
        lua_setupvalue(L, -2, 1);
        std::string result;
        if (lua_pcall(L, 0, 1, 0) != LUA_OK)
            result = lua_tostring(L, -1);
        else
            result = std::string("ok: ") + luaL_tolstring(L, -1, nullptr), lua_pop(L, 1);
        lua_pop(L, 1);
        return result;
    }

    void writeModuleFile(const char* name, const QByteArray& text)
    {
        writeScriptFile(QDir(moduleFolder).filePath(QString::fromUtf8(name)), text);
    }

    QTemporaryDir root;
    QString moduleFolder;
    IoMPackage package;
};

TEST_F(IoMSandboxTest, ScriptsSeeOnlyTheirVersionsGlobals)
{
    run("iomodulesV230 = {tag = 'v230'} iomodulesV240 = {tag = 'v240'} controllerV3 = {n = 3}");
    const QUuid old = sandbox({2, 3, 0});
    const QUuid current = sandbox({2, 4, 0});
    const QUuid candidate = sandbox({2, 4, 0, SoftwareVersion::ReleaseCandidate | 1});
    EXPECT_EQ(runIn(old, "return type(io) .. type(utf8)"), "ok: nilnil");
    EXPECT_EQ(runIn(current, "return type(io) .. type(utf8)"), "ok: tabletable");
    EXPECT_EQ(runIn(candidate, "return type(io)"), "ok: nil");
    EXPECT_EQ(runIn(old, "return iomodules.tag .. controller.n"), "ok: v2303");
    EXPECT_EQ(runIn(current, "return iomodules.tag"), "ok: v240");
    for (const char* hidden : {"_G", "load", "loadfile", "dofile", "os", "rawequal", "rawlen",
                               "iomodulesV230", "controllerV3", "debug"})
        EXPECT_EQ(runIn(current, (std::string("return type(") + hidden + ")").c_str()), "ok: nil")
            << hidden;
    EXPECT_EQ(runIn(current, "return type(pcall) .. type(string.format) .. _VERSION"),
              "ok: functionfunctionLua 5.3");
    // Globals stay apart between sandboxes.
    EXPECT_EQ(runIn(old, "shared = 1 return shared"), "ok: 1");
    EXPECT_EQ(runIn(current, "return shared"), "ok: nil");
}

TEST_F(IoMSandboxTest, PackagePathComesFromTheSources)
{
    EXPECT_EQ(IoMSandbox::searchPath(package).toStdString(), "?;?.lua;libs/?;libs/?.lua");
    package.sources = {QStringLiteral("b/x.tar.gz"), QStringLiteral("a/y.lua"),
                       QStringLiteral("a/z.lua")};
    EXPECT_EQ(IoMSandbox::searchPath(package).toStdString(), "?;?.lua;a/?;a/?.lua;b/?;b/?.tar.gz");
}

TEST_F(IoMSandboxTest, RequireRunsAFileOncePerNameIntoTheCallersGlobals)
{
    writeModuleFile("libs/json.lua", "runs = (runs or 0) + 1 seen = true return {n = runs}");
    writeModuleFile("falsy.lua", "falsyRuns = (falsyRuns or 0) + 1 return false");
    writeModuleFile("nothing.lua", "x = 1");
    writeScrambledFile(QDir(moduleFolder).filePath("hidden.lua.dat"), "return 'hidden'");
    const QUuid id = sandbox();
    EXPECT_EQ(runIn(id, "return require('libs.json').n"), "ok: 1");
    EXPECT_EQ(runIn(id, "return require('libs.json').n"), "ok: 1");
    EXPECT_EQ(runIn(id, "return require('libs/json.lua').n"), "ok: 2");
    EXPECT_EQ(runIn(id, "return tostring(seen) .. runs"), "ok: true2");
    EXPECT_EQ(runIn(id, "require('falsy') require('falsy') return falsyRuns"), "ok: 2");
    EXPECT_EQ(runIn(id, "return tostring(require('nothing')) .. tostring(package.loaded.nothing)"),
              "ok: truetrue");
    EXPECT_EQ(runIn(id, "return require('hidden')"), "ok: hidden");
    const QUuid other = sandbox();
    EXPECT_EQ(runIn(other, "return tostring(seen)"), "ok: nil");
}

TEST_F(IoMSandboxTest, FailuresNameTheRequestAndEveryCandidate)
{
    writeModuleFile("bad.lua", "x = = 1");
    writeModuleFile("raises.lua", "error('boom', 0)");
    const QUuid id = sandbox();
    EXPECT_EQ(runIn(id, "require('x')"),
              "require \"x\": Module not found: \r\n\tno file x\r\n\tno file x.lua\r\n\tno file "
              "libs/x\r\n\tno file libs/x.lua");
    EXPECT_EQ(runIn(id, "require('bad')"),
              "require \"bad\": The module could not be compiled [Failed to load bad.lua: "
              "[string \"bad.lua\"]:1: unexpected symbol near '=']");
    EXPECT_EQ(runIn(id, "require('raises')"),
              "require \"raises\": Error while running compiled Lua code [boom]");
    EXPECT_EQ(runIn(id, "package.path = 5 require('y')"),
              "require \"y\": package.path not found or not a string, nothing to search");
    EXPECT_EQ(runIn(id, "package.path = 'a;;b' require('y')"),
              "require \"y\": Module not found: \r\n\tno file a\r\n\tno file \r\n\tno file b");
    QDir(moduleFolder).removeRecursively();
    QDir().mkpath(moduleFolder);
    EXPECT_EQ(runIn(id, "require('y')"),
              "require \"y\": Internal error: require could not locate the IoM folder");
}

// A candidate that resolves outside the module folder is a miss, however it gets there.
TEST_F(IoMSandboxTest, RequireStaysInsideTheModuleFolder)
{
    writeScriptFile(root.filePath("outside.lua"), "return 'escaped'");
    writeModuleFile("inside.lua", "return 'inside'");
    ASSERT_TRUE(
        QFile::link(root.filePath("outside.lua"), QDir(moduleFolder).filePath("linked.lua")));
    const QUuid id = sandbox();
    const std::string outside = root.filePath("outside").toStdString();
    EXPECT_EQ(runIn(id, ("return require('" + outside + "')").c_str()).find("Module not found"),
              outside.size() + 12);
    EXPECT_EQ(runIn(id, "package.path = '../?.lua' return require('outside')"),
              "require \"outside\": Module not found: \r\n\tno file ../outside.lua");
    EXPECT_EQ(runIn(id, "return require('linked')").find("Module not found"), 18u);
    EXPECT_EQ(runIn(id, ("package.path = '" + root.path().toStdString() +
                         "/?.lua' return require('outside')")
                            .c_str())
                  .find("Module not found"),
              19u);
    EXPECT_EQ(runIn(sandbox(), "return require('inside')"), "ok: inside");
}

TEST_F(IoMSandboxTest, ADestroyedSandboxLeavesItsFunctionsWithoutGlobals)
{
    const QUuid id = sandbox();
    runIn(id, "value = 5 function probe() return value end");
    EXPECT_EQ(runIn(id, "return probe()"), "ok: 5");
    IoMSandbox::push(L, id);
    lua_getfield(L, -1, "probe");
    const LuaBind::LuaRef probe = LuaBind::LuaRef::popTop(L);
    lua_pop(L, 1);
    IoMSandbox::destroy(L, id);
    IoMSandbox::push(L, id);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    lua_gc(L, LUA_GCCOLLECT, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    probe.push();
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

} // namespace
