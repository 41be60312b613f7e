#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref.h"
#include "script/lua/lua_bind_stack.h"

#include <gtest/gtest.h>

#include <QString>

#include <stdexcept>
#include <string>

namespace {

struct Counter
{
    int count = 0;
};

int twice(int value)
{
    return value * 2;
}
QString greet(const QString& name, bool loud)
{
    return (loud ? "HELLO " : "hello ") + name;
}
double half(double value)
{
    return value / 2;
}
std::string joinWith(const std::string& a, const char* b)
{
    return a + "+" + b;
}
int countOf(const Counter& counter)
{
    return counter.count;
}
int answer()
{
    return 42;
}
int seen = 0;
void remember(int value)
{
    seen = value;
}
int rawSum(lua_State* L)
{
    lua_pushinteger(L, luaL_checkinteger(L, 1) + luaL_checkinteger(L, 2));
    return 1;
}
int makeCounter(lua_State* L)
{
    Counter counter;
    counter.count = static_cast<int>(luaL_checkinteger(L, 1));
    LuaBind::push(L, counter);
    return 1;
}
int counterCount(lua_State* L)
{
    lua_pushinteger(L, LuaBind::checkClass<Counter>(L, 1)->count);
    return 1;
}

class LuaBindTest : public ::testing::Test
{
protected:
    LuaBindTest()
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_atpanic(L, &LuaBind::throwingPanic);
    }
    ~LuaBindTest() override { lua_close(L); }

    std::string eval(const char* code)
    {
        lua_settop(L, 0);
        if (luaL_loadstring(L, code) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK)
            return std::string("error: ") + lua_tostring(L, -1);
        std::size_t length = 0;
        const char* text = luaL_tolstring(L, -1, &length);
        return std::string(text, length);
    }

    lua_State* L;
};

TEST_F(LuaBindTest, NamespacesCarryFunctionsPropertiesAndConstants)
{
    lua_pushliteral(L, "below");
    LuaBind::Class<Counter>(L, "Counter")
        .getter("count", &counterCount)
        .staticFunction("new", &makeCounter)
        .constant("LIMIT", 9)
        .end();
    const LuaBind::Namespace global = LuaBind::Namespace::global(L);
    global.function("twice", &twice)
        .function("greet", &greet)
        .function("remember", &remember)
        .rawFunction("raw_sum", &rawSum)
        .constant("LOG_DEBUG", 5);
    global.beginNamespace("util")
        .function("half", &half)
        .function("join", &joinWith)
        .function("count_of", &countOf)
        .property("answer", &answer)
        .getter("raw_answer",
                [](lua_State* S) {
                    lua_pushinteger(S, 7);
                    return 1;
                })
        .constant("LOG_DEBUG", 5)
        .endNamespace()
        .beginNamespace("util")
        .function("twice", &twice);
    ASSERT_EQ(lua_gettop(L), 1) << "registration leaves the stack as it found it";
    const struct
    {
        const char* code;
        const char* result;
    } cases[] = {
        {"return twice(21)", "42"},
        {"return greet('you', true) .. '/' .. greet('me', false)", "HELLO you/hello me"},
        {"remember(9) return 1", "1"},
        {"return raw_sum(2, 3)", "5"},
        {"LOG_DEBUG = 6 return LOG_DEBUG", "6"},
        {"return util.half(3)", "1.5"},
        {"return util.join('a', 'b')", "a+b"},
        {"return util.count_of(Counter.new(4))", "4"},
        {"return Counter.new(3).count", "3"},
        {"return util.answer + util.raw_answer + util.LOG_DEBUG", "54"},
        {"return util.twice(2)", "4"},
        {"return select(2, pcall(function() util.answer = 1 end)):match(\"'.*\")",
         "'answer' is read-only"},
        {"return select(2, pcall(function() util.LOG_DEBUG = 1 end)):match(\"'.*\")",
         "'LOG_DEBUG' is read-only"},
        {"util.extra = 3 return util.extra", "3"},
        {"return Counter.LIMIT + Counter.new(1).LIMIT", "18"},
        {"return select(2, pcall(function() Counter.LIMIT = 1 end)):match(\"'.*\")",
         "'LIMIT' is read-only"},
        {"return select(2, pcall(function() Counter.new(1).count = 1 end)):match(\"'.*\")",
         "'count' is read-only"},
        {"return getmetatable(Counter.new(1)).__name", "Counter"},
        {"return select(2, pcall(twice, 'x'))",
         "bad argument #1 to 'twice' (number expected, got string)"},
        {"return select(2, pcall(util.count_of, 5))",
         "bad argument #1 to '?' (Counter expected, got number)"},
        {"return select(2, pcall(Counter.new(1).count))", "attempt to call a number value"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.code), c.result) << c.code;
    EXPECT_EQ(seen, 9);
}

