// Debug print: the 512-byte buffer, verbatim output, and the va_list forms.
#include "zelkor_core/debug_print.h"
#include "zelkor_core/os/system_log.h"

#include "print_capture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>

namespace {

template <typename Arg, typename = void> struct CallableWith : std::false_type
{
};
template <typename Arg>
struct CallableWith<Arg, std::void_t<decltype(_gDebugPrint("%s", std::declval<Arg>()))>>
    : std::true_type
{
};

// A decayed va_list parameter must not silently reach the variadic overload.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#pragma GCC diagnostic ignored "-Wignored-attributes"
static_assert(!CallableWith<std::decay_t<va_list>>::value, "decayed va_list must not compile");
#pragma GCC diagnostic pop
static_assert(CallableWith<va_list&>::value, "va_list lvalue takes the va_list& overload");
static_assert(CallableWith<const char*>::value, "plain arguments take the variadic overload");

void printThroughReference(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    _gDebugPrint(format, args);
    va_end(args);
}

void printThroughParameter(const char* format, va_list args)
{
    debugPrintV(format, args);
}

void printThroughForwarder(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    printThroughParameter(format, args);
    va_end(args);
}

TEST(DebugPrint, WritesFormattedTextUnchanged)
{
    PrintCapture capture;
    _gDebugPrint("value %d of %s\n", 42, "x");
    _gDebugPrint("no newline");
    printThroughReference("ref %d|", 7);
    printThroughForwarder("param %s|", "ok");
    const std::vector<std::string> expected = {"value 42 of x\n", "no newline", "ref 7|",
                                               "param ok|"};
    EXPECT_EQ(PrintCapture::texts(), expected);
}

TEST(DebugPrint, LongOutputIsCutTo511Bytes)
{
    PrintCapture capture;
    const std::string longText(600, 'a');
    _gDebugPrint("%s\n", longText.c_str());
    ASSERT_EQ(PrintCapture::texts().size(), 1u);
    EXPECT_EQ(PrintCapture::texts()[0], std::string(511, 'a'));
}

TEST(DebugPrint, RestoringTheWriterStopsCapture)
{
    {
        PrintCapture capture;
        _gDebugPrint("inside");
    }
    EXPECT_EQ(PrintCapture::texts(), std::vector<std::string>{"inside"});
    DebugPrintWriter previous = setDebugPrintWriter(nullptr);
    EXPECT_EQ(previous, nullptr);
}

TEST(SystemLog, SyslogWhenTheDaemonListensElseStandardError)
{
    struct stat info
    {
    };
    const bool socketPresent = stat("/dev/log", &info) == 0 && S_ISSOCK(info.st_mode);
    EXPECT_EQ(systemLogUsesSyslog(), socketPresent);
    if (systemLogUsesSyslog())
        GTEST_SKIP() << "records go to syslog here";
    ::testing::internal::CaptureStderr();
    writeSystemLog("abc");
    writeSystemLog("def\n");
    _gDebugPrint("ghi %d", 1);
    _gDebugPrint("%s", "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "abc\ndef\nghi 1\n\n");
}

} // namespace
