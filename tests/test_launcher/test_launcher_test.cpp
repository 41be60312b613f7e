// The test launcher and the process server, run on a probe program served the way every test
// program is.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct LauncherRun
{
    pid_t launcher = -1;
    int status = -1;
    std::vector<std::string> lines;
};

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    return lines;
}

bool processGone(pid_t pid)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class TestLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        // A served test that crashes leaves no core behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    }

    // The launcher's servers live in this test's own runtime folder.
    std::string serverFolder() const
    {
        return m_runtime.path().toStdString() + "/zelkor-test-servers-" +
               std::to_string(::getuid());
    }

    // Starts the launcher on `args` in `folder` (empty: this process's) with this process's
    // environment, the test's runtime folder and `extra`; its standard output goes to *out.
    pid_t start(const std::vector<std::string>& args, int* out,
                const std::vector<std::string>& extra = {}, const std::string& folder = {})
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            // The runtime folder is the test's own, and so is whether a server serves.
            if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 &&
                std::strncmp(*e, "ZELKOR_TEST_PROCESS_SERVER=", 27) != 0)
                env.emplace_back(*e);
        }
        env.push_back("XDG_RUNTIME_DIR=" + m_runtime.path().toStdString());
        env.insert(env.end(), extra.begin(), extra.end());
        std::vector<std::string> argv{TEST_LAUNCHER};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp;
        for (std::string& a : argv)
            argp.push_back(a.data());
        argp.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        pid_t pid = -1;
        if (::posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        *out = pipe[0];
        return pid;
    }

    static std::string readLine(int fd)
    {
        std::string line;
        char c;
        while (::read(fd, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    LauncherRun launch(const std::vector<std::string>& args,
                       const std::vector<std::string>& extra = {}, const std::string& folder = {})
    {
        LauncherRun result;
        int out = -1;
        result.launcher = start(args, &out, extra, folder);
        if (result.launcher < 0)
            return result;
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out, buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        ::close(out);
        ::waitpid(result.launcher, &result.status, 0);
        result.lines = splitLines(text);
        return result;
    }

    QTemporaryDir m_runtime;
};

TEST_F(TestLauncherTest, TheServedTestSeesTheLaunchersFolderEnvironmentArgumentsMaskAndCores)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string where = QDir(folder.path()).canonicalPath().toStdString();

    // The launcher is started on one core with its own mask; the server was not.
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    int core = 0;
    while (!CPU_ISSET(core, &all))
        ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    // The server starts from a launcher on every core with the usual mask.
    const LauncherRun first =
        launch({TEST_PROCESS_PROBE, "exit", "0"}, {"PROBE_VALUE=from the launcher"});
    ASSERT_TRUE(WIFEXITED(first.status));
    LauncherRun runs[2];
    for (LauncherRun& r : runs) {
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        const mode_t mask = ::umask(027);
        r = launch({TEST_PROCESS_PROBE, "report", "PROBE_VALUE", "two words", ""},
                   {"PROBE_VALUE=from the launcher"}, where);
        ::umask(mask);
        ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    }
    for (const LauncherRun& r : runs) {
        ASSERT_TRUE(WIFEXITED(r.status));
        EXPECT_EQ(WEXITSTATUS(r.status), 0);
        ASSERT_EQ(r.lines.size(), 8u);
        // Forked by the server: neither the launcher nor its child.
        EXPECT_NE(r.lines[0], std::to_string(r.launcher));
        EXPECT_NE(r.lines[1], std::to_string(r.launcher));
        EXPECT_EQ(r.lines[2], where);
        EXPECT_EQ(r.lines[3], "027");
        EXPECT_EQ(r.lines[4], "1");
        EXPECT_EQ(r.lines[5], "from the launcher");
        EXPECT_EQ(r.lines[6], "two words");
        EXPECT_EQ(r.lines[7], "");
    }
    // One server forked both, each test its own process.
    EXPECT_EQ(runs[0].lines[1], runs[1].lines[1]);
    EXPECT_NE(runs[0].lines[0], runs[1].lines[0]);
}

TEST_F(TestLauncherTest, EachTestProcessStartsAsTheProgramStarts)
{
    for (int i = 0; i < 3; ++i) {
        const LauncherRun r = launch({TEST_PROCESS_PROBE, "count"});
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0], "1") << "run " << i;
    }
}

