// The data files of a saved project file: the files below "archive.quib" of the archive behind
// its data file header, extracted by GNU tar, by their path below that folder. Empty when the
// file is no project file. Header only.
#pragma once

#include "project/data_file_header.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <map>

using ProjectDataFiles = std::map<QString, QByteArray>;

// The archive behind a saved project file's data file header; empty when the file is no project
// file.
inline QByteArray projectBody(const QString& projectPath)
{
    QFile file(projectPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    DataFileHeader header;
    QString error;
    const int offset = readDataFileHeader(header, file, error);
    if (offset <= 0 || !file.seek(offset))
        return {};
    return file.readAll();
}

inline ProjectDataFiles projectDataFiles(const QString& projectPath)
{
    const QByteArray body = projectBody(projectPath);
    if (body.isEmpty())
        return {};
    QTemporaryDir target;
    QProcess tar;
    tar.start(QStringLiteral("tar"),
              {QStringLiteral("-xzf"), QStringLiteral("-"), QStringLiteral("-C"), target.path()});
    tar.write(body);
    tar.closeWriteChannel();
    if (!tar.waitForFinished(60000) || tar.exitCode() != 0)
        return {};
    ProjectDataFiles files;
    const QString root = target.filePath(QStringLiteral("archive.quib"));
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile data(path);
        if (data.open(QIODevice::ReadOnly))
            files[QDir(root).relativeFilePath(path)] = data.readAll();
    }
    return files;
}
