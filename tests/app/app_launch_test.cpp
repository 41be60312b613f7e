// Starting the program: the entry's run of the application object (a failed creation ends with
// 1, the loop's result otherwise), a launch whose engine cannot be made (the user is told, the
// loop ends with 1, nothing opens), and the built program's own command-line handling.
#include "app_run.h"

#include "app/run_application.h"

#include "appengine/engine_service_factories.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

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
    EXPECT_EQ(run.app->plainWindow(), nullptr);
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
                             run.app->plainWindow() && run.app->plainWindow()->isVisible();
                     });
    ASSERT_TRUE(AppRun::waitUntil([&] { return opened; }, 60000));
    EXPECT_TRUE(windowShownAtOpen);
    EXPECT_TRUE(run.app->isLaunched());
}

} // namespace
