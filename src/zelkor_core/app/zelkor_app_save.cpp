// ZelkorApp: save, save as new, archive copies and the timestamped backups.
#include "zelkor_core/app/zelkor_app.h"

#include "archive/database.h"
#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/app/interface_message_handler.h"
#include "zelkor_core/progress_stage.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <map>

namespace {

const qint64 copyWeights[] = {1, 4};

// Destroys an archive database on every exit path of the copy writer.
class ArchiveDatabaseGuard
{
public:
    explicit ArchiveDatabaseGuard(ArchiveProject& project, bool armed)
        : m_project(project), m_armed(armed)
    {
    }
    ~ArchiveDatabaseGuard() { release(); }
    void release()
    {
        const int dbId = m_project.databaseId();
        if (!m_armed || dbId == -1)
            return;
        m_armed = false;
        if (Archive::Database::exists(dbId)) {
            Archive::Database::clear(dbId);
            Archive::Database::destroy(dbId);
        }
        m_project.setDatabaseId(-1);
        m_project.setModified(false);
    }

private:
    ArchiveProject& m_project;
    bool m_armed;
};

void reportLastError(const WorkingFolder& folder, MessageHandler& handler)
{
    if (!folder.lastError().isEmpty())
        handler.handleMessage(folder.lastError());
}

} // namespace

void ZelkorApp::stampCurrentVersion()
{
    if (m_project->softwareVersion() == SoftwareVersion::current())
        return;
    m_project->setSoftwareVersion(SoftwareVersion::current());
    emit projectVersionChanged(m_project->softwareVersion());
}

void ZelkorApp::markSaved()
{
    setProjectModified(false);
    emit saveOperationCompleted();
}

QString ZelkorApp::chooseProjectSavePath(const QString& proposedPath, int* outcome)
{
    // Only asks before overwriting: the file is replaced atomically when it is written.
    return m_userInterface->getSaveFilePath(text(ChooseLocationText), text(ProjectTypeText),
                                            projectFileSuffix(), proposedPath, lastProjectKey(),
                                            AppUserInterface::AskBeforeOverwrite, outcome);
}

bool ZelkorApp::saveProject()
{
    if (!isProjectOpen())
        return true;
    QString path = m_project->projectFilePath();
    if (!path.isEmpty()) {
        const int keep = backupsToKeep();
        pruneBackups(path, keep);
        if (keep != 0)
            makeBackup();
    } else {
        // The base proposes no name here; a subclass may offer one for a project never saved.
        path = chooseProjectSavePath(suggestedSaveAsPath());
        if (path.isEmpty())
            return false;
    }
    InterfaceMessageHandler handler(*m_userInterface, text(SaveProjectText), text(SaveErrorText));
    try {
        if (!prepareAndSaveDatabase(SaveKindSave, path, *m_project, handler))
            return false;
        ProgressHandler progress = createProgressHandler();
        progress.beginStage(1, 1000);
        ProgressStage stage(&progress);
        if (!m_project->save(path, &progress)) {
            reportLastError(*m_project, handler);
            return false;
        }
        stage.end();
        m_project->setProjectPath(path);
        addRecentAndAnnounce(path);
        stampCurrentVersion();
        markSaved();
        return true;
    } catch (const Archive::archive_exception& error) {
        showArchiveError(text(SaveProjectText), text(SaveFailedText), error);
        return false;
    }
}

bool ZelkorApp::prepareAndSaveDatabase(int kind, const QString& path, ArchiveProject& project,
                                       MessageHandler& handler)
{
    if (!prepareSave(kind, path, project, handler))
        return false;
    Archive::Database::save(project.databaseId(), 0);
    return true;
}

void ZelkorApp::saveProjectAsNew()
{
    if (!isProjectOpen())
        return;
    const QString path = chooseProjectSavePath(suggestedSaveAsPath());
    if (path.isEmpty())
        return;
    std::unique_ptr<ArchiveProject> copy = createProject(true);
    // Until its file is written the copy's folder is scratch: a copy that fails leaves no
    // folder behind.
    const bool keepFolder = copy->keepFolder();
    copy->setKeepFolder(false);
    InterfaceMessageHandler handler(*m_userInterface, text(SaveProjectAsNewText),
                                    text(SaveErrorText));
    ProgressHandler progress = createProgressHandler();
    std::unique_ptr<ArchiveProject> previous;
    try {
        progress.beginStageWithRecord({copyWeights, 2}, 1000);
        ProgressStage stage(&progress);
        aboutToSaveAsNew(progress);
        progress.advance(1);
        const bool saved = writeProjectCopy(*copy, path, false, progress, handler);
        if (saved) {
            copy->setKeepFolder(keepFolder);
            aboutToReplaceProject();
            previous = std::move(m_project);
            setCurrentProject(std::move(copy));
            projectReplaced();
        }
        savedAsNew(saved);
        stage.end();
        if (!saved)
            return;
        addRecentAndAnnounce(path);
        stampCurrentVersion();
        projectIdentityChanged(m_project->workingFolderPath(), m_project->uuid());
        markSaved();
    } catch (const Archive::archive_exception& error) {
        showArchiveError(text(SaveProjectAsNewText), text(SaveFailedText), error);
    }
}

QString ZelkorApp::proposedArchiveName(const QString& projectFile) const
{
    if (projectFile.isEmpty())
        return QString();
    QString name = QFileInfo(projectFile).completeBaseName();
    const QString archiveSuffix = QLatin1Char('.') + archiveFileSuffix();
    if (!name.endsWith(archiveSuffix))
        name += archiveSuffix;
    return name + QLatin1Char('.') + projectFileSuffix();
}

