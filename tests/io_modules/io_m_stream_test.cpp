// The byte stream of module scripts over a QBuffer: results without a device, byte tables in
// and out, texts cut at a NUL, the asynchronous forms with their read-only references, and the
// handlers that the device's signals call.
#include "io_m_lua_fixture.h"

#include "io_modules/io_m_stream.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QBuffer>

namespace {

class IoMStreamTest : public IoMLuaFixture
{
protected:
    IoMStreamTest()
    {
        IoMStream::registerLuaClass(LuaBind::Namespace::global(L));
        auto* stream = new IoMStream(L);
        LuaBind::push(L, LuaBind::RefCountedPtr<IoMStream>(stream));
        lua_setglobal(L, "s");
        raw = stream;
    }

    // The stream reads and writes `data`.
    void attach(const QByteArray& data)
    {
        buffer.setData(data);
        buffer.open(QIODevice::ReadWrite);
        raw->setDevice(&buffer);
    }

    QBuffer buffer;
    IoMStream* raw = nullptr;
};

TEST_F(IoMStreamTest, WithoutADeviceEveryMemberAnswersNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"s.at_end", "true"},
        {"#s:read_bytes(10)", "0"},
        {"s:read_string(10)", ""},
        {"#s:read_all_bytes()", "0"},
        {"#s:peek_bytes(2)", "0"},
        {"s:write_string('x')", "0"},
        {"s:write_bytes({1.5})", "0"},
        {"s:open(Stream.READ_ONLY_MODE)", "false"},
        {"s:seek(1)", "false"},
        {"s:reset()", "false"},
        {"s.error_string", ""},
        {"s.open_mode", "0"},
        {"s.pos", "0"},
        {"s.readable", "false"},
        {"s.is_open", "false"},
        {"Stream.READ_WRITE_MODE + Stream.TRUNCATE_MODE", "11"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(eval(expression), expected) << expression;
    EXPECT_EQ(failureOf("s:close()"), "");
    EXPECT_NE(failureOf("Stream.new()").find("attempt to call"), std::string::npos);
}

TEST_F(IoMStreamTest, ReadsGiveBytesTextsCutAtANulAndSignedPeeks)
{
    attach(QByteArray("A\0B\xff", 4));
    EXPECT_EQ(eval("s:read_string(3)"), "A");
    run("s:reset() t = s:read_bytes(4)");
    EXPECT_EQ(eval("table.concat(t, ',')"), "65,0,66,255");
    run("s:seek(3)");
    EXPECT_EQ(eval("s:peek_bytes(1)[1]"), "-1");
    EXPECT_EQ(eval("s:read_bytes(1)[1]"), "255");
    EXPECT_EQ(eval("s.at_end"), "true");

    // Counts out of range give what the device holds, nothing more.
    run("s:seek(0)");
    EXPECT_EQ(eval("#s:read_bytes(-1)"), "0");
    EXPECT_EQ(eval("#s:peek_bytes(math.maxinteger)"), "4");
    EXPECT_EQ(eval("#s:read_line_bytes(math.maxinteger)"), "4");
    EXPECT_NE(failureOf("s:read_bytes(2^31)").find("number has no integer representation"),
              std::string::npos);
}

TEST_F(IoMStreamTest, LinesAndTheWholeRest)
{
    attach("one\ntwo\nthree");
    EXPECT_EQ(eval("s.can_read_line"), "true");
    EXPECT_EQ(eval("s:read_line_string(0)"), "one\n");
    EXPECT_EQ(eval("s:read_line_string(3)"), "tw");
    EXPECT_EQ(eval("s:read_all_string()"), "o\nthree");
    EXPECT_EQ(eval("s.pos"), "13");
}

TEST_F(IoMStreamTest, ByteTablesEndAtTheFirstNonNumber)
{
    attach(QByteArray());
    const std::pair<const char*, QByteArray> cases[] = {
        {"{1, 2, '3', 4}", QByteArray("\x01\x02", 2)},
        {"{256 + 65}", "A"},
        {"{-1}", "\xff"},
        {"{1, nil, 3}", "\x01"},
        {"{{1}, 2}", ""},
        {"{}", ""},
        {"'AB'", ""},
    };
    for (const auto& [table, bytes] : cases) {
        buffer.buffer().clear();
        buffer.seek(0);
        EXPECT_EQ(eval(std::string("s:write_bytes(") + table + ")"), std::to_string(bytes.size()))
            << table;
        EXPECT_EQ(buffer.data(), bytes) << table;
    }
    for (const char* bad : {"s:write_bytes({1.5})", "s:write_bytes({1e30})"})
        EXPECT_NE(failureOf(bad).find("number has no integer representation"), std::string::npos)
            << bad;
}

TEST_F(IoMStreamTest, WriteStringStopsAtANul)
{
    attach(QByteArray());
    EXPECT_EQ(eval("s:write_string('ab\\0cd')"), "2");
    EXPECT_EQ(eval("s:write_string(12)"), "2");
    EXPECT_EQ(buffer.data(), "ab12");
    EXPECT_EQ(eval("s.writeable"), "true");
}

TEST_F(IoMStreamTest, AsyncFormsCallBackBeforeReturningWithAReadOnlyOrFullReference)
{
    attach("ABCD");
    run("got = nil; r = s:read_bytes_async(4, function(stream, t) got = #t "
        "hasRead = stream.read_bytes ~= nil hasWrite = stream.write_bytes ~= nil end)");
    EXPECT_EQ(eval("got"), "4");
    EXPECT_EQ(eval("r"), "nil");
    EXPECT_EQ(eval("hasRead"), "true");
    EXPECT_EQ(eval("hasWrite"), "false");
    run("s:seek_async(0, function(stream, ok) seekOk = ok "
        "hasRead = stream.read_bytes ~= nil hasWrite = stream.write_bytes ~= nil end)");
    EXPECT_EQ(eval("seekOk"), "true");
    EXPECT_EQ(eval("hasRead"), "true");
    EXPECT_EQ(eval("hasWrite"), "true");
    run("s:read_string_async(2, function(_, text) text2 = text end)");
    EXPECT_EQ(eval("text2"), "AB");
    run("s:pos_async(function(_, p) where = p end)");
    EXPECT_EQ(eval("where"), "2");

    lines().clear();
    run("s:read_bytes_async(1, nil)");
    EXPECT_TRUE(lines().empty());
    run("s:read_bytes_async(1, 5)");
    EXPECT_EQ(lines(), std::vector<std::string>{"read_bytes_async callback must be a function."});
}

TEST_F(IoMStreamTest, AStreamKeptFromACallbackStaysUsable)
{
    attach("xyz");
    run("s:seek_async(1, function(stream) kept = stream end) "
        "s:pos_async(function(stream) keptReading = stream end) s = nil collectgarbage()");
    EXPECT_EQ(eval("kept:read_string(3)"), "yz");
    EXPECT_EQ(eval("kept:seek(0) and keptReading:read_string(3)"), "xyz");
    // The read-only reference offers no writes.
    EXPECT_NE(failureOf("keptReading:seek(0)").find("attempt to call"), std::string::npos);
}

TEST_F(IoMStreamTest, TheDevicesSignalsCallTheHandlers)
{
    attach(QByteArray());
    run("counts = {} s.bytes_written_handler = function(stream, n) counts[#counts + 1] = n end "
        "s.ready_read_handler = function(stream) ready = stream.pos end "
        "s.about_to_close_handler = function() closing = true end");
    emit buffer.bytesWritten(7);
    emit buffer.bytesWritten(3);
    emit buffer.readyRead();
    EXPECT_EQ(eval("table.concat(counts, ',')"), "7,3");
    EXPECT_EQ(eval("ready"), "0");
    run("s:close()");
    EXPECT_EQ(eval("closing"), "true");

    // A replaced device no longer reaches the stream.
    QBuffer other;
    raw->setDevice(&other);
    emit buffer.bytesWritten(9);
    EXPECT_EQ(eval("#counts"), "2");
    run("s.bytes_written_handler = 1");
    lines().clear();
    emit other.bytesWritten(1);
    EXPECT_EQ(lines(),
              std::vector<std::string>{"Stream bytes written handler must be a function."});
    raw->setDevice(nullptr);
}

} // namespace
