// HTTP requests of module scripts that really travel: module main scripts on the runtime
// thread send to a python peer on 127.0.0.1 named by their properties, and follow the
// exchange through their Response; refused hosts, TLS verification, hostile replies, and the
// pending set that a module's runtime takes its Responses out of.
#include "io_m_python_peer.h"
#include "io_m_runtime_fixture.h"
#include "io_m_test_pki.h"
#include "io_m_wait.h"

#include "io_modules/io_m_http_context.h"
#include "io_modules/io_m_http_reply.h"
#include "io_modules/io_m_lua_api.h"
#include "io_modules/io_m_script_guard.h"
#include "io_modules/io_modules_api.h"

#include "archive/array_transponder.h"

#include "support/stepped_clock.h"

#include <QFile>
#include <QTcpServer>

#include <algorithm>

namespace {

class IoMHttpTransportTest : public IoMRuntimeFixture
{
protected:
    ~IoMHttpTransportTest() override { IoM::shutdown(); }

    // A module whose main script is `script` with %1 replaced by `port`; its property
    // "Server" names `server`.
    void addScript(const QString& script, int port, const QString& server)
    {
        const QByteArray text = script.arg(port).toUtf8();
        IoModule::Properties properties;
        if (!server.isEmpty())
            properties[QStringLiteral("Server")] = server;
        addModule(text.constData(), {2, 7, 0}, properties);
    }
    void start()
    {
        IoM::initialise(modulesFolder, QString(), QString());
        IoM::heartbeat();
    }
    // Waits until a printed line starts with `start`.
    bool waitForLine(const std::string& start, int milliseconds = 20000)
    {
        return ioMWaitUntil([&] { return !linesStartingWith(start).empty(); }, milliseconds);
    }
    std::vector<std::string> linesStartingWith(const std::string& start)
    {
        std::vector<std::string> found;
        for (const std::string& line : lines())
            if (line.rfind(start, 0) == 0)
                found.push_back(line);
        return found;
    }
    static int closedPort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        return server.serverPort();
    }

    // The handlers' time limit stands still: however slow the build, a handler reading a long
    // hostile reply is not cut short.
    SteppedClock::Scope clock{IoMScriptGuard::watchdog()};
};

TEST_F(IoMHttpTransportTest, AGetReachesThePeerAndTheResponseReadsItsReply)
{
    IoMPythonPeer peer(QStringLiteral("http"));
    ASSERT_TRUE(peer.ok());
    addScript(QStringLiteral(R"(
        local http = iomodules.http
        local r = http.request({hostname = '127.0.0.1', port = %1, path = '/ok'}, nil,
            function(resp)
                print('callback ' .. resp.status_code .. ' ' .. resp.status_message .. ' ' ..
                      resp.headers['X-Test'] .. ' ' .. resp.error .. ' ' .. resp:read_all_string())
            end)
        r.finished_handler = function(resp) print('finished ' .. resp.status_code) end
        print('sent ' .. r.status_code .. ' [' .. r.status_message .. '] ' .. r.error)
        held = http.get({hostname = '127.0.0.1', port = %1, path = '/redirect'}, function(resp)
            print('redirect ' .. resp.status_code .. ' ' .. resp.headers['Location'])
        end)
    )"),
              peer.port(), QStringLiteral("http://127.0.0.1:%1/").arg(peer.port()));
    start();
    ASSERT_TRUE(waitForLine("5 callback"));
    ASSERT_TRUE(waitForLine("5 redirect"));
    EXPECT_EQ(linesStartingWith("5 sent"), std::vector<std::string>{"5 sent 0 [] 0"});
    const std::vector<std::string> order = {"5 finished 200", "5 callback 200 OK one 0 hello"};
    EXPECT_EQ(linesStartingWith("5 finished"), std::vector<std::string>{order[0]});
    EXPECT_EQ(linesStartingWith("5 callback"), std::vector<std::string>{order[1]});
    const auto all = lines();
    EXPECT_LT(std::find(all.begin(), all.end(), order[0]),
              std::find(all.begin(), all.end(), order[1]));
    EXPECT_EQ(linesStartingWith("5 redirect"), std::vector<std::string>{"5 redirect 302 /ok"});
    // The redirect was not followed.
    int gets = 0;
    for (const QJsonObject& record : peer.records())
        gets += record.value("method").toString() == "GET";
    EXPECT_EQ(gets, 2);
}

