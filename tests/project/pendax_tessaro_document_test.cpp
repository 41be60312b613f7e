#include "project/project_folder_sandbox.h"

#include "project/pendax_project_resource_manager.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"
#include "project/save_colour_source.h"

#include "model/programming/colour_data_state.h"
#include "model/project_properties.h"
#include "model/project_provenance.h"
#include "model/project_replication.h"

#include "support/recording_user_interface.h"

#include "archive/archive_exception.h"
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_core/progress_handler.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include <memory>

namespace {

using ProjectTest::ProjectFolderTest;
using ProjectTest::TestFlavour;
using TestFiles::readFile;
using TestFiles::writeFile;

const QUuid documentTestUuid(QStringLiteral("{6f2504e0-4f89-11d3-9a0c-0305e82c3301}"));

// The texts and detail lines a save reports, in order.
struct ProgressLog
{
    QStringList texts;
    static void onText(const QString& text, const QString& detail, void* self)
    {
        auto* log = static_cast<ProgressLog*>(self);
        const QString line = text + QLatin1Char('|') + detail;
        if (log->texts.isEmpty() || log->texts.back() != line)
            log->texts.append(line);
    }
    static void onProgress(qint64, qint64, void*) {}
};

class TessaroDocumentTest : public ProjectFolderTest
{
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
    }
    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
        ProjectFolderTest::TearDown();
    }

    // A document with a locked working folder holding a database folder, resources and a
    // certificate.
    std::unique_ptr<PendaxTessaroProject> openDocument(bool certificate = true)
    {
        auto project = std::make_unique<PendaxTessaroProject>(flavour, false);
        EXPECT_TRUE(project->create(documentTestUuid, QString(), nullptr));
        project->setDatabaseId(dbId);
        const QString folder = project->workingFolderPath();
        writeFile(folder + QStringLiteral("/archive.quib/.pendax_project"), "marker");
        writeFile(folder + QStringLiteral("/archive.quib/fixture.quib"), "fixtures");
        writeFile(folder + QStringLiteral("/archive.quib/cuelist.quib"), "old cue list");
        if (certificate)
            writeFile(folder + QStringLiteral("/custom_certificate/cert.pem"), "pem");
        return project;
    }

    // The tar listing of a body: "mode size name" per entry, via GNU tar.
    static QStringList tarListing(const QByteArray& body)
    {
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-tvzf"), QStringLiteral("-")});
        tar.write(body);
        tar.closeWriteChannel();
        EXPECT_TRUE(tar.waitForFinished(30000));
        EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
        QStringList entries;
        for (const QString& line : QString::fromUtf8(tar.readAllStandardOutput()).split('\n')) {
            const QStringList fields = line.simplified().split(' ');
            if (fields.size() >= 6)
                entries.append(fields[0] + QLatin1Char(' ') + fields[2] + QLatin1Char(' ') +
                               fields.mid(5).join(' '));
        }
        return entries;
    }

    int dbId = -1;
    TestFlavour flavour{1};
};

TEST_F(TessaroDocumentTest, TheLockBoxBreaksOnlyOnBreakLock)
{
    PendaxTessaroProject project(flavour, false);
    EXPECT_FALSE(project.shouldBreakLock());
    RecordingUserInterface ui;
    project.setUserInterface(&ui);
    ui.answers = {AppUserInterface::BreakLock, AppUserInterface::Cancel};
    EXPECT_TRUE(project.shouldBreakLock());
    EXPECT_FALSE(project.shouldBreakLock());
    EXPECT_FALSE(project.shouldBreakLock()); // closed: no answer left
    ASSERT_EQ(ui.messages.size(), 3);
    const RecordedMessage& box = ui.messages.front();
    EXPECT_EQ(box.title, QStringLiteral("Project is locked"));
    EXPECT_EQ(box.text, QStringLiteral("This project is open in another instance of Tessaro. Do "
                                       "you want to break the lock?"));
    EXPECT_EQ(box.informativeText,
              QStringLiteral("Only break the lock if you are sure that the project is not in "
                             "use. Otherwise, this could lead to corruption of the project if "
                             "another application is editing it."));
    EXPECT_EQ(box.buttons, (QList<AppUserInterface::Button>{AppUserInterface::BreakLock,
                                                            AppUserInterface::Cancel}));
}

