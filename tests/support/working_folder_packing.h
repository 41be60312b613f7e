// Packs a test project's working folder the way the test projects store their contents: every
// entry of the folder but the ".lock" file, as tar with gzip. Also changes the contents of a
// project file that the program saved, for the variants a user can meet (damaged, written by a
// newer version).
#pragma once

#include "zelkor_core/io/file_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>

inline bool packWorkingFolder(const QString& folder, QIODevice& device)
{
    FileArchive archive;
    if (!archive.openWriter(&device, FileArchive::GzipTar))
        return false;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() != QLatin1String(".lock") && !archive.addPath(entry.filePath()))
            return false;
    }
    return archive.close();
}

// The project file with its contents changed: its first `headerLength` bytes as they were, the
// rest expanded into a scratch folder, changed there and packed again. Whether all that worked.
inline bool changeProjectContents(const QString& path, qint64 headerLength,
                                  const std::function<bool(const QString& folder)>& change)
{
    QTemporaryDir scratch;
    QFile file(path);
    if (!scratch.isValid() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(headerLength);
    FileArchive reader;
    const bool read = header.size() == headerLength &&
                      reader.openReader(&file, FileArchive::GzipTar) &&
                      reader.extractTo(scratch.path());
    reader.close();
    file.close();
    if (!read || !change(scratch.path()))
        return false;
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(header) == header.size() &&
           packWorkingFolder(scratch.path(), out) && out.commit();
}

// The stream version of a binary database stream file (after its eight-byte magic, big-endian)
// set to `version`; false when the file is too short to hold one.
inline bool setStreamVersion(const QString& streamFile, quint16 version)
{
    QFile file(streamFile);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 10 || !file.seek(8))
        return false;
    const char bytes[] = {char(version >> 8), char(version & 0xFF)};
    return file.write(bytes, 2) == 2;
}
