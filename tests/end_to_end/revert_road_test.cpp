// Going back to the saved version of the open project (the recent list's entry or Open of the
// same file, "Lose Changes"), in the program as main builds it. A saved file that cannot open
// (removed, cut short, written by a newer version, its database damaged, or the backup offer
// cancelled) leaves the open project as it was: its edits, its modified mark, its working folder,
// and the reason told. The file as saved replaces the edited project, and its folder takes the
// file's folder name.
#include "program_road.h"

#include "archive/binary_stream_format.h"
#include "project/data_file_header.h"
#include "project/project_file_names.h"
#include "project/project_kind_record.h"
#include "support/working_folder_packing.h"
#include "widgets/tovik_gui.h"
#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/persistent_recent_files.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace EndToEnd;

bool isBinaryStream(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    BinaryStreamFormat::configure(in);
    quint64 magic = 0;
    in >> magic;
    return in.status() == QDataStream::Ok && magic == BinaryStreamFormat::magic;
}

// The database's binary stream files inside an expanded project file, largest first.
QStringList databaseStreams(const QString& folder)
{
    QFileInfoList found;
    QDirIterator it(folder + QLatin1Char('/') + QString(projectDatabaseFolderName), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (isBinaryStream(it.filePath()))
            found << it.fileInfo();
    }
    std::sort(found.begin(), found.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.size() > b.size(); });
    QStringList paths;
    for (const QFileInfo& info : found)
        paths << info.filePath();
    return paths;
}

// The saved file with its database changed inside, the header as the program wrote it.
bool changeDatabase(const QString& path, const std::function<bool(const QStringList&)>& change)
{
    return changeProjectContents(path, DataFileHeader::currentLength,
                                 [&change](const QString& folder) {
                                     const QStringList streams = databaseStreams(folder);
                                     return !streams.isEmpty() && change(streams);
                                 });
}

bool setAllStreamVersions(const QString& path, quint16 version)
{
    return changeDatabase(path, [version](const QStringList& streams) {
        for (const QString& stream : streams)
            if (!setStreamVersion(stream, version))
                return false;
        return true;
    });
}