TEST_F(TessaroDocumentTest, OpenCheckRefusesOtherProductsAndEditions)
{
    struct Case
    {
        quint16 version;
        quint8 productKind;
        quint8 fileEdition;
        int running;
        bool developer;
        bool accepted;
        const char* error;
    };
    const Case cases[] = {
        {4, 2, 1, 1, false, true, ""},
        {4, 1, 1, 1, false, false, "Veloran Tessaro cannot open Veloran Schemora projects"},
        {4, 2, 3, 1, false, false, "Veloran Tessaro cannot open Brisol DMX Schemora projects"},
        {4, 2, 3, 1, true, true, ""},
        {4, 2, 3, 3, true, true, ""},
        {4, 2, 1, 3, true, false, "Brisol DMX Schemora cannot open Veloran Tessaro projects"},
        {4, 2, 2, 4, false, false, "Solvanter Create cannot open Quarne Tolla projects"},
        {4, 2, 9, 1, false, false, "Veloran Tessaro cannot open unknown projects"},
        {4, 1, 3, 1, false, false, "Veloran Tessaro cannot open Brisol DMX Schemora projects"},
        {4, 1, 3, 1, true, false, "Veloran Tessaro cannot open Veloran Schemora projects"},
        {2, 2, 1, 1, true, false, "Veloran Tessaro cannot open Veloran Schemora projects"},
        {0, 2, 1, 1, true, false, "Veloran Tessaro cannot open Veloran Schemora projects"},
    };
    for (const Case& c : cases) {
        TestFlavour running(c.running);
        PendaxTessaroProject project(running, false);
        project.setDeveloperMode(c.developer);
        QByteArray bytes = headerOf(documentTestUuid, c.version, c.productKind, c.fileEdition);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QString error;
        const int result = project.readHeader(buffer, error);
        if (c.accepted) {
            EXPECT_EQ(result, 29) << c.fileEdition;
            EXPECT_TRUE(error.isEmpty());
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(error, QString::fromUtf8(c.error));
        }
    }
}

TEST_F(TessaroDocumentTest, ARefusedHeaderTouchesNoFolder)
{
    const QString source = sourceFolder(QStringLiteral("refused"));
    writeFile(source + QStringLiteral("/archive.quib/.pendax_project"), "marker");
    const QString file = writeProjectFile(QStringLiteral("other.tessaro"),
                                          headerOf(documentTestUuid, 4, 1, 1), source);
    PendaxTessaroProject project(flavour, false);
    EXPECT_EQ(project.expand(file, nullptr), WorkingFolder::ExpandFailed);
    EXPECT_EQ(project.lastError(),
              QStringLiteral("Veloran Tessaro cannot open Veloran Schemora projects"));
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(TessaroDocumentTest, TheBodyIsAGzipTarOfTheFolder)
{
    auto project = openDocument();
    writeFile(project->workingFolderPath() + QStringLiteral("/archive.quib/.hidden"), "h");
    ProgressLog log;
    ProgressHandler progress(&ProgressLog::onProgress, &ProgressLog::onText, &log);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(project->writeHeader(buffer));
    qint64 written = -1;
    ASSERT_TRUE(project->writeContents(buffer, &written, &progress));
    EXPECT_EQ(written, file.size() - 29);
    EXPECT_EQ(progress.stageCount(), 0);
    const QStringList entries = tarListing(file.mid(29));
    EXPECT_TRUE(entries.contains(QStringLiteral("drwxr-xr-x 0 archive.quib/")));
    EXPECT_TRUE(entries.contains(QStringLiteral("-rw-r--r-- 8 archive.quib/fixture.quib")));
    EXPECT_TRUE(entries.contains(QStringLiteral("-rw-r--r-- 1 archive.quib/.hidden")));
    EXPECT_TRUE(entries.contains(QStringLiteral("-rw-r--r-- 12 archive.quib/cuelist.quib")));
    EXPECT_TRUE(entries.contains(QStringLiteral("drwxr-xr-x 0 custom_certificate/")));
    EXPECT_TRUE(entries.contains(QStringLiteral("-rw-r--r-- 3 custom_certificate/cert.pem")));
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.contains(QStringLiteral(".migration"))) << entry.toStdString();
    EXPECT_EQ(log.texts.front(), QStringLiteral("Saving project|"));
    EXPECT_TRUE(log.texts.contains(QStringLiteral("Saving project|Saving archive...")));
    EXPECT_TRUE(log.texts.contains(QStringLiteral("Saving project|Saving resources...")));
    EXPECT_FALSE(log.texts.contains(QStringLiteral("Saving project|Saving manifest...")));
}

