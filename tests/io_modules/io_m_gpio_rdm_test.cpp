// Digital and analog inputs and outputs bound through the runtime's GPIO manager, and the
// inert RDM namespace with its response classes.
#include "io_m_services_fixture.h"

#include "io_modules/io_m_rdm_response.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

namespace {

class IoMGpioTest : public IoMServicesFixture
{
protected:
    IoMGpioTest()
    {
        for (int i = 0; i < 2; ++i) {
            const char suffix = static_cast<char>('A' + i);
            setValue(std::string("analog") + suffix, AnalogInputResource(1, 10 + i));
            setValue(std::string("input") + suffix, DigitalInputResource(1, 20 + i));
            setValue(std::string("output") + suffix, DigitalOutputResource(1, 30 + i));
        }
    }

    template <class T> void setValue(const std::string& name, const T& value)
    {
        LuaBind::push(L, value);
        lua_setglobal(L, name.c_str());
    }
};

TEST_F(IoMGpioTest, AResourceIsBoundToOneObjectAtATime)
{
    const char* kinds[][2] = {
        {"AnalogInput", "analog"}, {"DigitalInput", "input"}, {"DigitalOutput", "output"}};
    for (const auto& kind : kinds) {
        const std::string c = std::string("api.") + kind[0];
        const std::string a = std::string(kind[1]) + "A";
        const std::string b = std::string(kind[1]) + "B";
        run(("x = " + c + ".new() y = " + c + ".new()").c_str());
        EXPECT_EQ(eval("x:bind(" + a + ")"), "true") << c;
        EXPECT_EQ(eval("x:bind(" + a + ")"), "false") << c;
        EXPECT_EQ(eval("y:bind(" + a + ")"), "false") << c;
        // A then B: both stay bound, close frees B only.
        EXPECT_EQ(eval("x:bind(" + b + ")"), "true") << c;
        run("x:close()");
        EXPECT_EQ(eval("y:bind(" + a + ")"), "false") << c;
        EXPECT_EQ(eval("y:bind(" + b + ")"), "true") << c;
        // A destroyed object leaves its resource bound.
        run(("y = nil collectgarbage() z = " + c + ".new()").c_str());
        EXPECT_EQ(eval("z:bind(" + b + ")"), "false") << c;
    }
    EXPECT_TRUE(lines().empty()) << lines().front();
}

// A closed object no longer holds its resource: closing it again, or reading it, does not reach
// the object that bound the resource since.
TEST_F(IoMGpioTest, AClosedObjectLeavesTheNextHoldersBindingAlone)
{
    const char* kinds[][3] = {{"AnalogInput", "analog", "level"},
                              {"DigitalInput", "input", "state"},
                              {"DigitalOutput", "output", "state"}};
    for (const auto& kind : kinds) {
        const std::string c = std::string("api.") + kind[0];
        const std::string a = std::string(kind[1]) + "A";
        run(("x = " + c + ".new() y = " + c + ".new() z = " + c + ".new()").c_str());
        EXPECT_EQ(eval("y:bind(" + a + ")"), "true") << c;
        run("y:close()");
        EXPECT_EQ(eval("x:bind(" + a + ")"), "true") << c;
        run("y:close()");
        EXPECT_EQ(eval("z:bind(" + a + ")"), "false") << c;
        EXPECT_EQ(eval(std::string("tostring(x.") + kind[2] + ")"),
                  kind[2] == std::string("level") ? "0" : "false")
            << c;
        lines().clear();
        EXPECT_EQ(eval(std::string("tostring(y.") + kind[2] + ")"),
                  kind[2] == std::string("level") ? "nil" : "false")
            << c;
        if (kind[2] != std::string("level"))
            EXPECT_EQ(lines(),
                      std::vector<std::string>{std::string("Queried state of unbound ") + kind[0]})
                << c;
    }
    // Writing a closed output leaves the next holder's state alone.
    run("o1 = api.DigitalOutput.new() o2 = api.DigitalOutput.new() o1:bind(outputB) o1:close() "
        "o2:bind(outputB) o1.state = true");
    EXPECT_EQ(eval("o2.state"), "false");
}

TEST_F(IoMGpioTest, ReadingsOfBoundAndUnboundObjects)
{
    run("a = api.AnalogInput.new() i = api.DigitalInput.new() o = api.DigitalOutput.new()");
    EXPECT_EQ(eval("a.level"), "nil");
    run("a:bind(analogA) i:bind(inputA) o:bind(outputA)");
    EXPECT_EQ(eval("a.level"), "0");
    EXPECT_EQ(eval("i.state"), "false");
    EXPECT_EQ(eval("i.held"), "false");
    EXPECT_EQ(eval("o.state"), "false");
    run("o.state = true");
    EXPECT_EQ(eval("o.state"), "true");
    EXPECT_TRUE(lines().empty());

    run("a:close() i:close() o:close()");
    EXPECT_EQ(eval("a.level"), "nil");
    EXPECT_EQ(eval("i.state"), "false");
    EXPECT_EQ(eval("i.held"), "false");
    run("o.state = true");
    EXPECT_EQ(eval("o.state"), "false");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Queried state of unbound DigitalInput",
                                                 "Queried state of unbound DigitalInput",
                                                 "Queried state of unbound DigitalOutput"}));
}

TEST_F(IoMGpioTest, HandlerPropertiesKeepAnyValue)
{
    run("i = api.DigitalInput.new() i.held_handler = 5 i.repeat_handler = print "
        "a = api.AnalogInput.new() a.level_changed_handler = 'x'");
    EXPECT_EQ(eval("i.held_handler"), "5");
    EXPECT_EQ(eval("i.repeat_handler == print"), "true");
    EXPECT_EQ(eval("i.state_changed_handler"), "nil");
    EXPECT_EQ(eval("a.level_changed_handler"), "x");
}

using IoMRdmTest = IoMServicesFixture;

TEST_F(IoMRdmTest, TheFunctionsAnswerNil)
{
    run("r = api.rdm key = r.UniverseKey.new_dmx(1) id = r.DeviceId.new_in_parts(0x1234, 1, 0)");
    const char* calls[] = {
        "r.discover('all', key)",
        "r.get(id, key, r.DEVICE_INFO, 1)",
        "r.set(id, key, 0x00F0, {})",
        "r.device_info(nil, key)",
    };
    for (const char* call : calls)
        EXPECT_EQ(eval(call), "nil") << call;
    EXPECT_NE(failureOf("r.get(id, key, 1, 2).rx_handler = print").find("attempt to index"),
              std::string::npos);
    EXPECT_NE(failureOf("r.discover('all', 5)").find("bad argument #2"), std::string::npos);
    EXPECT_EQ(eval("type(r.Response) .. type(r.DiscoveryResponse)"), "tabletable");
    EXPECT_EQ(eval("iomodulesV220.rdm"), "nil");
}

TEST_F(IoMRdmTest, AResponsesRxHandlerGetsTheResponseAndTheData)
{
    auto* response = new IoMRdmResponse(L);
    LuaBind::push(L, LuaBind::RefCountedPtr<IoMRdmResponse>(response));
    lua_setglobal(L, "response");
    run("response.rx_handler = function(r, data) got = data seen = r.rx_handler ~= nil end "
        "response.error_handler = 7");
    EXPECT_EQ(eval("response.error_handler"), "7");
    lua_pushstring(L, "reply");
    response->callRxHandler(LuaBind::LuaRef::popTop(L));
    EXPECT_EQ(eval("got"), "reply");
    EXPECT_EQ(eval("seen"), "true");
}

} // namespace
