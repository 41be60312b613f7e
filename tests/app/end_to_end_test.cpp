// The whole application on a real project file: made through the base's new and save flows,
// opened from the command line, activated, edited, saved and checked with GNU tar and by
// opening it again; then the built program on that file inside a network namespace, watched
// with tshark on the namespace's link, so that nothing leaves loopback, and the program finding a
// simulated controller across the namespaces.
#include "app_run.h"

#include "appengine/tovik_app_engine.h"

#include "protocols/network_namespace.h"

#include "network/message/net_message.h"

#include "project/data_file_header.h"
#include "project/pendax_tessaro_project.h"

#include "model/project_properties.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "widgets/tovik_gui.h"

#include "support/test_time_scale.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString editedAuthor = QStringLiteral("End-to-end author");

bool isActivated(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0;
}

QByteArray projectBody(const QString& path, DataFileHeader& header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QString error;
    const int offset = readDataFileHeader(header, file, error);
    if (offset <= 0)
        return QByteArray();
    file.seek(offset);
    return file.readAll();
}

// The names GNU tar lists for a gzip-compressed tar stream.
QStringList tarNames(const QByteArray& body, QString& errors)
{
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tvzf"), QStringLiteral("-")});
    tar.write(body);
    tar.closeWriteChannel();
    if (!tar.waitForFinished(60000) || tar.exitCode() != 0) {
        errors = QString::fromLocal8Bit(tar.readAllStandardError());
        return {};
    }
    QStringList names;
    for (const QString& line : QString::fromUtf8(tar.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() >= 6)
            names.append(fields.mid(5).join(' '));
    }
    return names;
}

QString authorOf(const TovikApp& app)
{
    const int dbId = app.project()->databaseId();
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId, dbId);
    return properties ? properties->getAuthor() : QString();
}

TEST(EndToEnd, OpensFromTheCommandLineEditsAndSaves)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Office.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));

    {
        AppRun run({path});
        // The launch (and its window) comes before the project named on the command line.
        bool windowShownAtOpen = false;
        QObject::connect(run.app.get(), &ZelkorApp::projectPathChanged, [&](const QString& p) {
            if (!p.isEmpty())
                windowShownAtOpen = run.app->mainWindow() && run.app->mainWindow()->isVisible();
        });
        ASSERT_TRUE(AppRun::waitUntil([&] { return isActivated(run); }))
            << "the project did not activate";
        EXPECT_TRUE(windowShownAtOpen);
        TovikApp& app = *run.app;
        EXPECT_EQ(app.currentProjectFilePath(), path);
        EXPECT_EQ(TovikApp::currentProjectName(), QStringLiteral("Office"));
        EXPECT_EQ(app.mainWindow()->windowTitle(), QStringLiteral("Office.tsproj[*] - Tessaro"));
        ASSERT_NE(dynamic_cast<PendaxTessaroProject*>(app.project()), nullptr);

        const int dbId = app.project()->databaseId();
        {
            Archive::EditTransaction transaction(dbId);
            auto properties =
                Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, dbId);
            ASSERT_TRUE(properties);
            properties->setAuthor(editedAuthor);
            transaction.commit();
        }
        app.setProjectModified(true);
        EXPECT_TRUE(app.mainWindow()->isWindowModified());
        ASSERT_TRUE(app.saveProject());
        EXPECT_FALSE(app.mainWindow()->isWindowModified());
        EXPECT_TRUE(run.ui->messages.isEmpty());
        ASSERT_TRUE(app.closeCurrentProject());
        EXPECT_FALSE(app.engine()->hasActiveProject());
        EXPECT_EQ(app.mainWindow()->windowTitle(), QStringLiteral("Tessaro"));
    }

    DataFileHeader header;
    const QByteArray body = projectBody(path, header);
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(header.productKind, 2);
    QString tarErrors;
    const QStringList names = tarNames(body, tarErrors);
    ASSERT_FALSE(names.isEmpty()) << tarErrors.toStdString();
    int databaseEntries = 0;
    for (const QString& name : names)
        if (name.startsWith(QStringLiteral("archive.quib/")))
            ++databaseEntries;
    EXPECT_GT(databaseEntries, 1) << names.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("archive.quib/.pendax_project")))
        << names.join(QLatin1Char('\n')).toStdString();

    // Opened again, the project holds the edit.
    AppRun again({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return isActivated(again); }));
    EXPECT_EQ(authorOf(*again.app), editedAuthor);
}

