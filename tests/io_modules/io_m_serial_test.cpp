// Serial ports of module scripts: a port mapped to a pseudo-terminal (the test holds the
// master side) receives what the peer writes and sends what the script wrote at the refresh;
// unmapped ports drop their bytes; open modes, refused binds, close, hang-ups and bad mappings.
#include "io_m_services_fixture.h"

#include "io_modules/io_m_serial_manager.h"
#include "support/event_wait.h"
#include "support/settings_sandbox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>

namespace {

// The master side of a pseudo-terminal pair; the slave's path is what a setting maps.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        slavePath = QString::fromLocal8Bit(::ptsname(master));
        // Hold the slave open so that the master does not read a hang-up before the port opens.
        holder = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() { hangUp(); }

    void hangUp()
    {
        if (holder >= 0)
            ::close(holder);
        if (master >= 0)
            ::close(master);
        holder = master = -1;
    }
    void send(const QByteArray& bytes) const
    {
        ASSERT_EQ(::write(master, bytes.constData(), static_cast<size_t>(bytes.size())),
                  bytes.size());
    }
    // What the port sent, waiting up to two seconds for `count` bytes.
    QByteArray receive(int count) const
    {
        QByteArray bytes;
        QDeadlineTimer deadline(2000);
        while (bytes.size() < count && !deadline.hasExpired()) {
            pollfd entry{master, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                bytes.append(buffer, static_cast<int>(n));
        }
        return bytes;
    }

    int master = -1;
    int holder = -1;
    QString slavePath;
};

class IoMSerialTest : public IoMServicesFixture
{
protected:
    IoMSerialTest()
    {
        run("api = iomodulesV200");
        setPort("port", 114, 0);
        setPort("other", 114, 1);
    }
    ~IoMSerialTest() override { QSettings().remove(QStringLiteral("IoModules/SerialPorts")); }

    static void map(const char* port, const QString& value)
    {
        useTemporarySettings();
        QSettings().setValue(QStringLiteral("IoModules/SerialPorts/") + QLatin1String(port), value);
    }

    void setPort(const char* name, int device, int port)
    {
        LuaBind::push(L, SerialResource(static_cast<std::uint16_t>(device << 8 | port)));
        lua_setglobal(L, name);
    }

    // Runs the event loop until `done` holds, at most two seconds.
    static bool waitFor(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(2000);
        while (!done() && !deadline.hasExpired())
            processEventsWaiting(20);
        return done();
    }

    bool waitForLua(const std::string& condition)
    {
        return waitFor([&] { return eval(condition) == "true"; });
    }

