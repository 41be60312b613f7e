#include "test_app.h"

#include "archive/database.h"
#include "support/working_folder_packing.h"
#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/archive_project_initialiser.h"

#include <QThread>

namespace {

const QByteArray magic("TSTP");

QString idText(const QUuid& uuid)
{
    return uuid.isNull() ? QStringLiteral("null") : QStringLiteral("uuid");
}

} // namespace

TestProject::TestProject(TestApp& app, bool keep) : ArchiveProject(keep, 6), m_app(app) {}

QString TestProject::workingFoldersRoot() const
{
    return m_app.root;
}

bool TestProject::writeHeader(QIODevice& device)
{
    return device.write(magic) == 4 && device.write(uuid().toRfc4122()) == 16;
}

int TestProject::readHeader(QIODevice& device, QString& errorText)
{
    if (device.read(4) != magic) {
        errorText = QStringLiteral("Not a test project");
        return -1;
    }
    setUuid(QUuid::fromRfc4122(device.read(16)));
    return 0;
}

bool TestProject::writeContents(QIODevice& device, void*, ProgressHandler*)
{
    if (m_app.failContents)
        return false;
    return packWorkingFolder(workingFolderPath(), device);
}

void TestProject::prepareDatabaseSpec(Archive::DatabaseOpenOptions& options, bool newProject)
{
    m_app.calls << QStringLiteral("prepareDatabaseSpec %1").arg(newProject);
    options.header = SoftwareVersion::toByteArray({1, 9, 0, 0});
}

void TestProject::modifiedChanged(bool) {}

void TestProject::uuidChanged(const QUuid&) {}

TestApp::TestApp(int& argc, char** argv, const QString& rootFolder)
    : ZelkorApp(argc, argv, std::make_unique<ScriptedUserInterface>()), root(rootFolder)
{
    setProcessStarter([this](const QString& program, const QStringList& arguments) {
        startedPrograms << program;
        startedArguments << arguments;
        return true;
    });
}

TestApp::~TestApp() = default;

std::unique_ptr<ArchiveProject> TestApp::createProject(bool existingFile)
{
    calls << QStringLiteral("createProject %1").arg(existingFile);
    return std::make_unique<TestProject>(*this, existingFile);
}

Archive::DatabaseOpenOptions TestApp::databaseFileSpec(const QString& workingFolder,
                                                       bool existingFile)
{
    calls << QStringLiteral("databaseFileSpec %1").arg(existingFile);
    Archive::DatabaseOpenOptions options;
    options.path = workingFolder + QLatin1Char('/') + databaseFileName;
    options.version = formatVersion;
    options.openExisting = existingFile;
    return options;
}

int TestApp::createDatabase()
{
    calls << QStringLiteral("createDatabase");
    static const Archive::ArrayDefinition definitions[] = {
        {int(thingsArray), 0x80000000u, QStringLiteral("things"), 100}, {-1, 0, QString(), 0}};
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("test");
    settings.singleFile = true;
    settings.binarySuffix = QStringLiteral("bin");
    settings.textSuffix = QStringLiteral("txt");
    settings.indexFileName = QStringLiteral("index");
    settings.streamVersion = formatVersion;
    return Archive::Database::create(settings, definitions, -1);
}

bool TestApp::handleOpenError(const Archive::DatabaseOpenOptions&,
                              const Archive::archive_exception& error, MessageHandler&)
{
    calls << QStringLiteral("handleOpenError %1").arg(error.code);
    return handleOpenErrors;
}

SoftwareVersion TestApp::projectSoftwareVersion(const Archive::DatabaseOpenOptions& options)
{
    calls << QStringLiteral("projectSoftwareVersion");
    return SoftwareVersion::fromByteArray(options.header);
}

void TestApp::copyDatabaseTo(const QString& workingFolder, const QUuid& uuid, int dbId)
{
    calls << QStringLiteral("copyDatabaseTo");
    Archive::Database::saveAs(workingFolder + QStringLiteral("/db.bin"), formatVersion, 0, 0, &uuid,
                              dbId);
}

int TestApp::createArchiveDatabase(const QString& workingFolder, const QUuid& uuid, MessageHandler&)
{
    calls << QStringLiteral("createArchiveDatabase");
    const int dbId = createDatabase();
    Archive::DatabaseOpenOptions options = databaseFileSpec(workingFolder, false);
    Archive::Database::open(options, dbId);
    Archive::Database::setUuid(uuid, dbId);
    return dbId;
}

QList<ZelkorApp::TransponderRegistration> TestApp::transponderRegistrations()
{
    calls << QStringLiteral("transponderRegistrations");
    return registrations;
}

void TestApp::initialiseDatabase(int)
{
    calls << QStringLiteral("initialiseDatabase");
}

void TestApp::applyInitialiser(int, const ArchiveProjectInitialiser&)
{
    calls << QStringLiteral("applyInitialiser");
}

int TestApp::loadProject(ArchiveProject&, quint16 version, ProgressHandler&, MessageHandler&)
{
    calls << QStringLiteral("loadProject %1").arg(version);
    if (duringLoad)
        duringLoad();
    return loadResult;
}

void TestApp::aboutToSaveAsNew(ProgressHandler&)
{
    calls << QStringLiteral("aboutToSaveAsNew");
}

void TestApp::savedAsNew(bool success)
{
    calls << QStringLiteral("savedAsNew %1").arg(success);
}

void TestApp::aboutToArchive(ProgressHandler&)
{
    calls << QStringLiteral("aboutToArchive");
}

void TestApp::archived(bool success)
{
    calls << QStringLiteral("archived %1").arg(success);
}

void TestApp::aboutToReplaceProject()
{
    calls << QStringLiteral("aboutToReplaceProject");
}

void TestApp::projectReplaced()
{
    calls << QStringLiteral("projectReplaced");
}

bool TestApp::prepareSave(int kind, const QString&, ArchiveProject&, MessageHandler&)
{
    calls << QStringLiteral("prepareSave %1").arg(kind);
    return prepareSaveResult;
}

void TestApp::projectIdentityChanged(const QString& workingFolder, const QUuid& uuid)
{
    calls << QStringLiteral("projectIdentityChanged %1 %2")
                 .arg(workingFolder.isEmpty() ? QStringLiteral("none") : QStringLiteral("folder"),
                      idText(uuid));
}

bool TestApp::activateProject(int, ProgressHandler&)
{
    calls << QStringLiteral("activateProject");
    if (activationThrows)
        throw Archive::archive_exception(Archive::ErrorCode::InternalError);
    return activationModifies;
}

void TestApp::deactivateProject(int, ProgressHandler&)
{
    calls << QStringLiteral("deactivateProject");
    if (duringDeactivate)
        duringDeactivate();
}

void TestApp::currentDatabaseChanged(int dbId)
{
    calls << QStringLiteral("currentDatabaseChanged %1").arg(dbId == -1 ? -1 : 1);
}

void TestApp::modifiedStateChanged(bool modified)
{
    calls << QStringLiteral("modifiedStateChanged %1").arg(modified);
}

void TestApp::onArchiveEdit()
{
    ++archiveEdits;
    archiveEditOnMainThread = archiveEditOnMainThread && QThread::currentThread() == thread();
}

bool TestApp::makeProjectFile(const QString& path, quint16 version)
{
    const quint16 saved = formatVersion;
    formatVersion = version;
    bool ok = newProject();
    ui().choosePath(path);
    ok = ok && saveProject();
    ok = ok && closeCurrentProject();
    formatVersion = saved;
    calls.clear();
    ui().saveRequests.clear();
    ui().asked.clear();
    ui().messages.clear();
    return ok;
}
