// Starting the program: the entry's run of the application object (a failed creation ends with
// 1, the loop's result otherwise), a launch whose engine cannot be made (the user is told, the
// loop ends with 1, nothing opens), the built program's own command-line handling, and a
// project named relative to the folder the program is started in (opened, or refused alone).
#include "app_run.h"
#include "protocols/python_script.h"
#include "refused_files.h"

#include "support/current_folder_scope.h"

#include "app/run_application.h"

#include "widgets/tovik_gui.h"

#include "support/xvfb_screen.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "zelkor_core/persistent_recent_files.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>

namespace {

// A creation that fails in each way the entry must survive.
struct FailedCreation
{
    const char* name;
    std::function<std::unique_ptr<QApplication>()> create;
};

class AppLaunchFailedCreationTest : public ::testing::TestWithParam<FailedCreation>
{
};

TEST_P(AppLaunchFailedCreationTest, EndsWithOneWithoutALoop)
{
    EXPECT_EQ(runApplication(GetParam().create), 1);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Creations, AppLaunchFailedCreationTest,
    ::testing::Values(
        FailedCreation{
            "StandardException",
            []() -> std::unique_ptr<QApplication> { throw std::runtime_error("no display"); }},
        FailedCreation{"OtherException", []() -> std::unique_ptr<QApplication> { throw 42; }},
        // The application object itself refusing to start (its flavour cannot be made, say).
        FailedCreation{"ThrowingApplicationConstructor",
                       []() -> std::unique_ptr<QApplication> {
                           struct Refusing : QApplication
                           {
                               Refusing(int& argc, char** argv) : QApplication(argc, argv)
                               {
                                   throw std::runtime_error("refused");
                               }
                           };
                           static char name[] = "tessaro";
                           static char* argv[] = {name, nullptr};
                           static int argc = 1;
                           return std::make_unique<Refusing>(argc, argv);
                       }},
        FailedCreation{"NoObject", []() { return std::unique_ptr<QApplication>(); }}),
    [](const ::testing::TestParamInfo<FailedCreation>& info) {
        return std::string(info.param.name);
    });

TEST(AppLaunchRun, ReturnsTheLoopsResultAfterTheObjectIsGone)
{
    bool destroyedBeforeReturn = false;
    const int result = runApplication([&destroyedBeforeReturn]() {
        static char name[] = "tessaro";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        auto app = std::make_unique<QApplication>(argc, argv);
        QObject::connect(app.get(), &QObject::destroyed,
                         [&destroyedBeforeReturn] { destroyedBeforeReturn = true; });
        QTimer::singleShot(0, app.get(), [] { QCoreApplication::exit(7); });
        return app;
    });
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(destroyedBeforeReturn);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// The main window is one of the engine's members; when it cannot be made, the engine is not
// either.
constexpr int mainWindowMember = 98;

class AppLaunchFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EngineServiceFactories::set(mainWindowMember,
                                    [](TovikAppEngine&) -> std::unique_ptr<EngineService> {
                                        throw std::runtime_error("the window has no screen");
                                    });
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }
};

TEST_F(AppLaunchFailureTest, AFailingEngineIsShownInACriticalBoxAndEndsTheLoopWithOne)
{
    // A project named on the command line must not be opened after the failure (the project
    // hooks need the engine): a missing file would otherwise add its own message.
    AppRun run({QStringLiteral("/nonexistent/Office.tsproj")});
    QTimer::singleShot(30000, run.app.get(), [] { QCoreApplication::exit(99); });
    const int result = run.app->exec();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(run.app->engine(), nullptr);
    EXPECT_FALSE(run.app->isLaunched());
    EXPECT_TRUE(run.app->launchFailed());
    EXPECT_EQ(run.app->mainWindow(), nullptr);
    ASSERT_EQ(run.ui->messages.size(), 1);
    const RecordedMessage& message = run.ui->messages.front();
    EXPECT_EQ(message.icon, AppUserInterface::Critical);
    EXPECT_FALSE(message.title.isEmpty());
    EXPECT_FALSE(message.text.isEmpty());
    EXPECT_TRUE(message.informativeText.contains(QStringLiteral("the window has no screen")))
        << message.informativeText.toStdString();
}

// The built program with the given arguments, in a private home, without network beyond
// loopback; the process must end by itself (no window, no event loop).
struct ProgramRun
{
    bool finished = false;
    int exitCode = -1;
    QString output, errors;
};