TEST_F(IoMHttpTransportTest, AClosedPortCallsTheErrorHandler)
{
    const int port = closedPort();
    addScript(QStringLiteral(R"(
        local http = iomodules.http
        held = http.request({hostname = 'localhost', port = %1}, nil, function(resp)
            print('callback ' .. resp.status_code)
        end)
        held.error_handler = function(resp, code)
            print('error ' .. code .. ' ' .. http.Response.CONNECTION_REFUSED_ERROR .. ' ' ..
                  resp.error)
        end
    )"),
              port, QStringLiteral("localhost"));
    start();
    ASSERT_TRUE(waitForLine("5 error"));
    EXPECT_EQ(linesStartingWith("5 error"), std::vector<std::string>{"5 error 1 1 1"});
    // A finished signal after the error reaches the callback only because the script holds
    // the Response; it comes after the error handler.
    ioMWaitUntil([&] { return !linesStartingWith("5 callback").empty(); }, 500);
    const auto all = lines();
    const auto error = std::find(all.begin(), all.end(), "5 error 1 1 1");
    for (const std::string& line : linesStartingWith("5 callback"))
        EXPECT_GT(std::find(all.begin(), all.end(), line), error);
}

TEST_F(IoMHttpTransportTest, HostsThatNoPropertyNamesAreRefused)
{
    IoMPythonPeer peer(QStringLiteral("http"));
    ASSERT_TRUE(peer.ok());
    addScript(QStringLiteral(R"(
        local http = iomodules.http
        print('other ' .. tostring(http.request({hostname = '127.0.0.2', port = %1}, nil, nil)))
        print('upper ' .. tostring(http.request({hostname = 'LOCALHOST', port = %1}, nil, nil)))
        local ok, message = pcall(http.request, {hostname = '127.0.0.1', port = %1})
        print('missing ' .. tostring(ok) .. ' ' .. message)
        print('wrong ' .. tostring(pcall(http.request, {hostname = '127.0.0.1'}, 5, nil)))
    )"),
              peer.port(), QStringLiteral("127.0.0.1"));
    addScript(QStringLiteral(R"(
        print('unnamed ' .. tostring(iomodules.http.get({hostname = '127.0.0.1', port = %1}, nil)))
    )"),
              peer.port(), QString());
    start();
    ASSERT_TRUE(waitForLine("5 unnamed"));
    EXPECT_EQ(linesStartingWith("5 other"), std::vector<std::string>{"5 other nil"});
    EXPECT_EQ(linesStartingWith("5 upper"), std::vector<std::string>{"5 upper nil"});
    EXPECT_EQ(linesStartingWith("5 unnamed"), std::vector<std::string>{"5 unnamed nil"});
    const std::vector<std::string> refusals = {
        "2 IO module HTTP request: Host 127.0.0.2 is not set in the module's properties",
        "2 IO module HTTP request: Host localhost is not set in the module's properties",
        "2 IO module HTTP request: Host 127.0.0.1 is not set in the module's properties"};
    EXPECT_EQ(linesStartingWith("2 IO module HTTP"), refusals);
    ASSERT_EQ(linesStartingWith("5 missing").size(), 1u);
    EXPECT_NE(linesStartingWith("5 missing")[0].find("Payload expected, got no value"),
              std::string::npos);
    EXPECT_EQ(linesStartingWith("5 wrong"), std::vector<std::string>{"5 wrong false"});
    EXPECT_TRUE(peer.records().isEmpty());
}

TEST_F(IoMHttpTransportTest, PeersAreVerifiedUntilTheirCaIsAdded)
{
    const IoMTestPki& pki = IoMTestPki::instance();
    ASSERT_TRUE(pki.ok());
    IoMPythonPeer peer(QStringLiteral("http"), pki.path("server.pem"), pki.path("server.key"));
    ASSERT_TRUE(peer.ok());
    QFile ca(pki.path("ca.pem"));
    ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
    const QString caText = QString::fromLatin1(ca.readAll());
    IoModule::Properties properties = {{"Server", QStringLiteral("127.0.0.1")}, {"Ca", caText}};
    const QByteArray script = QStringLiteral(R"(
        local http, net = iomodules.http, iomodules.net
        -- A refused peer's open connection does not keep its settings for the next request.
        local options = {hostname = '127.0.0.1', port = %1, protocol = 'https', path = '/ok'}
        first = http.request(options, nil, nil)
        first.error_handler = function(resp, code)
            print('untrusted ' .. code)
            local cfg = net.SslConfiguration.new()
            cfg:add_ca_certificate(net.SslCertificate.new(module:property('Ca')))
            options.ssl_configuration = cfg
            second = http.request(options, nil, function(resp)
                print('trusted ' .. resp.status_code .. ' ' .. resp:read_all_string())
            end)
        end
    )")
                                  .arg(peer.port())
                                  .toUtf8();
    addModule(script.constData(), {2, 7, 0}, properties);
    start();
    ASSERT_TRUE(waitForLine("5 trusted"));
    ASSERT_TRUE(waitForLine("5 untrusted"));
    EXPECT_EQ(linesStartingWith("5 untrusted"), std::vector<std::string>{"5 untrusted 6"});
    EXPECT_EQ(linesStartingWith("5 trusted"), std::vector<std::string>{"5 trusted 200 hello"});
}

