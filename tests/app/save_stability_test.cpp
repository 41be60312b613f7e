// Saves of an unchanged project: a project made through the new-project helper, saved, opened
// again and saved twice more writes the same data files each time (but for the records every
// save stamps), and "Save as New" writes no data file that the first save did not.
#include "app_run.h"

#include "project/data_file_header.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using DataFiles = std::map<QString, QByteArray>;

// The files below "archive.quib" of a project file, extracted by GNU tar.
DataFiles dataFilesOf(const QString& projectPath)
{
    QFile file(projectPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    DataFileHeader header;
    QString error;
    const int offset = readDataFileHeader(header, file, error);
    if (offset <= 0 || !file.seek(offset))
        return {};
    QTemporaryDir target;
    QProcess tar;
    tar.start(QStringLiteral("tar"),
              {QStringLiteral("-xzf"), QStringLiteral("-"), QStringLiteral("-C"), target.path()});
    tar.write(file.readAll());
    tar.closeWriteChannel();
    if (!tar.waitForFinished(60000) || tar.exitCode() != 0)
        return {};
    DataFiles files;
    const QString root = target.filePath(QStringLiteral("archive.quib"));
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile data(path);
        if (data.open(QIODevice::ReadOnly))
            files[QDir(root).relativeFilePath(path)] = data.readAll();
    }
    return files;
}

QStringList namesOf(const DataFiles& files)
{
    QStringList names;
    for (const auto& entry : files)
        names << entry.first;
    return names;
}

TEST(SaveStability, UnchangedSavesWriteTheSameDataFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Stable.tsproj"));
    const QString copy = folder.filePath(QStringLiteral("Copy.tsproj"));
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    const DataFiles first = dataFilesOf(path);
    DataFiles second, third;
    {
        AppRun run({path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return run.app->project() != nullptr; }));
        AppRun::waitUntil([] { return false; }, 500);
        ASSERT_TRUE(run.app->saveProject());
        second = dataFilesOf(path);
        ASSERT_TRUE(run.app->saveProject());
        third = dataFilesOf(path);
        run.ui->savePath = copy;
        run.app->saveProjectAsNew();
        ASSERT_EQ(run.app->currentProjectFilePath(), copy);
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    const DataFiles copied = dataFilesOf(copy);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(namesOf(second), namesOf(third));
    // What every save stamps: the marker's identifiers and the replication record. Nothing
    // else may change when nothing was edited, not even an object's revision or edit time.
    const QStringList stamped{QStringLiteral(".pendax_project"),
                              QStringLiteral("project_replication.quib")};
    for (const auto& entry : third) {
        if (!stamped.contains(entry.first))
            EXPECT_EQ(second.at(entry.first), entry.second) << entry.first.toStdString();
    }
    // Opening the project edited nothing either: the first save's files come back as written.
    for (const auto& entry : second) {
        if (!stamped.contains(entry.first) && first.count(entry.first))
            EXPECT_EQ(first.at(entry.first), entry.second) << entry.first.toStdString();
    }
    for (const QString& name : namesOf(copied))
        EXPECT_TRUE(first.count(name)) << "only the copy has " << name.toStdString();
}

} // namespace