ProgramRun runProgram(const QStringList& arguments)
{
    ProgramRun result;
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TESSARO_NETWORK_SCOPE"), QStringLiteral("loopback"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(AppRun::programPath(), arguments);
    if (!process.waitForStarted(30000))
        return result;
    result.finished = process.waitForFinished(30000);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(10000);
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

struct MalformedCase
{
    const char* name;
    QStringList arguments;
    QString message;
};

class CommandLineProgramErrorTest : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(CommandLineProgramErrorTest, EndsTheProcessWithTheParsersMessage)
{
    if (!QFileInfo(AppRun::programPath()).isExecutable())
        GTEST_SKIP() << "the program is not built";
    const MalformedCase& c = GetParam();
    const ProgramRun run = runProgram(c.arguments);
    ASSERT_TRUE(run.finished) << "the program kept running";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, CommandLineProgramErrorTest,
    ::testing::Values(
        MalformedCase{"UnknownOption",
                      {QStringLiteral("--no-such-option"), QStringLiteral("Office.tsproj")},
                      QStringLiteral("Unknown option 'no-such-option'.")},
        MalformedCase{
            "UnknownShortOption", {QStringLiteral("-x")}, QStringLiteral("Unknown option 'x'.")},
        MalformedCase{"MissingValue",
                      {QStringLiteral("--lang")},
                      QStringLiteral("Missing value after '--lang'.")}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        return std::string(info.param.name);
    });

TEST(CommandLineProgram, HelpListsTheVisibleOptionsAndEnds)
{
    if (!QFileInfo(AppRun::programPath()).isExecutable())
        GTEST_SKIP() << "the program is not built";
    const ProgramRun run = runProgram({QStringLiteral("--help")});
    ASSERT_TRUE(run.finished) << "the program kept running";
    EXPECT_EQ(run.exitCode, 0);
    const QString help = run.output;
    EXPECT_TRUE(help.contains(QStringLiteral("-d, --developer"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("Enable developer mode.")));
    EXPECT_TRUE(help.contains(QStringLiteral("--lang <tag>")));
    EXPECT_TRUE(help.contains(QStringLiteral("Project file to open.")));
    EXPECT_FALSE(help.contains(QStringLiteral("-f,")));
    EXPECT_FALSE(help.contains(QStringLiteral("flavour")));
    EXPECT_FALSE(help.contains(QStringLiteral("theme_rcc")));
}

// Two project paths on the command line: the first is opened, the second ignored, whichever
// of them exists.
struct TwoPathsCase
{
    const char* name;
    bool firstExists;
};

class CommandLineTwoPathsTest : public ::testing::TestWithParam<TwoPathsCase>
{
};

TEST_P(CommandLineTwoPathsTest, OnlyTheFirstIsOpened)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("First.tsproj"));
    const QString second = folder.filePath(QStringLiteral("Second.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(GetParam().firstExists ? first : second));

    AppRun run({first, second});
    ASSERT_TRUE(run.waitForLaunch());
    if (GetParam().firstExists) {
        ASSERT_TRUE(AppRun::waitUntil([&] { return run.app->isProjectOpen(); }, 60000));
        EXPECT_EQ(QFileInfo(run.app->currentProjectFilePath()).fileName(),
                  QStringLiteral("First.tsproj"));
        EXPECT_TRUE(run.ui->messages.isEmpty());
    } else {
        // The missing first file is reported; the existing second one stays closed.
        ASSERT_TRUE(AppRun::waitUntil([&] { return !run.ui->messages.isEmpty(); }, 60000));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(run.app->isProjectOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CommandLineTwoPathsTest,
                         ::testing::Values(TwoPathsCase{"FirstExists", true},
                                           TwoPathsCase{"OnlySecondExists", false}),
                         [](const ::testing::TestParamInfo<TwoPathsCase>& info) {
                             return std::string(info.param.name);
                         });

// The program started from a folder of the user's choosing with a relative name: the name is
// read against that folder, although the launch makes the program's own folder current before
// the project opens. A name that gives no project file is refused with the opening's message
// alone: nothing opens, the folder and the recent projects stay as they were.
struct RelativeOpenCase
{
    const char* name;
    // The argument, and the file made below the folder ("" makes nothing).
    QString argument;
    QString made;
    enum Kind { ProjectFile, Nothing, Folder, Unreadable } kind;
    // The reason the message gives for a refusal.
    QString reason;
};

class CommandLineRelativeOpenTest : public ::testing::TestWithParam<RelativeOpenCase>
{
};

TEST_P(CommandLineRelativeOpenTest, OpensTheFileOfTheCallersFolderOrRefusesIt)
{
    const RelativeOpenCase& c = GetParam();
    if (QString::fromLocal8Bit(c.argument.toLocal8Bit()) != c.argument)
        GTEST_SKIP() << "the locale's encoding cannot carry the name";
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString folder = QDir(temporary.path()).canonicalPath();
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("plans")));
    const QString target = folder + QLatin1Char('/') + c.made;
    SocketFile socket;
    switch (c.kind) {
    case RelativeOpenCase::ProjectFile:
        ASSERT_TRUE(AppRun::makeProjectFile(target));
        break;
    case RelativeOpenCase::Folder:
        ASSERT_TRUE(QDir().mkpath(target));
        break;
    case RelativeOpenCase::Unreadable:
        ASSERT_TRUE(socket.bindTo(target));
        break;
    case RelativeOpenCase::Nothing:
        break;
    }
    const QStringList before = folderState(folder);
    std::list<QString> recentBefore;
    {
        AppRun looking({});
        ASSERT_TRUE(looking.waitForLaunch());
        recentBefore = looking.app->recentFiles()->fileList();
    }

    const CurrentFolderScope caller(folder);
    ASSERT_TRUE(caller.entered());
    // An option before the name, as a user may give one.
    AppRun run({QStringLiteral("--lang"), QStringLiteral("en-GB"), c.argument});
    ASSERT_TRUE(run.waitForLaunch());
    // The launch made the program's folder current; the name was read before.
    EXPECT_NE(QDir::currentPath(), folder);
    if (c.kind == RelativeOpenCase::ProjectFile) {
        ASSERT_TRUE(AppRun::waitUntil([&] { return run.app->engine()->hasActiveProject(); }))
            << "the project did not open";
        EXPECT_EQ(run.app->currentProjectFilePath(), target);
        EXPECT_TRUE(run.ui->messages.isEmpty());
        return;
    }
    ASSERT_TRUE(AppRun::waitUntil([&] { return !run.ui->messages.isEmpty(); }))
        << "the refusal was not reported";
    AppRun::waitUntil([] { return false; }, 500);
    EXPECT_FALSE(run.app->isProjectOpen());
    EXPECT_FALSE(run.app->engine()->hasActiveProject());
    ASSERT_EQ(run.ui->messages.size(), 1);
    const RecordedMessage& message = run.ui->messages.front();
    EXPECT_EQ(message.title, QStringLiteral("Open project"));
    EXPECT_EQ(message.text, QStringLiteral("Failed to open the project"));
    EXPECT_EQ(message.informativeText, c.reason);
    EXPECT_EQ(run.app->recentFiles()->fileList(), recentBefore);
    EXPECT_EQ(folderState(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CommandLineRelativeOpenTest,
    ::testing::Values(RelativeOpenCase{"PlainName", "Office.tsproj", "Office.tsproj",
                                       RelativeOpenCase::ProjectFile, ""},
                      RelativeOpenCase{"DotSlash", "./Office.tsproj", "Office.tsproj",
                                       RelativeOpenCase::ProjectFile, ""},
                      RelativeOpenCase{"SubFolder", "plans/../plans/Office.tsproj",
                                       "plans/Office.tsproj", RelativeOpenCase::ProjectFile, ""},
                      RelativeOpenCase{"Spaces", "My Office 2.tsproj", "My Office 2.tsproj",
                                       RelativeOpenCase::ProjectFile, ""},
                      RelativeOpenCase{"NonAscii",
                                       QString::fromUtf8("B\xc3\xbcro \xe5\x8a\x9e.tsproj"),
                                       QString::fromUtf8("B\xc3\xbcro \xe5\x8a\x9e.tsproj"),
                                       RelativeOpenCase::ProjectFile, ""},
                      RelativeOpenCase{"Missing", "Office.tsproj", "Office.tsproj",
                                       RelativeOpenCase::Nothing, "File doesn't exist"},
                      RelativeOpenCase{"MissingWithSpacesAndNonAscii",
                                       QString::fromUtf8("plans/Gr\xc3\xbcn Plan.tsproj"),
                                       QString::fromUtf8("plans/Gr\xc3\xbcn Plan.tsproj"),
                                       RelativeOpenCase::Nothing, "File doesn't exist"},
                      RelativeOpenCase{"Folder", "Office.tsproj", "Office.tsproj",
                                       RelativeOpenCase::Folder, "Error 21 (Is a directory)"},
                      RelativeOpenCase{"Unreadable", "Office.tsproj", "Office.tsproj",
                                       RelativeOpenCase::Unreadable,
                                       "Error 6 (No such device or address)"}),
    [](const ::testing::TestParamInfo<RelativeOpenCase>& info) {
        return std::string(info.param.name);
    });

// A project named on the command line opens only after the launch has shown the window.
TEST(AppLaunchOrder, TheWindowShowsBeforeTheProjectOpens)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Office.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));

    AppRun run({path});
    bool windowShownAtOpen = false;
    bool opened = false;
    QObject::connect(run.app.get(), &ZelkorApp::projectPathChanged, run.app.get(),
                     [&](const QString& openedPath) {
                         if (openedPath.isEmpty() || opened)
                             return;
                         opened = true;
                         windowShownAtOpen =
                             run.app->mainWindow() && run.app->mainWindow()->isVisible();
                     });
    ASSERT_TRUE(AppRun::waitUntil([&] { return opened; }, 60000));
    EXPECT_TRUE(windowShownAtOpen);
    EXPECT_TRUE(run.app->isLaunched());
}

} // namespace

