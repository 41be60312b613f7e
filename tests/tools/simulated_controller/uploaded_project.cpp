#include "uploaded_project.h"

#include "project/data_file_header.h"

#include "zelkor_core/io/file_archive.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The database folder of an uploaded project and its index file.
const QLatin1String indexEntry("archive.quib/.pendax_project");
// The array file of typed array 0, whose object 0 is the project's properties record.
const QLatin1String propertiesEntry("archive.quib/misc.quib");

// The file name the properties record starts with, read from the binary array file: the
// stream's magic, version and header, the array record (tag 51, slot count) and its first
// slot (tag 52, id, sequence, time) holding the record (tag 101). Empty when any of it is not
// there.
QString projectName(const QByteArray& archiveBytes, const QString& folder)
{
    QBuffer device;
    device.setData(archiveBytes);
    FileArchive archive;
    if (!device.open(QIODevice::ReadOnly) || !archive.openReader(&device, FileArchive::GzipTar) ||
        !archive.extractFile(propertiesEntry, folder))
        return QString();
    QFile file(QDir(folder).filePath(propertiesEntry));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_5_4);
    quint64 magic = 0;
    quint16 version = 0, arrayTag = 0, slotTag = 0, objectTag = 0;
    quint32 count = 0, id = 0, sequence = 0, time = 0;
    QByteArray header;
    in >> magic >> version >> header >> arrayTag >> count;
    if (in.status() != QDataStream::Ok || magic != 0x5c5cff335c5c33ffULL || arrayTag != 51 ||
        count == 0)
        return QString();
    in >> slotTag >> id >> sequence >> time >> objectTag;
    if (in.status() != QDataStream::Ok || slotTag != 52 || id != 0 || objectTag != 101)
        return QString();
    QString fileName;
    in >> fileName;
    return in.status() == QDataStream::Ok ? QFileInfo(fileName).completeBaseName() : QString();
}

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
    project.name = projectName(archiveBytes, folder.path());
    return project;
}
