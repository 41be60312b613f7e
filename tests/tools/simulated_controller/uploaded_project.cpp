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
// A data file header of version 4 in front of the archive: "Quib", the version, the project's
// UUID, a flag byte, then the save revision (big-endian) and two further bytes.
constexpr int headerLength = 29;
constexpr int headerRevisionOffset = 23;

std::uint32_t headerRevision(const QByteArray& bytes)
{
    std::uint32_t revision = 0;
    for (int i = 0; i < 4; ++i)
        revision = (revision << 8) | std::uint8_t(bytes.at(headerRevisionOffset + i));
    return revision;
}

} // namespace

std::optional<UploadedProject> readUploadedProject(const QByteArray& bytes)
{
    QByteArray archiveBytes = bytes;
    std::uint32_t revision = 0;
    if (archiveBytes.startsWith("Quib")) {
        if (archiveBytes.size() < headerLength)
            return std::nullopt;
        revision = headerRevision(archiveBytes);
        archiveBytes.remove(0, headerLength);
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
    QByteArray header;
    UploadedProject project;
    in >> header >> project.uuid;
    if (in.status() != QDataStream::Ok || project.uuid.isNull())
        return std::nullopt;
    project.revision = revision;
    return project;
}
