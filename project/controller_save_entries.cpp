#include "project/controller_save_entries.h"

#include "project/project_kind_record.h"

#include "model/controller.h"
#include "model/programming/frame_array.h"

#include "archive/binary_out_stream.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/progress_handler.h"
#include "zelkor_core/progress_stage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>

namespace {

constexpr quint32 migrationMagic = 0x566F726Eu; // "Vorn"
const QString frameArrayFolder = QStringLiteral("framearrays");

// The controller models that play frame arrays.
bool playsFrameArrays(HardwareType kind)
{
    return kind == 1 || kind == 2 || kind == 3 || kind == 7 || kind == 10;
}

// The filtered build of the frame array for the controller, when it is a plain file of the
// working folder (a link could lead out of it).
bool addControllerBuild(FileArchive& archive, const QString& workingFolder, const QUuid& build,
                        const QString& entryName)
{
    const QFileInfo file(workingFolder + QLatin1Char('/') + frameArrayFolder + QLatin1Char('/') +
                         build.toString() + QStringLiteral(".ffa"));
    if (file.isSymLink() || !file.isFile())
        return false;
    return archive.addPath(file.filePath(), entryName);
}

QByteArray migrationRecordBytes(const ProjectSaveOptions& options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        BinaryOutStream out(projectArchiveVersion, &buffer);
        out << quint32(migrationMagic) << quint16(MigrationRecord::currentVersion)
            << qint32(options.controllerId) << qint32(options.resourceMask);
    }
    buffer.close();
    return bytes;
}

} // namespace

bool writeControllerFrameArrays(const ArchiveProject& project, FileArchive& archive,
                                std::int32_t controllerId, const std::set<QUuid>& unchanged,
                                ProgressHandler* progress)
{
    const int dbId = project.databaseId();
    const std::uint32_t count = Archive::objectCount(getArrayIdForType<FrameArray>(), dbId);
    if (count == 0)
        return true;
    const auto controller =
        Archive::ConstObjectPtr<Controller>::find(std::uint32_t(controllerId), dbId);
    if (!controller || !playsFrameArrays(controller->kind()))
        return true;

    ProgressStage stage(progress);
    if (progress) {
        progress->beginStage(count);
        progress->setDetail(QCoreApplication::translate("QObject", "Saving matrix effects..."));
    }
    Archive::ObjectIterator<FrameArray> frameArrays(dbId);
    while (frameArrays.next()) {
        const QUuid build = frameArrays.get()->slotUuid(controllerId);
        const QString entryName = frameArrayFolder + QStringLiteral("/%1.fa").arg(build.toString());
        // A failed entry does not fail the save: the controller rebuilds what it lacks.
        if (unchanged.count(build) != 0)
            archive.addEmptyEntry(entryName);
        else
            addControllerBuild(archive, project.workingFolderPath(), build, entryName);
        if (progress && progress->isCancelled())
            return false;
        if (progress)
            progress->advance(1);
    }
    return true;
}

bool writeMigrationEntry(FileArchive& archive, const ProjectSaveOptions& options)
{
    return archive.addData(migrationRecordBytes(options), QStringLiteral(".migration"));
}

std::optional<MigrationRecord> readMigrationRecord(const QByteArray& bytes)
{
    QDataStream in(bytes);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != migrationMagic ||
        version > MigrationRecord::currentVersion)
        return std::nullopt;
    MigrationRecord record;
    record.version = version;
    qint32 controllerId = 0;
    in >> controllerId;
    record.controllerId = controllerId;
    if (version >= 1) {
        qint32 resourceMask = 0;
        in >> resourceMask;
        record.resourceMask = resourceMask;
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return record;
}