TEST(RevertRoad, ASavedVersionThatCannotOpenKeepsTheEditedProjectAndTheIntactOneReplacesIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Lobby.tsproj"));
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const std::uint32_t saved = road.createSpace();
    run.ui->savePath = path;
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(run.app->closeCurrentProject());
    ASSERT_TRUE(openRecentShown(run, path));
    const QString named = run.app->project()->workingFolderPath();
    QFile savedFile(path);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = savedFile.readAll();
    savedFile.close();

    const QString failed = QStringLiteral("Failed to open the project");
    const QString damaged =
        QStringLiteral("Lobby.tsproj cannot be opened: its contents are damaged.");
    const QString newer =
        QStringLiteral("The project %1 was saved in a newer version of Tessaro.").arg(path);
    struct Case
    {
        const char* name;
        std::function<bool()> spoil;
        bool fromDialog;
        // What the open asks after the revert question (or the Open dialog's save question).
        QList<AppUserInterface::Button> answers;
        // The message told; none when the title is empty. The informative text is compared when
        // not null.
        QString title, text, reported;
    };
    const auto cut = [&path] {
        QFile file(path);
        return file.resize(file.size() / 2);
    };
    const Case cases[] = {
        {"removed",
         [&path] { return QFile::remove(path); },
         false,
         {},
         "Open project",
         failed,
         "File doesn't exist"},
        {"cut short", cut, false, {}, "Open project", failed, damaged},
        {"header of a newer format",
         [&path] {
             QFile file(path);
             const char version[] = {char(0x7f), char(0xff)};
             return file.open(QIODevice::ReadWrite) && file.seek(4) && file.write(version, 2) == 2;
         },
         false,
         {},
         "Open project",
         failed,
         "File format is too new"},
        {"newer data version",
         [&path] { return setAllStreamVersions(path, projectArchiveVersion + 1); },
         false,
         {},
         "Cannot open the project",
         newer,
         QString()},
        {"newer data version, from the Open dialog",
         [&path] { return setAllStreamVersions(path, projectArchiveVersion + 1); },
         true,
         {},
         "Cannot open the project",
         newer,
         QString()},
        {"database damaged",
         [&path] {
             return changeDatabase(path, [](const QStringList& streams) {
                 QFile file(streams.first());
                 return file.resize(file.size() / 2);
             });
         },
         false,
         {},
         "Open project",
         failed + QStringLiteral(": ") + path,
         QString()},
        {"older data version, backup cancelled",
         [&path] { return setAllStreamVersions(path, projectArchiveVersion - 1); },
         false,
         {AppUserInterface::Cancel},
         "Save a backup",
         QString(),
         QString()},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        QFile restore(path);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly) &&
                    restore.write(savedBytes) == savedBytes.size())
            << c.name;
        restore.close();
        const std::uint32_t edit = road.createSpace();
        ASSERT_TRUE(hasSpace(run, edit)) << c.name;
        ASSERT_TRUE(run.app->project()->isModified()) << c.name;
        const int dbId = run.app->project()->databaseId();
        const QString inUse = run.app->project()->workingFolderPath();
        const QStringList folders = workingFolders();
        ASSERT_TRUE(c.spoil()) << c.name;
        const auto before = run.ui->messages.size();
        run.ui->answers.push_back(c.fromDialog ? AppUserInterface::Discard
                                               : AppUserInterface::LoseChanges);
        for (AppUserInterface::Button answer : c.answers)
            run.ui->answers.push_back(answer);
        if (c.fromDialog) {
            run.ui->openPath = path;
            EXPECT_FALSE(run.app->chooseAndOpenProject()) << c.name;
        } else {
            EXPECT_FALSE(run.app->openRecentProject(path)) << c.name;
        }
        run.ui->answers.clear();
        settle();
        if (!projectShown(run)) {
            ADD_FAILURE() << c.name << ": no project is open";
            // The next case starts from the saved project again.
            QFile::remove(path);
            QFile again(path);
            ASSERT_TRUE(again.open(QIODevice::WriteOnly) &&
                        again.write(savedBytes) == savedBytes.size());
            again.close();
            ASSERT_TRUE(openRecentShown(run, path)) << c.name;
            continue;
        }
        EXPECT_EQ(run.app->project()->databaseId(), dbId) << c.name;
        EXPECT_EQ(run.app->project()->workingFolderPath(), inUse) << c.name;
        EXPECT_TRUE(hasSpace(run, edit)) << c.name << ": the edit was lost";
        EXPECT_TRUE(run.app->project()->isModified()) << c.name;
        ASSERT_NE(run.app->mainWindow(), nullptr) << c.name;
        EXPECT_TRUE(run.app->mainWindow()->isWindowModified()) << c.name;
        const auto recent = run.app->recentFiles()->fileList();
        EXPECT_NE(std::find(recent.begin(), recent.end(), path), recent.end()) << c.name;
        EXPECT_EQ(workingFolders(), folders) << c.name << ": the refused file left a folder";
        // The revert (or save) question, then what the open told.
        ASSERT_GE(run.ui->messages.size(), before + 2) << c.name;
        const RecordedMessage& told = run.ui->messages.back();
        EXPECT_EQ(told.title, c.title) << c.name;
        if (!c.text.isNull())
            EXPECT_EQ(told.text, c.text) << c.name;
        if (!c.reported.isNull())
            EXPECT_EQ(told.informativeText, c.reported) << c.name;
    }

    // The file as saved: the edits go, the project is the saved one, unmodified, and its
    // folder is in use under the file's name for another instance until it takes that name.
    QFile::remove(path);
    QFile restore(path);
    ASSERT_TRUE(restore.open(QIODevice::WriteOnly) &&
                restore.write(savedBytes) == savedBytes.size());
    restore.close();
    const std::uint32_t edit = road.createSpace();
    const QStringList folders = workingFolders();
    run.ui->answers.push_back(AppUserInterface::LoseChanges);
    ASSERT_TRUE(openRecentShown(run, path));
    EXPECT_TRUE(hasSpace(run, saved));
    EXPECT_FALSE(hasSpace(run, edit)) << "the edit survived the revert";
    EXPECT_FALSE(run.app->project()->isModified());
    EXPECT_FALSE(run.app->mainWindow()->isWindowModified());
    QLockFile other(named + QStringLiteral("/.lock"));
    other.setStaleLockTime(0);
    EXPECT_FALSE(other.tryLock(0)) << "the file is free for another instance";
    ASSERT_TRUE(run.app->closeCurrentProject());
    EXPECT_EQ(workingFolders(), folders) << "the revert left a folder behind";
    ASSERT_TRUE(openRecentShown(run, path));
    EXPECT_EQ(run.app->project()->workingFolderPath(), named);
    EXPECT_TRUE(hasSpace(run, saved));
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
