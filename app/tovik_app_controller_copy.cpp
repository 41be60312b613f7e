// Saving a copy of the open project for a controller: the file the user chooses receives the
// project header marked as a controller copy and the whole project with its resources, written
// atomically.
#include "app/tovik_app.h"

#include "build/build_task.h"

#include "project/controller_project_writer.h"
#include "project/data_file_header.h"
#include "project/flavour_definition.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_save_options.h"

#include "zelkor_core/io/file_utils.h"
#include "zelkor_core/progress_handler.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

namespace {

// Shows the wait cursor while it lives.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

bool TovikApp::saveProjectForController()
{
    auto* document = dynamic_cast<PendaxTessaroProject*>(project());
    if (!isProjectOpen() || !document)
        return false;

    const QString projectFile = currentProjectFilePath();
    const QString proposed = projectFile.isEmpty()
                                 ? QString()
                                 : QFileInfo(projectFile).completeBaseName() +
                                       QStringLiteral(".upload.") + projectFileSuffix();
    // The dialog asks before an existing file is replaced but leaves it in place: the save file
    // replaces it only once the whole copy is written, so a failure keeps the old file.
    int outcome = AppUserInterface::Cancelled;
    const QString target = userInterface().getSaveFilePath(
        tr("Choose a file to save the project to"), tr("Project files"), projectFileSuffix(),
        proposed, QStringLiteral("File/LastControllerProject"),
        AppUserInterface::AskBeforeOverwrite, &outcome);
    if (target.isEmpty())
        return false;

    const auto fail = [this](const QString& reason) {
        userInterface().showMessage(AppUserInterface::Critical, text(SaveFailedText), reason,
                                    QString());
        return false;
    };
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        WaitCursor cursor;
        BuildTask::waitForBuilds();
    }

    DataFileHeader header = controllerCopyHeader(document->databaseId(), m_flavour->flavourCode());
    // The whole project with the resources an ordinary save carries (its media, pictures and
    // recordings): the copy must play wherever it is opened, not only beside this working folder.
    const ProjectSaveOptions options = document->wholeProjectOptions();
    ProgressHandler progress;
    QString reason;
    const bool written =
        projectWriteForUpload(*document, options, file, &header, &progress, &reason);
    if (!written) {
        // The check's own message, else the file's error, else the general save failure.
        if (reason.isEmpty() && file.error() != QFileDevice::NoError)
            reason = file.errorString();
        if (reason.isEmpty())
            reason = text(SaveErrorText);
        file.cancelWriting();
        return fail(reason);
    }
    QString commitError;
    if (!FileUtils::commitSaveFile(file, &commitError))
        return fail(commitError);
    return true;
}
