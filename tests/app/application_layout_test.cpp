// The application's own files where the program finds them, in the build tree (out/app beside
// out/share/tessaro) and in a prefix that `cmake --install` filled (bin/ beside share/tessaro/):
// a real launch of the application with that application folder holds every built-in fixture
// definition of resources/fixture_library/definitions in its fixture library, a new project
// with three of them chosen holds three fixture models, and the painter panel's Fixtures page
// lists them; the program started from that folder (under Xvfb when it is installed) logs no
// "Cannot open file".
#include "app_run.h"

#include "app/program_services.h"

#include "appengine/tovik_app_engine.h"

#include "fixture_library/fixture_library.h"

#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/tovik_gui.h"

#include "zelkor_widgets/popover_widget_action.h"

#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/multiple_annotated_message_handler.h"

#include "archive/object_access.h"

#include "support/application_layout.h"
#include "support/new_project_fixture_types.h"
#include "support/xvfb_screen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One definition file of the built-in library, as its text names it.
struct BuiltInDefinition
{
    QString file;
    QString name;
    QUuid uuid;
};

std::vector<BuiltInDefinition> builtInDefinitions()
{
    const QDir folder(
        QStringLiteral(APP_TESTS_SOURCE_DIR "/../../resources/fixture_library/definitions"));
    const QRegularExpression line(QStringLiteral("^(fixture|uuid)\\s*=\\s*(.*)$"));
    std::vector<BuiltInDefinition> definitions;
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        BuiltInDefinition definition{info.fileName(), QString(), QUuid()};
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QRegularExpressionMatch match = line.match(in.readLine().trimmed());
            if (match.hasMatch() && match.captured(1) == QLatin1String("fixture"))
                definition.name = match.captured(2);
            else if (match.hasMatch())
                definition.uuid = QUuid(match.captured(2));
        }
        definitions.push_back(definition);
    }
    return definitions;
}

// The three built-in types a new project is made with: Dimmer, RGB and Moving Head.
const std::vector<FixtureModelKey> chosenTypes = {
    FixtureModelKey(0, 5, 0), FixtureModelKey(0, 13, 0), FixtureModelKey(0, 139, 0)};
// Their names in natural order, as the panel sorts its tiles.
const QStringList chosenNames = {QStringLiteral("Dimmer"), QStringLiteral("Moving Head"),
                                 QStringLiteral("RGB")};

// Where the program and its files lie for one run: the build tree, or a temporary prefix into
// which `cmake --install` copied the build.
class ProgramLayout
{
public:
    explicit ProgramLayout(bool installed)
    {
        if (!installed) {
            m_programFolder = builtProgramFolder();
            return;
        }
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        if (cmake.isEmpty() || !m_prefix.isValid()) {
            m_errors = QStringLiteral("no cmake or no temporary folder");
            return;
        }
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(cmake,
                      {QStringLiteral("--install"), builtProgramFolder() + QStringLiteral("/.."),
                       QStringLiteral("--prefix"), m_prefix.path()});
        if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit ||
            install.exitCode() != 0) {
            m_errors = QString::fromLocal8Bit(install.readAll());
            return;
        }
        m_programFolder = m_prefix.filePath(QStringLiteral("bin"));
    }

    bool isReady() const { return !m_programFolder.isEmpty(); }
    const QString& errors() const { return m_errors; }
    const QString& programFolder() const { return m_programFolder; }
    QString program() const { return m_programFolder + QStringLiteral("/tessaro"); }

private:
    QTemporaryDir m_prefix;
    QString m_programFolder;
    QString m_errors;
};

// Sets the application folder for its lifetime.
struct ApplicationFolderScope
{
    explicit ApplicationFolderScope(const QString& folder)
    {
        ApplicationPlatform::setApplicationFolder(folder);
    }
    ~ApplicationFolderScope() { ApplicationPlatform::setApplicationFolder(QString()); }
};