    PseudoTerminal peer;
};

TEST_F(IoMSerialTest, AMappedPortReceivesAndSendsThroughItsDevice)
{
    ASSERT_FALSE(peer.slavePath.isEmpty());
    map("114.0", peer.slavePath + QStringLiteral("@115200"));
    run("s = api.Serial.new() got = '' written = nil "
        "s.ready_read_handler = function(stream) got = got .. stream:read_all_string() end "
        "s.bytes_written_handler = function(stream, n) written = n end");
    EXPECT_EQ(eval("s:bind(port)"), "true");
    EXPECT_EQ(eval("s:open(api.Stream.READ_WRITE_MODE)"), "true");

    peer.send("hello\n");
    ASSERT_TRUE(waitForLua("got == 'hello\\n'")) << eval("got");

    EXPECT_EQ(eval("s:write_string('ABCDE')"), "5");
    EXPECT_EQ(eval("s.bytes_to_write"), "5");
    EXPECT_EQ(eval("written"), "nil");
    IoM::serialManager()->refresh();
    EXPECT_EQ(eval("s.bytes_to_write"), "0");
    EXPECT_EQ(eval("written"), "5");
    EXPECT_EQ(peer.receive(5), QByteArray("ABCDE"));
    EXPECT_TRUE(lines().empty()) << lines().front();
}

// More than the terminal takes at once: what does not fit waits for the following refreshes.
TEST_F(IoMSerialTest, BytesTheDeviceDoesNotTakeAtOnceAreSentAtLaterRefreshes)
{
    ASSERT_FALSE(peer.slavePath.isEmpty());
    map("114.0", peer.slavePath);
    constexpr int size = 1 << 18;
    run("s = api.Serial.new() written = 0 "
        "s.bytes_written_handler = function(stream, n) written = written + n end");
    EXPECT_EQ(eval("s:bind(port)"), "true");
    EXPECT_EQ(eval("s:open(api.Stream.READ_WRITE_MODE)"), "true");
    EXPECT_EQ(
        eval("s:write_string(string.rep('0123456789abcdef', " + std::to_string(size / 16) + "))"),
        std::to_string(size));
    QByteArray sent;
    QDeadlineTimer deadline(10000);
    while (sent.size() < size && !deadline.hasExpired()) {
        IoM::serialManager()->refresh();
        sent += peer.receive(1);
        char buffer[65536];
        for (ssize_t n; (n = ::read(peer.master, buffer, sizeof buffer)) > 0;)
            sent.append(buffer, static_cast<int>(n));
    }
    EXPECT_EQ(sent.size(), size);
    EXPECT_TRUE(sent.startsWith("0123456789abcdef0123"));
    EXPECT_EQ(eval("written"), std::to_string(size));
    EXPECT_EQ(eval("s.bytes_to_write"), "0");
}

// A script that does not read holds the peer back rather than buffering without bound.
TEST_F(IoMSerialTest, AReceiveBufferThatIsNotReadStopsTakingBytes)
{
    ASSERT_FALSE(peer.slavePath.isEmpty());
    map("114.0", peer.slavePath);
    run("s = api.Serial.new()");
    EXPECT_EQ(eval("s:bind(port)"), "true");
    EXPECT_EQ(eval("s:open(api.Stream.READ_ONLY_MODE)"), "true");
    const auto offer = [this](qint64 total) {
        const QByteArray chunk(65536, 'x');
        qint64 sent = 0;
        // Until the peer could write nothing for 300 ms.
        for (int idle = 0; sent < total && idle < 30;) {
            const ssize_t n = ::write(peer.master, chunk.constData(), chunk.size());
            idle = n > 0 ? 0 : idle + 1;
            if (n > 0)
                sent += n;
            if (n <= 0)
                ::usleep(10000);
            QCoreApplication::processEvents();
        }
        return sent;
    };
    constexpr qint64 tooMuch = 16 * 1024 * 1024;
    EXPECT_LT(offer(tooMuch), tooMuch);
    const qint64 held = std::stoll(eval("s.bytes_available"));
    EXPECT_GE(held, 1024 * 1024);
    EXPECT_LE(held, 5 * 1024 * 1024);

    // Reading makes room again.
    EXPECT_EQ(eval("#s:read_all_string()"), std::to_string(held));
    EXPECT_GT(offer(1024 * 1024), 0);
    EXPECT_TRUE(waitForLua("s.bytes_available > 0"));
}

TEST_F(IoMSerialTest, AnUnmappedPortDropsItsBytesAtTheRefreshWithoutANotice)
{
    run("s = api.Serial.new() written = nil "
        "s.bytes_written_handler = function(stream, n) written = n end");
    EXPECT_EQ(eval("s:bind(other)"), "true");
    EXPECT_EQ(eval("s:open(api.Stream.READ_WRITE_MODE)"), "true");
    EXPECT_EQ(eval("s:write_bytes({1, 2, 3, 4, 5})"), "5");
    EXPECT_EQ(eval("s.bytes_to_write"), "5");
    IoM::serialManager()->refresh();
    EXPECT_EQ(eval("s.bytes_to_write"), "0");
    EXPECT_EQ(eval("written"), "nil");
    EXPECT_EQ(eval("s.can_read_line"), "false");
    EXPECT_EQ(eval("s.at_end"), "true");
    EXPECT_EQ(eval("#s:read_all_bytes()"), "0");
}

TEST_F(IoMSerialTest, AppendTruncateTextAndUnbufferedModesAreRefused)
{
    run("s = api.Serial.new() s:bind(other)");
    for (const char* mode : {"api.Stream.READ_WRITE_MODE + api.Stream.APPEND_MODE",
                             "api.Stream.WRITE_ONLY_MODE + api.Stream.TRUNCATE_MODE", "1 + 16",
                             "3 + 32", "api.Stream.NOT_OPEN_MODE"}) {
        lines().clear();
        EXPECT_EQ(eval(std::string("s:open(") + mode + ")"), "false") << mode;
        EXPECT_EQ(lines(), std::vector<std::string>{"Serial: Unsupported open mode"}) << mode;
    }
    EXPECT_EQ(eval("s:open(api.Stream.READ_ONLY_MODE)"), "true");
}

TEST_F(IoMSerialTest, ARefusedBindKeepsTheObjectsOwnPortAndLeavesTheOtherAlone)
{
    run("a = api.Serial.new() b = api.Serial.new() "
        "a:open(api.Stream.READ_WRITE_MODE) b:open(api.Stream.READ_WRITE_MODE) closed = 0 "
        "a.about_to_close_handler = function() closed = closed + 1 end");
    EXPECT_EQ(eval("a:bind(other)"), "true");
    EXPECT_EQ(eval("b:bind(other)"), "false");
    EXPECT_EQ(eval("a:write_string('abc')"), "3");
    // b holds no port: its writes fail and its close leaves a's buffers and port alone.
    EXPECT_EQ(eval("b:write_string('xy')"), "-1");
    EXPECT_EQ(eval("b.bytes_to_write"), "0");
    run("b:close()");
    EXPECT_EQ(eval("closed"), "0");
    EXPECT_EQ(eval("a.bytes_to_write"), "3");

    // close fires the handler once and frees the port; the open mode stays.
    run("a:close()");
    EXPECT_EQ(eval("closed"), "1");
    EXPECT_EQ(eval("a.is_open"), "true");
    EXPECT_EQ(eval("a:write_string('z')"), "-1");
    EXPECT_EQ(eval("b:bind(other)"), "true");
    EXPECT_EQ(eval("a:bind(other)"), "false");
    run("b = nil collectgarbage()");
    EXPECT_EQ(eval("a:bind(other)"), "true");
    EXPECT_EQ(eval("closed"), "1");
}

TEST_F(IoMSerialTest, APeerHangingUpClosesThePortOnce)
{
    ASSERT_FALSE(peer.slavePath.isEmpty());
    map("114.0", peer.slavePath);
    run("s = api.Serial.new() closed = 0 s:open(api.Stream.READ_WRITE_MODE) "
        "s.about_to_close_handler = function() closed = closed + 1 end");
    EXPECT_EQ(eval("s:bind(port)"), "true");
    peer.hangUp();
    ASSERT_TRUE(waitForLua("closed == 1"));
    // Nothing spins on the dead device and the port can be bound again.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(eval("closed"), "1");
    EXPECT_EQ(eval("s:write_string('x')"), "-1");
    run("s:close()");
    EXPECT_EQ(eval("closed"), "1");
    EXPECT_EQ(eval("api.Serial.new():bind(port)"), "true");
}

TEST_F(IoMSerialTest, MappingsThatNameNoDeviceLeaveThePortUnmappedAndAreLoggedOnce)
{
    QTemporaryDir folder;
    const QString regular = folder.filePath(QStringLiteral("plain"));
    QFile file(regular);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const std::pair<QString, const char*> cases[] = {
        {regular, "is not a character device"},
        {folder.filePath(QStringLiteral("missing")), "is not a character device"},
        {peer.slavePath + QStringLiteral("@12345"), "unsupported baud rate"},
        {peer.slavePath + QStringLiteral("@fast"), "unsupported baud rate"},
    };
    for (const auto& [value, text] : cases) {
        IoM::shutdown();
        IoM::initialise(QString(), QString(), QString());
        IoM::heartbeat();
        map("114.0", value);
        lines().clear();
        run("s = api.Serial.new() s:open(api.Stream.READ_WRITE_MODE) s:bind(port) "
            "s:write_string('abc') s:close() s:bind(port) s:close()");
        ASSERT_EQ(lines().size(), 1u) << value.toStdString();
        EXPECT_NE(lines().front().find(text), std::string::npos) << lines().front();
        run("s = nil collectgarbage()");
    }
}

} // namespace