void ZelkorApp::archiveProject()
{
    if (!isProjectOpen())
        return;
    const QString path = m_userInterface->getSaveFilePath(
        text(ChooseArchiveLocationText), text(ProjectArchivesText),
        archiveFileSuffix() + QLatin1Char('.') + projectFileSuffix(),
        proposedArchiveName(m_project->projectFilePath()), lastProjectKey(),
        AppUserInterface::AskBeforeOverwrite, nullptr);
    if (path.isEmpty())
        return;
    std::unique_ptr<ArchiveProject> copy = createProject(false);
    InterfaceMessageHandler handler(*m_userInterface, text(ArchiveProjectText),
                                    text(SaveErrorText));
    ProgressHandler progress = createProgressHandler();
    try {
        progress.beginStageWithRecord({copyWeights, 2}, 1000);
        ProgressStage stage(&progress);
        aboutToArchive(progress);
        progress.advance(1);
        archived(writeProjectCopy(*copy, path, true, progress, handler));
    } catch (const Archive::archive_exception& error) {
        showArchiveError(text(ArchiveProjectText), text(SaveFailedText), error);
    }
}

bool ZelkorApp::writeProjectCopy(ArchiveProject& copy, const QString& path, bool asArchive,
                                 ProgressHandler& progress, MessageHandler& handler)
{
    progress.setText(text(SavingDataText));
    progress.beginStage(4);
    ProgressStage stage(&progress);
    const QUuid uuid = QUuid::createUuid();
    copy.setUuid(uuid);
    if (!copy.create(uuid, path, &progress)) {
        reportLastError(copy, handler);
        return false;
    }
    progress.advance(1);
    ArchiveDatabaseGuard archiveDatabase(copy, asArchive);
    if (asArchive) {
        const int dbId = createArchiveDatabase(copy.workingFolderPath(), uuid, handler);
        if (dbId == -1)
            return false;
        copy.setDatabaseId(dbId);
    } else {
        copy.setDatabaseId(m_project->databaseId());
        copyDatabaseTo(copy.workingFolderPath(), uuid, copy.databaseId());
    }
    // The copy took the open project's database into its own folder; until the copy's file is
    // written, a failure gives it back to the open project, whose Save would otherwise pack the
    // files of its last save and leave out every edit since.
    auto giveBack = qScopeGuard([this, asArchive] {
        if (asArchive || !m_project)
            return;
        const QString folder = m_project->workingFolderPath();
        try {
            copyDatabaseTo(folder, m_project->uuid(), m_project->databaseId());
        } catch (const Archive::archive_exception&) {
            // The open project's folder could not take the database back (its disk full, say).
            // The database names that folder all the same, so that the next save writes the
            // whole of it there; the edits stay in memory and the project stays modified.
            Archive::Database::moveFiles(databaseFileSpec(folder, true).path, m_project->uuid(),
                                         m_project->databaseId());
        }
    });
    copy.setModified(false);
    progress.advance(1);
    copy.setModified(true);
    const bool prepared = prepareAndSaveDatabase(asArchive ? SaveKindArchive : SaveKindSaveAsNew,
                                                 path, copy, handler);
    archiveDatabase.release();
    if (!prepared)
        return false;
    progress.advance(1);
    if (!copy.save(path, &progress)) {
        reportLastError(copy, handler);
        return false;
    }
    giveBack.dismiss();
    return true;
}

void ZelkorApp::pruneBackups(const QString& projectFile, int keep)
{
    const QFileInfo info(projectFile);
    const QString suffix = info.suffix();
    const QString baseName = info.completeBaseName();
    const QRegularExpression nameExpression(QStringLiteral("\\A(.*)_bak(.*)\\.") +
                                            QRegularExpression::escape(suffix) +
                                            QStringLiteral("\\z"));
    static const QRegularExpression stampExpression(
        QStringLiteral("_([0-9]{4})-([0-9]{2})-([0-9]{2})_([0-9]{2})-([0-9]{2})-([0-9]{2})"));
    std::multimap<QDateTime, QString> backups;
    const QFileInfoList files =
        QDir(info.path())
            .entryInfoList({QStringLiteral("*.") + suffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch name = nameExpression.match(file.fileName());
        if (!name.hasMatch() || name.captured(1) != baseName)
            continue;
        const QRegularExpressionMatch stamp = stampExpression.match(name.captured(2));
        if (!stamp.hasMatch())
            continue;
        auto number = [&stamp](int n) { return stamp.captured(n).toInt(); };
        const QDateTime time(QDate(number(1), number(2), number(3)),
                             QTime(number(4), number(5), number(6)), Qt::LocalTime);
        // A stamp that is no real date is not one of our backups; it is left alone.
        if (time.isValid())
            backups.emplace(time, file.filePath());
    }
    while (!backups.empty() && int(backups.size()) >= keep) {
        QFile::remove(backups.begin()->second);
        backups.erase(backups.begin());
    }
}

QString ZelkorApp::timestampedBackupPath(const QString& projectFile, const QDateTime& time)
{
    const QFileInfo info(projectFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_bak_") +
           time.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) + QLatin1Char('.') + info.suffix();
}

void ZelkorApp::makeBackup()
{
    const QString projectFile = m_project->projectFilePath();
    // A copy rather than a rename: the project file stays in place until the save replaces it,
    // so a failed save leaves it where the user expects it. A failed copy is ignored.
    QFile::copy(projectFile, timestampedBackupPath(projectFile, QDateTime::currentDateTime()));
}
