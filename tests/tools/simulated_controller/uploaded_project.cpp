#include "uploaded_project.h"

#include "zelkor_core/io/file_archive.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The database folder of an uploaded project and its index file.
const QLatin1String indexEntry("archive.quib/.pendax_project");
// A data file header of version 4 in front of the archive (remote-site uploads).
constexpr int headerLength = 29;

} // namespace

std::optional<UploadedProject> readUploadedProject(const QByteArray& bytes)
{
    QByteArray archiveBytes = bytes;
    if (archiveBytes.startsWith("Quib"))
        archiveBytes.remove(0, headerLength);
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
    QByteArray header;
    UploadedProject project;
    in >> header >> project.uuid;
    if (in.status() != QDataStream::Ok || project.uuid.isNull())
        return std::nullopt;
    QUuid revision;
    if (index.bytesAvailable() >= 16)
        in >> revision;
    project.revision = revision.data1;
    return project;
}