namespace {

// Runs a tool on the test's X display; its standard output, empty when it failed.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

} // namespace

// The built program under an X server, as a user starts it: the project named on the command
// line (by its absolute path, or by a name relative to the folder the program is started in,
// after an option) opens in the window titled after the file, and a close request from the
// window system closes the project and ends the program with 0.
struct UnderXCase
{
    const char* name;
    bool relative;
};

class AppLaunchUnderX : public ::testing::TestWithParam<UnderXCase>
{
};

TEST_P(AppLaunchUnderX, OpensTheCommandLineProjectInItsTitledWindowAndClosesCleanly)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    const QString python = systemPython();
    if (!QFileInfo(AppRun::programPath()).isExecutable() || xdotool.isEmpty() || python.isEmpty())
        GTEST_SKIP() << "the program, xdotool or python3 is missing";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).canonicalPath() + QStringLiteral("/Office.tsproj");
    ASSERT_TRUE(AppRun::makeProjectFile(path));

    XvfbScreen server(QSize(1440, 900));
    if (!server.ready())
        GTEST_SKIP() << "no X server could be started";
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARO_NETWORK_SCOPE"), QStringLiteral("loopback"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QProcess program;
    program.setProcessEnvironment(environment);
    // The program's output goes to a file: a pipe nobody reads while the test waits would fill
    // and stop the program.
    const QString log = home.filePath(QStringLiteral("output.txt"));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(log);
    const auto output = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).toStdString()
                                              : std::string();
    };
    if (GetParam().relative)
        program.setWorkingDirectory(folder.path());
    program.start(AppRun::programPath(),
                  GetParam().relative
                      ? QStringList{QStringLiteral("-d"), QStringLiteral("Office.tsproj")}
                      : QStringList{path});
    ASSERT_TRUE(program.waitForStarted(30000));

    QString window;
    QElapsedTimer timer;
    timer.start();
    while (window.isEmpty() && timer.elapsed() < 90000 && program.state() == QProcess::Running) {
        window = runTool(xdotool, {QStringLiteral("search"), QStringLiteral("--name"),
                                   QStringLiteral("^Office\\.tsproj - Tessaro$")})
                     .section(QLatin1Char('\n'), 0, 0);
        if (window.isEmpty())
            QThread::msleep(200);
    }
    EXPECT_FALSE(window.isEmpty()) << "no window titled after the project; the program said:\n"
                                   << output();
    if (!window.isEmpty()) {
        const QString closer = QStringLiteral(APP_TESTS_SOURCE_DIR "/close_x_window.py");
        EXPECT_TRUE(QProcess::execute(python, {closer, window}) == 0);
    }
    const bool ended = program.waitForFinished(60000);
    QString windows;
    if (!ended) {
        // What stands open instead, for the failure message.
        const QStringList ids = runTool(xdotool, {QStringLiteral("search"),
                                                  QStringLiteral("--name"), QStringLiteral(".")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids)
            windows += runTool(xdotool, {QStringLiteral("getwindowname"), id}) + QLatin1Char('\n');
        program.kill();
        program.waitForFinished(10000);
    }
    ASSERT_TRUE(ended) << "the program did not end after the close request; windows:\n"
                       << windows.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << output();

    // The program opened that very file: the base put it on the recent-projects list.
    bool listed = false;
    QDirIterator settings(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (settings.hasNext()) {
        QFile file(settings.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(path.toUtf8()))
            listed = true;
    }
    EXPECT_TRUE(listed) << "the project's path is in none of the program's settings files";
}

INSTANTIATE_TEST_SUITE_P(Paths, AppLaunchUnderX,
                         ::testing::Values(UnderXCase{"AbsolutePath", false},
                                           UnderXCase{"RelativeNameAfterAnOption", true}),
                         [](const ::testing::TestParamInfo<UnderXCase>& info) {
                             return std::string(info.param.name);
                         });
