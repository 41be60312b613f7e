// The checks that turn a script's options into an HTTP request, the request bodies scripts
// describe, and the hosts a module may reach.
#include "io_m_lua_fixture.h"
#include "io_m_runtime_fixture.h"

#include "io_modules/io_m_http.h"
#include "io_modules/io_m_http_context.h"
#include "io_modules/io_m_http_reply.h"
#include "io_modules/io_m_lua_api.h"
#include "io_modules/io_m_network_policy.h"
#include "io_modules/io_m_payload.h"
#include "model/io_m_instance.h"
#include "model/io_m_meta_types.h"
#include "model/trigger.h"
#include "model/trigger_type.h"
#include "protocols/network_scope.h"

#include <QSslConfiguration>

namespace {

// build(options): ok, url, method, "name=value;..." of the request built.
int buildForTest(lua_State* L)
{
    lua_settop(L, 1);
    const IoMHttp::BuiltRequest built =
        IoMHttp::buildRequest(LuaBind::LuaRef::fromStack(L, 1), IoMHttp::logPrefix());
    lua_pushboolean(L, built.ok);
    LuaBind::Stack<QString>::push(L, built.request.url().toString());
    lua_pushlstring(L, built.method.constData(), static_cast<std::size_t>(built.method.size()));
    QByteArray headers;
    for (const QByteArray& name : built.request.rawHeaderList())
        headers += name + '=' + built.request.rawHeader(name) + ';';
    lua_pushlstring(L, headers.constData(), static_cast<std::size_t>(headers.size()));
    lua_pushinteger(L, built.request.sslConfiguration().peerVerifyMode());
    return 5;
}

// The buffer the payload `p` sends, as its bytes and its address.
int payloadBufferForTest(lua_State* L)
{
    IoMPayload* payload = LuaBind::checkObject<IoMPayload>(L, 1);
    const std::shared_ptr<QBuffer> buffer = payload->device();
    const QByteArray bytes = buffer ? buffer->data() : QByteArray();
    lua_pushlstring(L, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    lua_pushlightuserdata(L, buffer.get());
    return 2;
}

class IoMHttpBuildTest : public IoMLuaFixture
{
protected:
    IoMHttpBuildTest()
    {
        registerIoMMetaTypes();
        IoMLuaApi::registerAll(L);
        lua_register(L, "build", &buildForTest);
        lua_register(L, "buffer", &payloadBufferForTest);
        run("api = iomodulesV270 "
            "function show(o) local ok, url, method, headers = build(o) "
            "  if not ok then return 'false' end "
            "  return tostring(ok) .. ' ' .. url .. ' ' .. method .. ' ' .. headers end");
    }
};

const std::string prefix = "IO module HTTP request: ";

TEST_F(IoMHttpBuildTest, OptionsBecomeARequestOrAreRefusedWithTheirReason)
{
    const struct
    {
        const char* options;
        const char* built;
        std::vector<std::string> logged;
    } rows[] = {
        {"{}", "false", {prefix + "No host specified for HTTP request"}},
        {"{hostname = 'h', protocol = 'h1'}", "false", {prefix + "Invalid protocol: h1"}},
        {"'options'",
         "false",
         {prefix + "A property table is expected but the value passed in is not a table.",
          prefix + "No host specified for HTTP request"}},
        {"{hostname = 'Example.test', protocol = 'HTTPS', path = '/a/b', query = 'x=1', "
         "port = 8443, unknown = 'x'}",
         "true https://example.test:8443/a/b?x=1 GET ",
         {}},
        {"{hostname = 'h', port = '80'}", "true http://h:80 GET ", {}},
        {"{hostname = 'h', port = 70000}", "false", {prefix + "Invalid url: "}},
        {"{hostname = 'h', method = 'PATCH', headers = {['X-B'] = 'b', ['X-A'] = 5}}",
         "true http://h PATCH X-A=5;X-B=b;",
         {}},
        {"{hostname = 'h', headers = 'none'}", "true http://h GET ", {}},
        {"{hostname = 'h', method = 'GET\\0X'}", "true http://h GET ", {}},
        {"{hostname = 'h', method = 'PO ST'}", "false", {prefix + "Invalid method: PO ST"}},
        {"{hostname = 'h', method = 'GET / HTTP/1.1\\r\\nHost: other\\r\\n\\r\\nGET'}",
         "false",
         {prefix + "Invalid method: GET / HTTP/1.1\r\nHost: other\r\n\r\nGET"}},
        {"{hostname = 'h', headers = {['Bad Name'] = 'v'}}",
         "false",
         {prefix + "Invalid header: Bad Name"}},
        {"{hostname = 'h', headers = {['X-A'] = 'a\\r\\nInjected: 1'}}",
         "false",
         {prefix + "Invalid header: X-A"}},
        {"{hostname = 'h', headers = {['X-A'] = 'a\\0b'}}", "true http://h GET X-A=a;", {}},
        {"{hostname = 'h', secure = true}",
         "true http://h GET ",
         {prefix + "Unsupported value set for key secure in property table. Boolean values are "
                   "not permitted in this case."}},
        {"{hostname = 'h', f = print, p = api.Payload.new(), deep = deep}",
         "true http://h GET ",
         {}},
    };
    run("deep = {} local t = deep for i = 1, 40 do t.x = {} t = t.x end");
    for (const auto& row : rows) {
        lines().clear();
        EXPECT_EQ(eval("show(" + std::string(row.options) + ")"), row.built) << row.options;
        EXPECT_EQ(lines(), row.logged) << row.options;
    }
}

TEST_F(IoMHttpBuildTest, TheTlsConfigurationIsCopiedIntoTheRequest)
{
    run("cfg = api.net.SslConfiguration.new() cfg.peer_verify_mode = 0");
    EXPECT_EQ(eval("select(5, build({hostname = 'h', ssl_configuration = cfg}))"), "0");
    EXPECT_EQ(eval("select(5, build({hostname = 'h'}))"),
              std::to_string(QSslConfiguration::defaultConfiguration().peerVerifyMode()));
    EXPECT_NE(failureOf("build({hostname = 'h', ssl_configuration = 5})")
                  .find("SslConfiguration expected, got number"),
              std::string::npos);
    EXPECT_NE(failureOf("build({hostname = 'h', ssl_configuration = api.Payload.new()})")
                  .find("SslConfiguration expected, got Payload"),
              std::string::npos);
}

TEST_F(IoMHttpBuildTest, PayloadsHoldATextOrAByteTable)
{
    const std::pair<const char*, const char*> rows[] = {
        {"(function() local p = api.Payload.new() return p.type .. '[' .. p.string .. ']' .. "
         "tostring(p.bytes) end)()",
         "0[]nil"},
        {"(function() local p = api.Payload.new() p.bytes = {1, 2} "
         "return p.type .. '[' .. p.string .. ']' .. #p.bytes end)()",
         "1[]2"},
        {"(function() local p = api.Payload.new() p.bytes = {1} p.bytes = 'AB' "
         "return p.type .. tostring(p.bytes) end)()",
         "0nil"},
        {"(function() local p = api.Payload.new() p.bytes = {1} p.string = 'text' "
         "return p.type .. p.string .. tostring(p.bytes) end)()",
         "0textnil"},
        {"api.Payload.STRING .. api.Payload.BYTE_TABLE", "01"},
        {"(function() local p = api.Payload.new() p.bytes = {0x41, 256 + 0x42, '3', 0x43} "
         "return (buffer(p)) end)()",
         "AB"},
        {"(function() local p = api.Payload.new() p.string = 'a\\0b' return #buffer(p) end)()",
         "1"},
    };
    for (const auto& [expression, shown] : rows)
        EXPECT_EQ(eval(expression), shown) << expression;
    EXPECT_NE(failureOf("local p = api.Payload.new() p.bytes = {1.5} buffer(p)")
                  .find("number has no integer representation"),
              std::string::npos);

    // The table is read when the bytes are first needed; the buffer then serves until the
    // payload changes.
    run("p = api.Payload.new() t = {0x41} p.bytes = t t[2] = 0x42 "
        "first, a = buffer(p) second, b = buffer(p) p.string = 'xyz' third, c = buffer(p)");
    EXPECT_EQ(eval("first .. second .. third"), "ABABxyz");
    EXPECT_EQ(eval("tostring(a == b) .. tostring(b == c)"), "truefalse");
}

TEST_F(IoMHttpBuildTest, AResponseWithoutAReplyKeepsItsInitialValues)
{
    LuaBind::push(L, IoMHttpReply::Ptr(new IoMHttpReply(L)));
    lua_setglobal(L, "r");
    const std::pair<const char*, const char*> rows[] = {
        {"r.status_code .. '[' .. r.status_message .. ']' .. r.error .. tostring(r.headers)",
         "0[]0nil"},
        {"tostring(r.finished_handler) .. tostring(r.callback)", "nilnil"},
        {"(function() r.error_handler = print return r.error_handler == print end)()", "true"},
        {"r.at_end", "true"},
        {"#r:read_bytes(10)", "0"},
        {"api.http.Response.NO_ERROR .. api.http.Response.SSL_HANDSHAKE_FAILED_ERROR .. "
         "api.http.Response.UNKNOWN_SERVER_ERROR .. r.CONTENT_GONE_ERROR",
         "06499207"},
        {"type(api.http.get) .. type(api.http.delete) .. tostring(api.http.del == "
         "api.http.delete)",
         "functionfunctiontrue"},
    };
    for (const auto& [expression, shown] : rows)
        EXPECT_EQ(eval(expression), shown) << expression;
    EXPECT_NE(failureOf("r.status_code = 5").find("read-only"), std::string::npos);
    // Without a running runtime nothing is sent.
    lines().clear();
    EXPECT_EQ(eval("tostring(api.http.request({hostname = '127.0.0.1'}, nil, nil))"), "nil");
    EXPECT_EQ(lines(), std::vector<std::string>{
                           prefix + "Host 127.0.0.1 is not set in the module's properties"});
}

// Requests under different TLS settings never share a manager (and so no connection), however
// many settings there are; equal settings share one.
TEST(IoMHttpContextManagers, EachTlsConfigurationHasAManagerOfItsOwn)
{
    IoMHttpContext context;
    std::vector<QSslConfiguration> configurations;
    for (int i = 0; i < IoMHttpContext::maxTlsManagers + 4; ++i) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPeerVerifyDepth(i + 1);
        configurations.push_back(configuration);
    }
    std::vector<QNetworkAccessManager*> managers;
    for (const QSslConfiguration& configuration : configurations)
        managers.push_back(context.manager(&configuration));
    for (std::size_t i = 1; i < managers.size(); ++i)
        EXPECT_NE(managers[i], managers[i - 1]) << i;
    const QSslConfiguration& last = configurations.back();
    EXPECT_EQ(context.manager(&last), managers.back());
    EXPECT_NE(context.manager(&configurations.front()), managers.back());
    EXPECT_NE(context.manager(&configurations.front()), context.manager(nullptr));
}

class IoMNetworkPolicyTest : public IoMRuntimeFixture
{
};

TEST_F(IoMNetworkPolicyTest, AModuleReachesTheHostsItsPropertiesName)
{
    const Archive::ObjectId moduleId =
        addModule(nullptr, {2, 7, 0},
                  {{"Server", QStringLiteral("https://Peer.Example.test:8443/x")}, {"Port", 8443}});
    const Archive::ObjectId otherId =
        addModule(nullptr, {2, 7, 0}, {{"Server", QStringLiteral("other.example.test")}});
    {
        Archive::EditTransaction transaction(dbId);
        auto module = Archive::editObject<IoModule>(moduleId, dbId);
        IoMTriggerConditionActionTemplate pressed;
        pressed.name = QStringLiteral("Pressed");
        module->configuration().setTemplates(16, {pressed});
        module->assignTemplateId(IoMTypeKey(16, 7), 0);
        auto instance = Archive::ObjectPtr<IoMInstance>::create();
        instance->setModuleId(moduleId);
        instance->setPropertyValues({{"Address", QStringLiteral(" 127.0.0.1 ")}});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<IoMInstance>(), id, instance, dbId);
        auto trigger = Archive::ObjectPtr<Trigger>::create();
        trigger->data().setType(TRIGGER_IO_MODULE);
        trigger->data().ioModuleData()->typeId = 7;
        trigger->data().ioModuleData()->propertyValues = {
            {"Relay", QStringLiteral("relay.example.test:9000")}};
        Archive::addObject(getArrayIdForType<Trigger>(), id, trigger, dbId);
        transaction.commit();
    }
    IoMNetworkPolicy policy;
    const std::pair<const char*, bool> rows[] = {
        {"peer.example.test", true},
        {"PEER.example.TEST", true},
        {"127.0.0.1", true},
        {"127.0.0.2", false},
        {"relay.example.test", true},
        {"other.example.test", false},
        {"8443", false},
        {"", false},
    };
    // Outside loopback only when the program may go there.
    NetworkScope::set(NetworkScope::All);
    for (const auto& [host, allowed] : rows)
        EXPECT_EQ(policy.allows(moduleId, QString::fromLatin1(host)), allowed) << host;
    EXPECT_TRUE(policy.allows(otherId, QStringLiteral("other.example.test")));
    NetworkScope::set(NetworkScope::Loopback);
    EXPECT_FALSE(policy.allows(moduleId, QStringLiteral("peer.example.test")));
    EXPECT_TRUE(policy.allows(moduleId, QStringLiteral("127.0.0.1")));
    EXPECT_EQ(IoMNetworkPolicy::refusalText("x").toStdString(),
              "Host x is not set in the module's properties");
}