// The program's output while it runs for a few seconds on a display of its own (Xvfb when it is
// installed, else offscreen), in a private home and with the network confined to loopback.
struct ProgramStart
{
    bool started = false;
    bool stillRunning = false;
    QString log;
};

ProgramStart startProgram(const QString& program)
{
    XvfbScreen screen(QSize(1280, 800));
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!screen.ready())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TESSARO_NETWORK_SCOPE"), QStringLiteral("loopback"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name),
                           home.filePath(QString::fromLatin1(name).toLower()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList());
    ProgramStart result;
    result.started = process.waitForStarted(30000);
    if (!result.started)
        return result;
    result.stillRunning = !process.waitForFinished(5000);
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(10000);
    result.log = QString::fromLocal8Bit(process.readAll());
    return result;
}

class ApplicationLayoutTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(ApplicationLayoutTest, TheProgramFindsItsFilesBesideItsFolder)
{
    const ProgramLayout layout(GetParam());
    ASSERT_TRUE(layout.isReady()) << layout.errors().toStdString();
    const std::vector<BuiltInDefinition> definitions = builtInDefinitions();
    ASSERT_GE(definitions.size(), chosenTypes.size());

    {
        // The services the program installs around its application object.
        const ProgramServices services;
        const ApplicationFolderScope folder(layout.programFolder());
        presetNewProjectFixtureTypes(chosenTypes);
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        TovikAppEngine& engine = *run.app->engine();

        // Every built-in definition is in the library, from the packed built-in file.
        const FixtureLibrary& library = engine.fixtureLibrary();
        EXPECT_EQ(library.systemFixturesPath(),
                  QDir(layout.programFolder() + QStringLiteral("/../share/tessaro/system_library"))
                          .canonicalPath() +
                      QStringLiteral("/fixtures"));
        for (const BuiltInDefinition& definition : definitions) {
            SCOPED_TRACE(definition.file.toStdString());
            const FixtureModel* model = library.findFixtureModelByUuid(definition.uuid);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(library.librarySource(model->spec().key), FixtureLibraryTypes::BuiltIn);
            EXPECT_TRUE(model->spec().name.startsWith(definition.name))
                << model->spec().name.toStdString();
        }
        EXPECT_TRUE(engine.fixtureLibraryLoadProblems().messages().empty());

        // A new project made with three of them chosen holds three fixture models.
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(run.app->isProjectOpen());
        EXPECT_EQ(Archive::objectCount(34, run.app->project()->databaseId()), chosenTypes.size());

        // The painter panel's Fixtures page lists them.
        TovikGui* window = run.app->mainWindow();
        ASSERT_NE(window, nullptr);
        window->addPopoverAction()->showPopover();
        QCoreApplication::processEvents();
        PainterWidget* panel = window->painterPanel();
        ASSERT_NE(panel, nullptr);
        panel->fixturesAction()->trigger();
        QCoreApplication::processEvents();
        FixtureLibraryWidget* tiles = panel->fixtureLibrary();
        ASSERT_NE(tiles, nullptr);
        // The panel shows its fixtures page, and on it the tiles rather than the empty text.
        EXPECT_TRUE(tiles->view()->isVisibleTo(panel));
        QStringList listed;
        const QAbstractItemModel* shown = tiles->view()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            listed << shown->index(row, 0).data().toString();
        EXPECT_EQ(listed.join(QLatin1Char(',')).toStdString(),
                  chosenNames.join(QLatin1Char(',')).toStdString());
    }

    // The program itself, started from that folder.
    const ProgramStart start = startProgram(layout.program());
    ASSERT_TRUE(start.started) << layout.program().toStdString();
    EXPECT_TRUE(start.stillRunning) << start.log.toStdString();
    EXPECT_FALSE(start.log.contains(QStringLiteral("Cannot open file"))) << start.log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, ApplicationLayoutTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "InstalledPrefix" : "BuildTree");
                         });

} // namespace
