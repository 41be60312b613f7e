// Packs a test project's working folder the way the test projects store their contents: every
// entry of the folder but the ".lock" file, as tar with gzip.
#pragma once

#include "zelkor_core/io/file_archive.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QString>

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