TEST_F(TestLauncherTest, TheLauncherEndsAsItsTestEnded)
{
    struct Case
    {
        std::vector<std::string> args;
        bool exited;
        int value;
    };
    const Case cases[] = {
        {{"exit", "0"}, true, 0},
        {{"exit", "3"}, true, 3},
        {{"exit", "255"}, true, 255},
        {{"signal", std::to_string(SIGSEGV)}, false, SIGSEGV},
        {{"signal", std::to_string(SIGABRT)}, false, SIGABRT},
        {{"signal", std::to_string(SIGKILL)}, false, SIGKILL},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{TEST_PROCESS_PROBE};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const LauncherRun r = launch(args);
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ASSERT_EQ(WIFEXITED(r.status), c.exited);
        EXPECT_EQ(c.exited ? WEXITSTATUS(r.status) : WTERMSIG(r.status), c.value);
    }
}

TEST_F(TestLauncherTest, AKilledLauncherTakesItsTestAlong)
{
    int out = -1;
    const pid_t launcher = start({TEST_PROCESS_PROBE, "sleep"}, &out);
    ASSERT_GT(launcher, 0);
    const std::string line = readLine(out);
    ::close(out);
    ASSERT_FALSE(line.empty());
    const pid_t test = pid_t(std::stol(line));
    ASSERT_NE(test, launcher);
    ASSERT_EQ(::kill(test, 0), 0);
    ::kill(launcher, SIGKILL);
    ::waitpid(launcher, nullptr, 0);
    EXPECT_TRUE(processGone(test));
}

TEST_F(TestLauncherTest, WithoutAUsableServerTheLauncherRunsTheProgramItself)
{
    // A folder of sockets that others may enter is not used.
    const std::string servers = serverFolder();
    ASSERT_EQ(::mkdir(servers.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(servers.c_str(), 0777), 0);
    LauncherRun r = launch({TEST_PROCESS_PROBE, "report", "HOME"});
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0], std::to_string(r.launcher));
    EXPECT_TRUE(QDir(QString::fromStdString(servers)).isEmpty());
    ASSERT_EQ(::chmod(servers.c_str(), 0700), 0);

    // Turned off.
    r = launch({TEST_PROCESS_PROBE, "report", "HOME"}, {"ZELKOR_TEST_PROCESS_SERVER=0"});
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0], std::to_string(r.launcher));

    // A program that is no test program: it ignores the server's arguments and ends.
    r = launch({"/bin/echo", "plain"});
    ASSERT_TRUE(WIFEXITED(r.status));
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    EXPECT_EQ(r.lines, std::vector<std::string>{"plain"});
}

TEST_F(TestLauncherTest, ARebuiltProgramGetsAServerOfItsOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("probe"));
    const QString next = folder.filePath(QStringLiteral("probe.next"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PROCESS_PROBE), program));
    const LauncherRun before = launch({program.toStdString(), "report", "HOME"});
    ASSERT_EQ(before.lines.size(), 6u);
    EXPECT_NE(before.lines[0], std::to_string(before.launcher));

    // As a linker writes it: a new file put in the old one's place.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PROCESS_PROBE), next));
    ASSERT_EQ(::rename(next.toLocal8Bit().constData(), program.toLocal8Bit().constData()), 0);
    const LauncherRun after = launch({program.toStdString(), "report", "HOME"});
    ASSERT_EQ(after.lines.size(), 6u);
    EXPECT_NE(after.lines[0], std::to_string(after.launcher));
    EXPECT_NE(after.lines[1], before.lines[1]);
}

} // namespace