// Every spelling of one host names it, whichever side spells it: letter case, a trailing dot,
// brackets round an address, and the Unicode and ASCII forms of an international name.
TEST_F(IoMNetworkPolicyTest, HostsAreComparedInTheirCanonicalForm)
{
    const Archive::ObjectId moduleId =
        addModule(nullptr, {2, 7, 0},
                  {{"Shop", QString::fromUtf8("B\xc3\xbc"
                                              "cher.Example.test.")},
                   {"Peer", QStringLiteral("xn--caf-dma.example.test")},
                   {"Local", QStringLiteral("[::1]")}});
    IoMNetworkPolicy policy;
    const std::pair<const char*, bool> rows[] = {
        {"b\xc3\xbc"
         "cher.example.test",
         true},
        {"xn--bcher-kva.example.test", true},
        {"XN--BCHER-KVA.EXAMPLE.TEST.", true},
        {"B\xc3\x9c"
         "CHER.example.test",
         true},
        {"caf\xc3\xa9.example.test", true},
        {"cafe.example.test", false},
        {"buecher.example.test", false},
        {"::1", true},
        {"[::1]", true},
    };
    NetworkScope::set(NetworkScope::All);
    for (const auto& [host, allowed] : rows)
        EXPECT_EQ(policy.allows(moduleId, QString::fromUtf8(host)), allowed) << host;
    NetworkScope::set(NetworkScope::Loopback);
}

} // namespace
