// Logging core and console sink: buffer and newline rules, sink registry, formats and the
// message handler adapter.
#include "zelkor_core/logging.h"
#include "zelkor_core/logging_message_handler.h"

#include "print_capture.h"

#include <QString>
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

struct Received
{
    unsigned int category;
    long time;
    std::string text;
};

std::vector<Received>& received()
{
    static std::vector<Received> list;
    return list;
}

void recordingSink(unsigned int category, long time, const char* text, void* context)
{
    received().push_back({category, time, text});
    if (context != nullptr)
        ++*static_cast<int*>(context);
}

// Keeps the recording sink registered for one test.
class LoggingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        received().clear();
        addLogSink(&recordingSink, nullptr);
    }
    void TearDown() override { removeLogSink(&recordingSink, nullptr); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const Received& r : received())
            result.push_back(r.text);
        return result;
    }
};

TEST_F(LoggingTest, EmptyOutputReachesNoSink)
{
    logLine(114, "%s", "");
    const char* empty = "";
    logText(114, empty);
    EXPECT_TRUE(received().empty());
}

TEST_F(LoggingTest, BufferAndNewlineRules)
{
    struct Case
    {
        int length;
        bool line;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {600, true, std::string(511, 'x')},        // cut output never gets the newline
        {511, true, std::string(511, 'x')},        // 511 bytes: no room for it
        {510, true, std::string(510, 'x') + "\n"}, // 510 bytes: gets one
        {510, false, std::string(510, 'x')},       // logText never adds one
        {3, true, "xxx\n"},
    };
    for (const Case& c : cases) {
        received().clear();
        const std::string text(c.length, 'x');
        if (c.line)
            logLine(3, "%s", text.c_str());
        else
            logText(3, "%s", text.c_str());
        ASSERT_EQ(received().size(), 1u) << c.length;
        EXPECT_EQ(received()[0].text, c.expected) << c.length;
    }
}

TEST_F(LoggingTest, LineEndingInNewlineIsNotDoubled)
{
    logLine(6, "done %d\n", 1);
    logText(6, "partial");
    EXPECT_EQ(texts(), (std::vector<std::string>{"done 1\n", "partial"}));
}

TEST_F(LoggingTest, CategoryAndTimeReachTheSink)
{
    const long before = static_cast<long>(std::time(nullptr));
    logLine(114, "Error autosaving database\n");
    _gDebugTrace(0, "trace %d\n", 5);
    _gDebugTrace(3, "deep");
    gDebugLog(5, 2, "trigger %s", "fired");
    gDebugLog(6, 9, "too deep");
    const long after = static_cast<long>(std::time(nullptr));
    ASSERT_EQ(received().size(), 5u);
    const std::vector<unsigned int> categories = {114, 104, 107, 130 + 40 + 2, 130 + 48 + 5};
    for (size_t i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(received()[i].category, categories[i]) << i;
        EXPECT_GE(received()[i].time, before);
        EXPECT_LE(received()[i].time, after);
    }
    EXPECT_EQ(texts(), (std::vector<std::string>{"Error autosaving database\n", "trace 5\n", "deep",
                                                 "trigger fired\n", "too deep\n"}));
}

// The categorised entry numbers its line 130 + 8 x category + level: the node log lines
// (System, Normal) are 132, the deepest DALI line 191.
TEST_F(LoggingTest, CategorisedEntryNumbersSystemNormalAndDaliDebug)
{
    gDebugLog(0, 2, "%s %s lost", "Controller", "LPC-0042");
    gDebugLog(7, 5, "dali %d", 3);
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].category, 132u);
    EXPECT_EQ(received()[0].text, "Controller LPC-0042 lost\n");
    EXPECT_EQ(received()[1].category, 191u);
    EXPECT_EQ(received()[1].text, "dali 3\n");
}

