#include "project/cached_data_removal.h"

#include "zelkor_core/io/file_system.h"

#include <QCoreApplication>
#include <QFileInfo>

bool removeCachedData(const QString& folderPath, const QStringList& entryNames, QString& errorText)
{
    for (const QString& name : entryNames) {
        const QString path = folderPath + QLatin1Char('/') + name;
        const QFileInfo entry(path);
        if (!entry.exists() && !entry.isSymLink())
            continue;
        // A link is removed itself, never followed out of the folder.
        if (!deletePath(path)) {
            errorText = QCoreApplication::translate("QObject", "Failed to remove old cached data");
            return true;
        }
    }
    return false;
}
