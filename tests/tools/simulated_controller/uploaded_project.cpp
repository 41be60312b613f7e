#include "uploaded_project.h"

#include "project/data_file_header.h"

#include "zelkor_core/io/file_archive.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The database folder of an uploaded project and its index file.
const QLatin1String indexEntry("archive.quib/.pendax_project");

} // namespace

std::optional<UploadedProject> readUploadedProject(const QByteArray& bytes)
{
    // The program's own header reader: what leads the archive, and the revision it carries.
    QByteArray archiveBytes = bytes;
    std::optional<DataFileHeader> header;
    if (archiveBytes.startsWith("Quib")) {
        QBuffer headerDevice(&archiveBytes);
        if (!headerDevice.open(QIODevice::ReadOnly))
            return std::nullopt;
        header.emplace();
        QString error;
        const int length = readDataFileHeader(*header, headerDevice, error);
        if (length <= 0)
            return std::nullopt;
        archiveBytes.remove(0, length);
    }
    QBuffer device(&archiveBytes);
    if (!device.open(QIODevice::ReadOnly))
        return std::nullopt;
    QTemporaryDir folder;
    FileArchive archive;
    if (!folder.isValid() || !QDir(folder.path()).mkpath(QStringLiteral("archive.quib")) ||
        !archive.openReader(&device, FileArchive::GzipTar) ||
        !archive.extractFile(indexEntry, folder.path()))
        return std::nullopt;
    QFile index(folder.filePath(indexEntry));
    if (!index.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&index);
    QByteArray indexHeader;
    UploadedProject project;
    in >> indexHeader >> project.uuid;
    if (in.status() != QDataStream::Ok || project.uuid.isNull())
        return std::nullopt;
    project.revision = runningProjectRevision(header ? &*header : nullptr);
    return project;
}
