// The folders of the program's own sources under the source tree's root: every top folder but
// the tests, third-party code, benchmarks, fuzzers, documents, resources, scripts, CMake modules
// and build folders (which hold generated sources).
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QStringList>

inline QStringList programSourceFolders(const QDir& root)
{
    const QStringList skipped = {QStringLiteral("tests"),  QStringLiteral("third_party"),
                                 QStringLiteral("bench"),  QStringLiteral("fuzz"),
                                 QStringLiteral("docs"),   QStringLiteral("resources"),
                                 QStringLiteral("scripts"), QStringLiteral("cmake")};
    QStringList folders;
    for (const QFileInfo& folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!skipped.contains(folder.fileName()) &&
            !QFileInfo::exists(folder.absoluteFilePath() + QStringLiteral("/CMakeCache.txt")) &&
            !folder.fileName().startsWith(QStringLiteral("out")))
            folders << folder.absoluteFilePath();
    }
    return folders;
}
