// "Save Project for Tessaro Control..." of a project with an imported media clip: the copy
// carries the clip's file among its resources, as the project's own file does, so the copy
// plays the clip wherever it is opened.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"
#include "playback/media_test_support.h"
#include "support/project_data_files.h"

#include "commands/import_media_clip_command.h"

#include "appengine/tovik_app_engine.h"

#include "widgets/tovik_gui.h"

#include "archive/object_access.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ControllerCopyResourcesTesting {

// The entries of a project file's body (the archive after its header) with their sizes, as
// "name size" lines from tar.
QStringList bodyEntries(const QString& projectPath)
{
    const QByteArray body = projectBody(projectPath);
    if (body.isEmpty())
        return {};
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tvzf"), QStringLiteral("-")});
    tar.write(body);
    tar.closeWriteChannel();
    if (!tar.waitForFinished(60000) || tar.exitCode() != 0)
        return {};
    QStringList entries;
    for (const QByteArray& line : tar.readAllStandardOutput().split('\n')) {
        const QStringList fields =
            QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 6)
            entries << fields.last() + QLatin1Char(' ') + fields.at(2);
    }
    return entries;
}

QStringList mediaEntries(const QStringList& entries)
{
    QStringList media;
    for (const QString& entry : entries)
        if (entry.startsWith(QLatin1String("resources/")) &&
            entry.section(QLatin1Char(' '), 0, 0).endsWith(QLatin1String(".mp4")))
            media << entry;
    return media;
}

} // namespace ControllerCopyResourcesTesting

using namespace ControllerCopyResourcesTesting;

TEST(ControllerCopyResources, TheCopyCarriesTheImportedClipLikeTheProjectFile)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString clip = MediaTools::copyOfBuilt(folder, "testsrc_64x64.mp4", "clip.mp4");
    const qint64 clipSize = QFileInfo(clip).size();
    ASSERT_GT(clipSize, 0);
    const QString projectPath = folder.filePath(QStringLiteral("Foyer.tsproj"));
    const QString copyPath = folder.filePath(QStringLiteral("Foyer.upload.tsproj"));

    // The undo manager and the operations the program installs around its application.
    const ProgramServices services;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return run.hasOpenProject() && run.app->mainWindow() && run.app->mainWindow()->isVisible();
    }));
    TovikApp& app = *run.app;
    const int dbId = app.project()->databaseId();
    const std::uint32_t clipsBefore = Archive::objectCount(7, dbId);
    // The painter panel's media import, with the file a person picks.
    ImportMediaClipCommand::importFiles(*app.engine(), {clip});
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return Archive::objectCount(7, dbId) == clipsBefore + 1; }));
    run.ui->savePath = projectPath;
    ASSERT_TRUE(app.saveProject());
    const QStringList saved = mediaEntries(bodyEntries(projectPath));
    ASSERT_EQ(saved.size(), 1) << bodyEntries(projectPath).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(saved.front().section(QLatin1Char(' '), 1), QString::number(clipSize));

    run.ui->savePath = copyPath;
    ASSERT_TRUE(app.saveProjectForController());
    EXPECT_TRUE(run.ui->messages.isEmpty());
    const QStringList copied = bodyEntries(copyPath);
    ASSERT_FALSE(copied.isEmpty());
    EXPECT_EQ(mediaEntries(copied).join(QLatin1Char(',')).toStdString(),
              saved.join(QLatin1Char(',')).toStdString())
        << copied.join(QLatin1Char(',')).toStdString();
}
