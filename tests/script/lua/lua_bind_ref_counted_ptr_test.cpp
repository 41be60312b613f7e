// Objects that scripts and the program share, and classes derived from other bound classes.
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_ref.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Stream
{
    static int& alive()
    {
        static int count = 0;
        return count;
    }
    Stream() { ++alive(); }
    virtual ~Stream() { --alive(); }
    int size = 3;
};

// A second base first, so the Stream part does not start at the object's address.
struct Padding
{
    char bytes[24] = {};
};

struct Socket : Padding, Stream
{
    int port = 80;
};

using StreamPtr = LuaBind::RefCountedPtr<Stream>;
using SocketPtr = LuaBind::RefCountedPtr<Socket>;

int streamSize(lua_State* L)
{
    lua_pushinteger(L, LuaBind::checkObject<Stream>(L, 1)->size);
    return 1;
}

int streamGrow(lua_State* L)
{
    LuaBind::checkObject<Stream>(L, 1)->size += static_cast<int>(luaL_checkinteger(L, 2));
    return 0;
}

int socketPort(lua_State* L)
{
    lua_pushinteger(L, LuaBind::checkObject<Socket>(L, 1)->port);
    return 1;
}

int newSocket(lua_State* L)
{
    LuaBind::push(L, SocketPtr(new Socket));
    return 1;
}

class SharedObjectsTest : public ::testing::Test
{
protected:
    SharedObjectsTest()
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_atpanic(L, &LuaBind::throwingPanic);
        LuaBind::Class<StreamPtr>(L, "Stream")
            .getter("size", &streamSize)
            .method("grow", &streamGrow)
            .end();
        LuaBind::Class<SocketPtr>(L, "TcpSocket")
            .base<StreamPtr>()
            .getter("port", &socketPort)
            .staticFunction("new", &newSocket)
            .end();
    }
    ~SharedObjectsTest() override { lua_close(L); }

    std::string run(const char* code)
    {
        if (luaL_loadbuffer(L, code, std::strlen(code), "=test") != LUA_OK ||
            lua_pcall(L, 0, 1, 0) != LUA_OK) {
            std::string error = lua_tostring(L, -1);
            lua_pop(L, 1);
            return "error: " + error;
        }
        std::string shown = luaL_tolstring(L, -1, nullptr);
        lua_pop(L, 2);
        return shown;
    }

    lua_State* L;
};

TEST_F(SharedObjectsTest, TheLastReferenceOnEitherSideFreesTheObject)
{
    {
        StreamPtr kept(new Stream);
        LuaBind::push(L, kept);
        lua_setglobal(L, "s");
        EXPECT_EQ(kept.useCount(), 2u);
        EXPECT_EQ(run("s:grow(2) return s.size"), "5");
        EXPECT_EQ(kept->size, 5);
        run("s = nil collectgarbage()");
        EXPECT_EQ(kept.useCount(), 1u);
        EXPECT_EQ(Stream::alive(), 1);
        StreamPtr again(kept.get());
        EXPECT_EQ(kept.useCount(), 2u);
    }
    EXPECT_EQ(Stream::alive(), 0);

    EXPECT_EQ(run("t = TcpSocket.new() return t.port"), "80");
    EXPECT_EQ(Stream::alive(), 1);
    run("t = nil collectgarbage()");
    EXPECT_EQ(Stream::alive(), 0);
}

TEST_F(SharedObjectsTest, DerivedObjectsCarryTheirBasesMembers)
{
    EXPECT_EQ(run("local t = TcpSocket.new() t:grow(4) return t.size .. ' ' .. t.port"), "7 80");
    EXPECT_EQ(run("local t = TcpSocket.new() return getmetatable(t).__name"), "TcpSocket");
    EXPECT_EQ(run("local t = TcpSocket.new() t.size = 1"), "error: test:1: 'size' is read-only");
    // A base object is not a derived one, and other values are neither.
    LuaBind::push(L, StreamPtr(new Stream));
    lua_setglobal(L, "s");
    lua_pushcfunction(L, &socketPort);
    lua_setglobal(L, "port_of");
    EXPECT_EQ(run("return port_of(s)"),
              "error: test:1: bad argument #1 to 'port_of' (TcpSocket expected, got Stream)");
    EXPECT_EQ(run("return pcall(s.grow, io.stdout, 1)"), "false");
    EXPECT_EQ(run("return port_of(5)"),
              "error: test:1: bad argument #1 to 'port_of' (TcpSocket expected, got number)");
    run("s = nil collectgarbage()");
    EXPECT_EQ(Stream::alive(), 0);
}

} // namespace