TEST_F(IoMHttpTransportTest, BodiesMethodsAndHeadersReachThePeer)
{
    IoMPythonPeer peer(QStringLiteral("http"));
    ASSERT_TRUE(peer.ok());
    addScript(QStringLiteral(R"(
        local http = iomodules.http
        local p = iomodules.Payload.new()
        p.bytes = {0x61, 0x62, 0x63}
        local done = 0
        local function count(resp) done = done + 1 if done == 4 then print('all done') end end
        a = http.post({hostname = '127.0.0.1', port = %1, path = '/a',
                       headers = {['X-Script'] = 'yes'}}, p, count)
        b = http.put({hostname = '127.0.0.1', port = %1, path = '/b'}, p, count)
        c = http.del({hostname = '127.0.0.1', port = %1, path = '/c'}, count)
        d = http.request({hostname = '127.0.0.1', port = %1, path = '/d', method = 'PATCH'},
                         p, count)
        p.string = 'changed while in flight'
    )"),
              peer.port(), QStringLiteral("127.0.0.1"));
    start();
    ASSERT_TRUE(waitForLine("5 all done"));
    std::map<QString, QJsonObject> byPath;
    for (const QJsonObject& record : peer.records())
        byPath[record.value("path").toString()] = record;
    ASSERT_EQ(byPath.size(), 4u);
    EXPECT_EQ(byPath["/a"].value("method").toString(), "POST");
    EXPECT_EQ(byPath["/a"].value("body").toString(), "abc");
    EXPECT_EQ(byPath["/a"].value("headers").toObject().value("x-script").toString(), "yes");
    EXPECT_EQ(byPath["/b"].value("method").toString(), "PUT");
    EXPECT_EQ(byPath["/b"].value("body").toString(), "abc");
    EXPECT_EQ(byPath["/c"].value("method").toString(), "DELETE");
    EXPECT_EQ(byPath["/d"].value("method").toString(), "PATCH");
    EXPECT_EQ(byPath["/d"].value("body").toString(), "abc");
}

TEST_F(IoMHttpTransportTest, AHostileReplyEndsInTheErrorHandler)
{
    IoMPythonPeer peer(QStringLiteral("http"));
    ASSERT_TRUE(peer.ok());
    addScript(QStringLiteral(R"(
        local http = iomodules.http
        held = http.request({hostname = '127.0.0.1', port = %1, path = '/hostile'}, nil, nil)
        held.error_handler = function(resp, code)
            local count = 0
            for _ in pairs(resp.headers or {}) do count = count + 1 end
            print('hostile ' .. code .. ' ' .. #resp.status_message .. ' ' .. count)
        end
    )"),
              peer.port(), QStringLiteral("127.0.0.1"));
    start();
    ASSERT_TRUE(waitForLine("5 hostile")) << ::testing::PrintToString(lines());
    EXPECT_TRUE(IoM::isActive());
}

TEST_F(IoMHttpTransportTest, AModulesPendingResponsesGoWithItsRuntime)
{
    IoMPythonPeer peer(QStringLiteral("http"));
    ASSERT_TRUE(peer.ok());
    const QString script = QStringLiteral(R"(
        iomodules.http.request({hostname = '127.0.0.1', port = %1, path = '/slow'}, nil, nil)
        iomodules.http.request({hostname = '127.0.0.1', port = %1, path = '/slow'}, nil, nil)
    )");
    addScript(script, peer.port(), QStringLiteral("127.0.0.1"));
    const Archive::ObjectId second = addModule(script.arg(peer.port()).toUtf8().constData(),
                                               {2, 7, 0}, {{"Server", "127.0.0.1"}});
    start();
    ASSERT_NE(IoM::httpContext(), nullptr);
    EXPECT_EQ(IoM::httpContext()->pending()->size(), 4u);
    Archive::ArrayTransponder watch(getArrayIdForType<IoModule>(), dbId);
    watch.callback = [](const Archive::ArrayChangeSignal& signal) { IoM::recordChange(signal); };
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<IoModule>(),
                              Archive::ConstObjectPtr<IoModule>::find(second, dbId), dbId);
        transaction.commit();
    }
    IoM::applyChanges();
    IoM::heartbeat();
    EXPECT_EQ(IoM::httpContext()->pending()->size(), 2u);
}

TEST(IoMHttpContextTest, AModulesResponsesLeaveWithItsState)
{
    IoMHttpContext context;
    lua_State* first = luaL_newstate();
    lua_State* second = luaL_newstate();
    lua_State* thread = lua_newthread(first);
    for (lua_State* L : {first, second, thread}) {
        const IoMHttpReply::Ptr reply(new IoMHttpReply(L));
        context.pending()->emplace(reply.get(), reply);
    }
    context.dropRepliesOf(first);
    ASSERT_EQ(context.pending()->size(), 1u);
    EXPECT_TRUE(context.pending()->begin()->second->belongsTo(second));
    EXPECT_FALSE(context.pending()->begin()->second->belongsTo(first));
    context.dropRepliesOf(second);
    EXPECT_TRUE(context.pending()->empty());
    lua_close(first);
    lua_close(second);
}

} // namespace
