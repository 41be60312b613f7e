// The collector watch lets a settled module state skip its refresh steps, and every kind of
// change to the state still gets its garbage collected and its finalizers run.
#include "io_modules/io_m_collector_watch.h"
#include "script/lua/lua_bind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class IoMCollectorWatchTest : public ::testing::Test
{
protected:
    IoMCollectorWatchTest()
    {
        luaL_openlibs(L);
        run("finalized = 0 "
            "function finalizable() return setmetatable({}, {__gc = function() "
            "finalized = finalized + 1 end}) end");
    }
    ~IoMCollectorWatchTest() override { lua_close(L); }

    void run(const std::string& script)
    {
        ASSERT_EQ(luaL_dostring(L, script.c_str()), LUA_OK) << lua_tostring(L, -1);
    }
    int finalized()
    {
        lua_getglobal(L, "finalized");
        const int count = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return count;
    }
    // Refresh steps as the module runtime takes them; true once a step was skipped.
    bool refresh(int steps)
    {
        bool skipped = false;
        for (int i = 0; i < steps; ++i)
            skipped = !watch.step(L) || skipped;
        return skipped;
    }
    // Steps until the watch skips; fails if it never does.
    void settle()
    {
        int steps = 0;
        while (!refresh(1))
            ASSERT_LT(++steps, 100000) << "the watch never lets a settled state skip";
    }

    lua_State* L = luaL_newstate();
    IoMCollectorWatch watch;
};

TEST_F(IoMCollectorWatchTest, ASettledStateSkipsUntilTouched)
{
    settle();
    EXPECT_TRUE(refresh(50));
    // A read through the API counts as a touch: the next steps run again.
    lua_getglobal(L, "finalized");
    lua_pop(L, 1);
    EXPECT_TRUE(watch.step(L));
}

// Garbage made without allocating: a registry slot cleared, a global set to nil by a handler
// call, a finalizer that drops the last reference to another finalizable object.
TEST_F(IoMCollectorWatchTest, GarbageMadeWhileSkippingIsCollected)
{
    run("held = finalizable()");
    lua_getglobal(L, "finalizable");
    lua_call(L, 0, 1);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    run("keep = {second = finalizable()} "
        "first = setmetatable({}, {__gc = function() keep.second = nil "
        "finalized = finalized + 1 end}) "
        "function drop() held = nil end");
    settle();
    EXPECT_EQ(finalized(), 0);
    settle();

    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    settle();
    EXPECT_EQ(finalized(), 1);
    settle();

    lua_getglobal(L, "drop");
    lua_call(L, 0, 0);
    settle();
    EXPECT_EQ(finalized(), 2);
    settle();

    // The first finalizer runs inside the collector and drops the second object unseen.
    lua_pushnil(L);
    lua_setglobal(L, "first");
    settle();
    EXPECT_EQ(finalized(), 4);
    // And the memory of what was finalized went back too: a full collection frees nothing.
    settle();
    const int before = lua_gc(L, LUA_GCCOUNTB, 0) + 1024 * lua_gc(L, LUA_GCCOUNT, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    const int after = lua_gc(L, LUA_GCCOUNTB, 0) + 1024 * lua_gc(L, LUA_GCCOUNT, 0);
    EXPECT_EQ(before, after);
}

} // namespace
