#include "project/controller_project_writer.h"

#include "project/data_file_header.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_save_options.h"

#include "model/project_provenance.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/database.h"

#include "zelkor_core/progress_handler.h"
#include "zelkor_core/working_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The header field that marks a copy made for a controller, and the product kind written.
constexpr std::uint8_t controllerCopyFlag = 4;
constexpr std::uint8_t controllerCopyProductKind = 2;

// The save revision of a copy: the newest provenance entry, 0 without one.
std::int32_t copyRevision(int dbId)
{
    const auto provenance =
        Archive::ConstObjectPtr<ProjectProvenance>::find(ProjectProvenance::singletonId, dbId);
    return provenance ? std::int32_t(provenance->lastKey()) : 0;
}

} // namespace

QString projectBaseName(const WorkingFolder* document)
{
    if (!document)
        return QString();
    const QString path = document->projectFilePath();
    if (path.isEmpty())
        return QCoreApplication::translate("QObject", "unnamed");
    return QFileInfo(path).completeBaseName();
}

DataFileHeader controllerCopyHeader(int dbId, int flavourCode)
{
    DataFileHeader header;
    header.version = DataFileHeader::currentVersion;
    header.uuid = Archive::Database::uuid(dbId);
    header.fileFlag = controllerCopyFlag;
    header.saveRevision = copyRevision(dbId);
    header.productKind = controllerCopyProductKind;
    header.editionCode = std::uint8_t(flavourCode);
    return header;
}

bool projectWriteForUpload(PendaxTessaroProject& document, const ProjectSaveOptions& options,
                           QIODevice& device, DataFileHeader* header, ProgressHandler* progress,
                           QString* errorText)
{
    QString lastError;
    const auto report = [&lastError](const QString& text) { lastError = text; };
    bool written = false;
    try {
        const bool checked =
            document.prepareSave(document.projectFilePath(), nullptr,
                                 [&report](const Archive::archive_exception& error) {
                                     report(QString::fromLatin1(error.what()));
                                     return false;
                                 });
        if (checked) {
            // The stamp gives a modified project a new revision: the header names the one the
            // copy holds.
            if (header)
                header->saveRevision = copyRevision(document.databaseId());
            qint64 bytes = 0;
            written = document.exportProject(options, device, header, bytes, progress);
        }
    } catch (const Archive::archive_exception& error) {
        report(QString::fromLatin1(error.what()));
        written = false;
    }
    if (written && progress && progress->isCancelled())
        written = false;
    if (!written && errorText)
        *errorText = lastError;
    return written;
}