TEST_F(LuaBindTest, RegistrationFaultsAreLogicErrors)
{
    const LuaBind::Namespace global = LuaBind::Namespace::global(L);
    EXPECT_THROW(global.endNamespace(), std::logic_error);
    EXPECT_THROW(global.property("x", &answer), std::logic_error);
    eval("clash = 1");
    lua_settop(L, 0);
    try {
        global.beginNamespace("clash");
        ADD_FAILURE() << "a number is not a namespace";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Unable to continue registration");
    }
    LuaBind::Class<Counter>(L, "Counter").getter("count", &counterCount).end();
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(eval("return Counter"), "nil") << "a class without statics has no class table";
    // Registering again (another API version) keeps the members and adds new ones.
    LuaBind::Class<Counter>(L, "Counter").staticFunction("new", &makeCounter).end();
    EXPECT_EQ(eval("return Counter.new(6).count"), "6");
}

TEST_F(LuaBindTest, ReferencesKeepValuesAndCallThem)
{
    eval("function add(a, b) return a + b end function fail() error('broken') end "
         "function fail_table() error({}) end t = {name = 'n'}");
    LuaBind::LuaRef add = LuaBind::LuaRef::global(L, "add");
    EXPECT_TRUE(add.isFunction());
    EXPECT_EQ(add(2, 3).cast<int>(), 5);
    // A copy holds the function even when the global slot is cleared and collected.
    const LuaBind::LuaRef copy = add;
    add = LuaBind::LuaRef(L);
    eval("add = nil collectgarbage()");
    EXPECT_TRUE(add.isNil());
    EXPECT_EQ(copy(1.5, 1).cast<double>(), 2.5);
    try {
        LuaBind::LuaRef::global(L, "fail")();
        ADD_FAILURE() << "a failing call throws";
    } catch (const LuaBind::LuaException& error) {
        EXPECT_EQ(std::string(error.what()), "[string \"function add(a, b) return a + b end "
                                             "function ...\"]:1: broken");
    }
    EXPECT_THROW(LuaBind::LuaRef::global(L, "fail_table")(), LuaBind::LuaException);
    EXPECT_THROW((LuaBind::LuaRef(L))(), LuaBind::LuaException) << "nil is not callable";
    const LuaBind::LuaRef table = LuaBind::LuaRef::global(L, "t");
    EXPECT_EQ(table.get("name").cast<QString>(), QStringLiteral("n"));
    table.set("count", 3);
    EXPECT_EQ(eval("return t.count"), "3");
    EXPECT_TRUE(table.get("missing").isNil());
    EXPECT_TRUE(LuaBind::LuaRef::newTable(L).isTable());
    // References are released: the registry does not grow over many copies.
    lua_settop(L, 0);
    eval("collectgarbage()");
    const int before = lua_gc(L, LUA_GCCOUNT, 0);
    for (int i = 0; i < 10000; ++i) {
        LuaBind::LuaRef a = LuaBind::LuaRef::newTable(L);
        LuaBind::LuaRef b = a;
        b = std::move(a);
    }
    eval("collectgarbage()");
    EXPECT_LE(lua_gc(L, LUA_GCCOUNT, 0), before + 2);
}

TEST_F(LuaBindTest, BooleansAndNumbersLiveInTheHandle)
{
    eval("values = {true, false, 7, math.mininteger, 0.5, 'text', {}}");
    const LuaBind::LuaRef values = LuaBind::LuaRef::global(L, "values");
    struct Case
    {
        int index;
        int type;
        bool inHandle;
        const char* shown;
    };
    const Case cases[] = {{1, LUA_TBOOLEAN, true, "true"}, {2, LUA_TBOOLEAN, true, "false"},
                          {3, LUA_TNUMBER, true, "7"},     {4, LUA_TNUMBER, true, "-2147483648"},
                          {5, LUA_TNUMBER, true, "0.5"},   {6, LUA_TSTRING, false, "text"},
                          {8, LUA_TNIL, true, "nil"}};
    for (const Case& c : cases) {
        values.push();
        lua_rawgeti(L, -1, c.index);
        LuaBind::LuaRef original = LuaBind::LuaRef::popTop(L);
        lua_pop(L, 1);
        LuaBind::LuaRef copy = original;
        LuaBind::LuaRef moved = std::move(original);
        EXPECT_TRUE(original.isNil()) << c.shown;
        for (const LuaBind::LuaRef* ref : {&copy, &moved}) {
            EXPECT_EQ(ref->type(), c.type) << c.shown;
            EXPECT_EQ(ref->reference() == LUA_NOREF, c.inHandle) << c.shown;
            ref->push();
            EXPECT_EQ(std::string(luaL_tolstring(L, -1, nullptr)), c.shown);
            EXPECT_EQ(lua_isinteger(L, -2) != 0, c.index == 3 || c.index == 4) << c.shown;
            lua_pop(L, 2);
        }
    }
    // Integers stay integers through a call; the handle-held result needs no reference.
    eval("function twice_of(x) return x * 2 end");
    const LuaBind::LuaRef result = LuaBind::LuaRef::global(L, "twice_of")(21);
    EXPECT_EQ(result.reference(), LUA_NOREF);
    EXPECT_EQ(result.cast<int>(), 42);
}

TEST_F(LuaBindTest, AnUnprotectedErrorThrowsThroughThePanicHandler)
{
    lua_pushinteger(L, 1);
    EXPECT_THROW(lua_call(L, 0, 0), LuaBind::LuaException);
}

} // namespace