TEST_F(TessaroDocumentTest, AControllerFileCarriesItsOwnCueList)
{
    auto project = openDocument(false);
    ProgressLog log;
    ProgressHandler progress(&ProgressLog::onProgress, &ProgressLog::onText, &log);
    ProjectSaveOptions options;
    options.controllerId = 0;
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    DataFileHeader header = project->header();
    qint64 written = -1;
    ASSERT_TRUE(project->exportProject(options, buffer, &header, written, &progress));
    EXPECT_EQ(written, file.size() - 29);
    const QStringList entries = tarListing(file.mid(29));
    EXPECT_TRUE(entries.contains(QStringLiteral("-rw-r--r-- 8 archive.quib/fixture.quib")));
    EXPECT_TRUE(entries.contains(QStringLiteral("-rw-r--r-- 6 archive.quib/.pendax_project")));
    EXPECT_FALSE(entries.contains(QStringLiteral("-rw-r--r-- 12 archive.quib/cuelist.quib")));
    EXPECT_EQ(entries.filter(QStringLiteral("archive.quib/cuelist.quib")).size(), 1);
    EXPECT_EQ(entries.filter(QStringLiteral(" .migration")).size(), 1);
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.contains(QStringLiteral("custom_certificate")));
    EXPECT_TRUE(log.texts.contains(QStringLiteral("Saving project|Saving manifest...")));
    EXPECT_EQ(progress.stageCount(), 0);
    // The scratch copy of the cue list is gone again.
    EXPECT_EQ(QDir(project->workingFolderPath())
                  .entryList({QStringLiteral("cuelist-*")}, QDir::AllEntries | QDir::Hidden)
                  .size(),
              0);

    // No cue list of controller 1 exists yet: the export fails.
    options.controllerId = 1;
    QByteArray other;
    QBuffer otherBuffer(&other);
    otherBuffer.open(QIODevice::WriteOnly);
    qint64 untouched = -7;
    EXPECT_FALSE(project->exportProject(options, otherBuffer, nullptr, untouched, nullptr));
    EXPECT_EQ(untouched, -7);
}

TEST_F(TessaroDocumentTest, ACancelledSaveLeavesTheOldFileAlone)
{
    auto project = openDocument();
    const QString path = home.path() + QStringLiteral("/kept.tessaro");
    writeFile(path, "the old project file");
    ProgressHandler progress(&ProgressLog::onProgress, nullptr, nullptr);
    progress.cancel();
    EXPECT_FALSE(project->save(path, &progress));
    EXPECT_EQ(readFile(path), QByteArray("the old project file"));
    EXPECT_EQ(progress.stageCount(), 0);
    progress.resetCancel();
    EXPECT_TRUE(project->save(path, &progress)) << project->lastError().toStdString();
    EXPECT_NE(readFile(path), QByteArray("the old project file"));
}