TEST(EndToEnd, ASecondProjectOpensOnTheSameServices)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("First.tsproj"));
    const QString second = folder.filePath(QStringLiteral("Second.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(first));
    ASSERT_TRUE(AppRun::makeProjectFile(second));

    AppRun run({first});
    ASSERT_TRUE(AppRun::waitUntil([&] { return isActivated(run); }));
    TovikAppEngine* engine = run.app->engine();
    ProgressHandler progress;
    ASSERT_TRUE(run.app->openProject(second, nullptr, progress));
    EXPECT_EQ(run.app->engine(), engine);
    EXPECT_EQ(run.app->currentProjectFilePath(), second);
    EXPECT_TRUE(isActivated(run));
}

// A damaged or foreign project file: (byte offset, new value) patched into the saved file, or a
// length to cut it to.
struct BadFile
{
    const char* name;
    int offset;
    int value;
    int cutTo;
};

class RefusedFileTest : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(RefusedFileTest, IsRefusedWithAMessageAndNothingStaysActive)
{
    const BadFile& bad = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Bad.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (bad.cutTo >= 0) {
        ASSERT_TRUE(file.resize(bad.cutTo));
    } else {
        ASSERT_TRUE(file.seek(bad.offset));
        const char byte = char(bad.value);
        ASSERT_EQ(file.write(&byte, 1), 1);
    }
    file.close();

    AppRun run({path});
    ASSERT_TRUE(run.waitForLaunch());
    AppRun::waitUntil([] { return false; }, 1500);
    EXPECT_FALSE(run.app->isProjectOpen());
    EXPECT_FALSE(run.app->engine()->hasActiveProject());
    EXPECT_FALSE(run.ui->messages.isEmpty());
    EXPECT_EQ(run.app->mainWindow()->windowTitle(), QStringLiteral("Tessaro"));
}

// The header: "Quib", version (2), UUID (16), flag, save revision (4), product kind at 27,
// edition code at 28.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(BadFile{"TruncatedBody", 0, 0, DataFileHeader::currentLength + 40},
                      BadFile{"TruncatedHeader", 0, 0, 12}, BadFile{"Empty", 0, 0, 0},
                      BadFile{"OtherProduct", 27, 1, -1}, BadFile{"OtherEdition", 28, 3, -1},
                      BadFile{"NotAProjectFile", 0, 'X', -1}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The executable next to this test's build folder.
TEST(EndToEnd, TheProgramSendsNothingOffLoopback)
{
    const QString program = AppRun::programPath();
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built at " << program.toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("tshark")).isEmpty())
        GTEST_SKIP() << "tshark is not installed";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Namespace.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));

    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    // Every IPv4 packet, and IPv6 datagrams and connections (the kernel's own neighbour and
    // listener messages on the new link are not the program's traffic).
    PacketCapture capture(network, QStringLiteral("ip or (ip6 and (udp or tcp))"));
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();

    // The program runs in the first namespace, whose only link besides loopback is the veth
    // that tshark watches from the other end.
    QProcess process;
    process.setProcessEnvironment(AppRun::programEnvironment(folder.path()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ip"),
                  {QStringLiteral("netns"), QStringLiteral("exec"), network.first, program, path});
    ASSERT_TRUE(process.waitForStarted(30000));
    // A few seconds of running with the project open (longer in a build that runs slower), then
    // the end.
    EXPECT_FALSE(process.waitForFinished(scaledTimeout(6000))) << process.readAll().toStdString();
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(10000);

    // The program did open the project: its working folder holds the expanded database.
    bool expanded = false;
    QDirIterator entries(folder.filePath(QStringLiteral("data")), QDir::Dirs,
                         QDirIterator::Subdirectories);
    while (!expanded && entries.hasNext())
        expanded = entries.next().endsWith(QStringLiteral("/archive.quib"));
    EXPECT_TRUE(expanded) << "no working folder was made";

    // A control datagram from this namespace shows that the capture sees what leaves it; it is
    // captured after anything the program sent.
    const QByteArray control("end of the program's run");
    const int sender = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(6039);
    target.sin_addr.s_addr = htonl(NamespacePair::secondAddress);
    ::sendto(sender, control.constData(), std::size_t(control.size()), 0,
             reinterpret_cast<const sockaddr*>(&target), sizeof target);
    ::close(sender);

    // The capture's own marker datagrams are not listed; IPv6 packets show no IPv4 addresses.
    bool controlSeen = false;
    for (const auto& datagram : capture.waitFor(1)) {
        if (datagram.source == QStringLiteral("10.52.0.2"))
            continue;
        if (datagram.payload == control) {
            controlSeen = true;
            continue;
        }
        ADD_FAILURE() << "sent from '" << datagram.source.toStdString() << "' to '"
                      << datagram.destination.toStdString() << "', " << datagram.payload.size()
                      << " bytes";
    }
    EXPECT_TRUE(controlSeen) << "the capture missed the control datagram";
}

} // namespace