TEST_F(LoggingTest, StringIsLoggedVerbatimAsUtf8)
{
    logString(0, QString::fromUtf8("100% gr\xc3\xbc\x6e %d"));
    EXPECT_EQ(texts(), std::vector<std::string>{"100% gr\xc3\xbcn %d\n"});
}

TEST_F(LoggingTest, RegistrationIsUniqueByPair)
{
    int calls = 0;
    addLogSink(&recordingSink, &calls);
    addLogSink(&recordingSink, &calls);
    logLine(3, "one");
    EXPECT_EQ(calls, 1);
    removeLogSink(&recordingSink, &calls);
    logLine(3, "two");
    EXPECT_EQ(calls, 1);
    removeLogSink(&recordingSink, &calls); // not registered: nothing happens
    EXPECT_EQ(texts(), (std::vector<std::string>{"one\n", "one\n", "two\n"}));
}

void reenteringSink(unsigned int category, long time, const char* text, void* context)
{
    ++*static_cast<int*>(context);
    logLine(category, "nested %s", text);
    removeLogSink(&reenteringSink, context);
}

TEST_F(LoggingTest, SinkThatLogsDoesNotDeadlock)
{
    PrintCapture capture;
    int calls = 0;
    addLogSink(&reenteringSink, &calls);
    logLine(3, "outer");
    removeLogSink(&reenteringSink, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(texts(), std::vector<std::string>{"outer\n"});
    EXPECT_EQ(PrintCapture::texts(),
              std::vector<std::string>{"Log sink removal from inside a log sink ignored\n"});
}

TEST(ConsoleLogSink, Formats)
{
    struct Case
    {
        unsigned int category;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {104, "TRACE msg\n"},
        {107, "msg\n"},
        {111, "msg\n"},
        {114, "Log[critical] msg\n"},
        {0, "Log[emergency] msg\n"},
        {1, "Log[alert] msg\n"},
        {3, "Log[error] msg\n"},
        {4, "Log[warning] msg\n"},
        {5, "Log[notice] msg\n"},
        {6, "Log[info] msg\n"},
        {103, "Log[debug] msg\n"},
        {112, "Log[emergency] msg\n"},
    };
    PrintCapture capture;
    for (const Case& c : cases) {
        PrintCapture::clear();
        consoleLogSink(c.category, 0, "msg\n", nullptr);
        EXPECT_EQ(PrintCapture::texts(), std::vector<std::string>{c.expected}) << c.category;
    }
}

TEST(ConsoleLogSink, RegisteredSinkPrintsTraces)
{
    PrintCapture capture;
    addLogSink(&consoleLogSink, nullptr);
    _gDebugTrace(0, "engine %d\n", 1);
    logLine(114, "autosave");
    removeLogSink(&consoleLogSink, nullptr);
    _gDebugTrace(0, "after\n");
    EXPECT_EQ(PrintCapture::texts(),
              (std::vector<std::string>{"TRACE engine 1\n", "Log[critical] autosave\n"}));
}

TEST_F(LoggingTest, MessageHandlerLogsVerbatim)
{
    LoggingMessageHandler handler(114);
    MessageHandler& base = handler;
    base.handleMessage(QStringLiteral("bad value %d"));
    base.handleMessage(QStringLiteral("file.csv"), QStringLiteral("line %s wrong"));
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].category, 114u);
    EXPECT_EQ(texts(), (std::vector<std::string>{"bad value %d\n", "[file.csv] line %s wrong\n"}));
}

class LastTextHandler : public MessageHandler
{
public:
    using MessageHandler::handleMessage;
    void handleMessage(const QString& text) override { last = text; }
    QString last;
};

TEST(MessageHandler, ContextFormDefaultsToText)
{
    LastTextHandler handler;
    MessageHandler& base = handler;
    base.handleMessage(QStringLiteral("ctx"), QStringLiteral("text"));
    EXPECT_EQ(handler.last, QStringLiteral("text"));
}

} // namespace