class FixedColours : public SaveColourSource
{
public:
    QVector<QColor> savedColours() const override
    {
        return {QColor(1, 2, 3, 4), QColor(255, 0, 0)};
    }
};

TEST_F(TessaroDocumentTest, PrepareSaveStampsTheProject)
{
    auto project = openDocument();
    Archive::DatabaseOpenOptions options;
    options.path = home.path() + QStringLiteral("/db/archive.quib");
    options.version = 738;
    options.openExisting = false;
    Archive::Database::open(options, dbId);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = ProjectProvenance::singletonId;
        Archive::addObject(0, id, Archive::ObjectPtr<ProjectProvenance>::create(), dbId);
        id = 0;
        Archive::addObject(42, id, Archive::ObjectPtr<ProjectReplication>::create(), dbId);
        id = ProjectProperties::singletonId;
        Archive::addObject(0, id, Archive::ObjectPtr<ProjectProperties>::create(), dbId);
        id = ColourDataState::singletonId;
        Archive::addObject(35, id, Archive::ObjectPtr<ColourDataState>::create(), dbId);
        transaction.commit();
    }
    const QUuid revisionBefore = Archive::Database::revision(dbId);
    const FixedColours colours;
    project->modifiedChanged(true);
    ASSERT_TRUE(project->prepareSave(home.path() + QStringLiteral("/a/Lobby.tessaro"), &colours,
                                     [](const Archive::archive_exception& e) {
                                         ADD_FAILURE() << e.what();
                                         return false;
                                     }));
    EXPECT_FALSE(project->isModified());
    const auto provenance =
        Archive::ConstObjectPtr<ProjectProvenance>::find(ProjectProvenance::singletonId, dbId);
    ASSERT_EQ(provenance->records().size(), 1u);
    const ProvenanceRecord& record = provenance->records().begin()->second;
    EXPECT_EQ(record.revision, QStringLiteral("23d90ba"));
    EXPECT_EQ(record.archiveVersion, 738);
    EXPECT_EQ(record.osName, QSysInfo::prettyProductName());
    EXPECT_EQ(project->header().saveRevision, 1);
    EXPECT_EQ(Archive::ConstObjectPtr<ProjectReplication>::find(0, dbId)->uuid(), project->uuid());
    EXPECT_EQ(Archive::ConstObjectPtr<ProjectProperties>::find(0, dbId)->getFileName(),
              QStringLiteral("Lobby.tessaro"));
    EXPECT_EQ(Archive::ConstObjectPtr<ColourDataState>::find(0, dbId)->paletteColours(),
              (std::vector<std::uint32_t>{0x04010203u, 0xFFFF0000u}));

    const QUuid revisionAfter = Archive::Database::revision(dbId);
    EXPECT_NE(revisionAfter, revisionBefore);

    // Not modified: no provenance entry and the same revision.
    ASSERT_TRUE(
        project->prepareSave(home.path() + QStringLiteral("/a/Lobby.tessaro"), &colours, nullptr));
    EXPECT_EQ(Archive::ConstObjectPtr<ProjectProvenance>::find(15, dbId)->records().size(), 1u);
    EXPECT_EQ(Archive::Database::revision(dbId), revisionAfter);
}

TEST_F(TessaroDocumentTest, ADatabaseErrorRollsThePreSaveBack)
{
    auto project = openDocument();
    project->modifiedChanged(true);
    Archive::EditTransaction open(dbId); // a second transaction cannot begin
    int reported = 0;
    EXPECT_TRUE(project->prepareSave(QStringLiteral("x.tessaro"), nullptr,
                                     [&](const Archive::archive_exception&) {
                                         ++reported;
                                         return true;
                                     }));
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(project->isModified());
    EXPECT_FALSE(project->prepareSave(QStringLiteral("x.tessaro"), nullptr,
                                      [](const Archive::archive_exception&) { return false; }));
    open.abort();
}

} // namespace