namespace {

TEST(ControllerCopy, WritesTheMarkedHeaderAndTheProjectOrNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Office.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return isActivated(run); }));
    TovikApp& app = *run.app;

    // Cancelled: nothing written.
    EXPECT_FALSE(app.saveProjectForController());
    ASSERT_EQ(run.ui->saveRequests.size(), 1u);
    const auto& request = run.ui->saveRequests.front();
    EXPECT_EQ(request.proposedPath, QStringLiteral("Office.upload.tsproj"));
    EXPECT_EQ(request.caption, QStringLiteral("Choose a file to save the project to"));
    EXPECT_EQ(request.typeName, QStringLiteral("Project files"));
    EXPECT_EQ(request.suffix, QStringLiteral("tsproj"));
    EXPECT_EQ(request.settingsKey, QStringLiteral("File/LastControllerProject"));
    // Asked before replacing; the old file stays until the whole copy replaces it.
    EXPECT_EQ(request.flags, int(AppUserInterface::AskBeforeOverwrite));

    const QString target = folder.filePath(QStringLiteral("Office.upload.tsproj"));
    run.ui->savePath = target;
    ASSERT_TRUE(app.saveProjectForController());
    DataFileHeader header;
    const QByteArray body = projectBody(target, header);
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(header.version, 4);
    EXPECT_EQ(header.fileFlag, 4);
    EXPECT_EQ(header.productKind, 2);
    EXPECT_EQ(header.editionCode, 1);
    EXPECT_EQ(header.uuid, app.project()->uuid());
    QString errors;
    const QStringList names = tarNames(body, errors);
    EXPECT_TRUE(names.contains(QStringLiteral("archive.quib/.pendax_project")))
        << errors.toStdString() << names.join(QLatin1Char('\n')).toStdString();

    // A target that cannot be opened leaves nothing behind.
    run.ui->savePath = folder.filePath(QStringLiteral("missing/folder/Copy.tsproj"));
    EXPECT_FALSE(app.saveProjectForController());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
}

TEST(ProjectDefaults, ANewProjectHasTheProductsDefaultObjects)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(isActivated(run));
    const int dbId = run.app->project()->databaseId();
    const auto present = [dbId](Archive::ArrayId array, Archive::ObjectId id) {
        return bool(Archive::findCurrentObject(array, id, dbId));
    };
    EXPECT_TRUE(present(0, 2));   // GUI features
    EXPECT_TRUE(present(37, 33)); // integration property library
    EXPECT_TRUE(present(37, 34)); // cloud connection record
    EXPECT_TRUE(present(0, 19));  // simple Ethernet API settings
    EXPECT_EQ(run.app->mainWindow()->windowTitle(), QStringLiteral("Unsaved[*] - Tessaro"));
}

} // namespace

// The built program in a network namespace of its own, a simulated controller answering from a
// second one across a veth pair: the program finds the controller on its own and opens its
// session. The simulated controller reports the requests it answers and the session messages it
// receives, so the test times the run from the first answered request to STATUS_REQUEST.
namespace {

// Ends a program that runs until it is told to stop.
void endDiscoveryRun(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(10000);
}

} // namespace

TEST(ControllerDiscovery, TheProgramFindsAndConnectsASimulatedController)
{
    const QString program = AppRun::programPath();
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built at " << program.toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Controllers.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));

    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    auto simulated = network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                                           {QStringLiteral("--serial"), QStringLiteral("4711"),
                                            QStringLiteral("--version"), QStringLiteral("2.0.3"),
                                            QStringLiteral("--subnet"), QStringLiteral("24")});
    ASSERT_TRUE(simulated->waitForReadyRead(20000))
        << simulated->readAllStandardError().toStdString();
    ASSERT_TRUE(simulated->readLine().startsWith("ready"));

    QProcess process;
    QProcessEnvironment environment = AppRun::programEnvironment(folder.path());
    environment.insert(QStringLiteral("TESSARO_NETWORK_SCOPE"), QStringLiteral("all"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ip"),
                  {QStringLiteral("netns"), QStringLiteral("exec"), network.first, program, path});
    ASSERT_TRUE(process.waitForStarted(30000));

    const QByteArray statusRequest =
        QByteArray("received ") + QByteArray::number(int(NetMessage::STATUS_REQUEST));
    QElapsedTimer sinceAnswer;
    qint64 readyAfter = -1;
    QList<QByteArray> lines;
    // No application object runs here: the processes are read by waiting on them.
    QElapsedTimer limit;
    limit.start();
    while (readyAfter < 0 && process.state() == QProcess::Running &&
           limit.elapsed() < scaledTimeout(60000)) {
        simulated->waitForReadyRead(50);
        while (simulated->canReadLine()) {
            const QByteArray line = simulated->readLine().trimmed();
            lines.push_back(line);
            if (line == "answered" && !sinceAnswer.isValid())
                sinceAnswer.start();
            if (line == statusRequest && sinceAnswer.isValid() && readyAfter < 0)
                readyAfter = sinceAnswer.elapsed();
        }
    }
    const bool running = process.state() == QProcess::Running;
    endDiscoveryRun(process);
    endDiscoveryRun(*simulated);
    ASSERT_TRUE(running) << process.readAll().toStdString();
    ASSERT_GE(readyAfter, 0) << "the simulated controller heard: " << lines.join(' ').toStdString();
    // Found by discovery and its session ready (session info, STATUS_REQUEST) within 3 s, more in
    // a build that runs slower.
    EXPECT_LT(readyAfter, scaledTimeout(3000));
}
