#include "project/application_resources.h"

#include <QDir>

void registerFirmwareSearchPath()
{
    QDir::setSearchPaths(QStringLiteral("firmware"),
                         {ApplicationPlatform::dataFolder() + QStringLiteral("/firmware")});
}

QString applicationResourcePath(const QString& name)
{
    return ApplicationPlatform::dataFolderEntry(name);
}

QString applicationResourcesFolder()
{
    const QString folder = ApplicationPlatform::dataFolder();
    return QDir(folder).exists() ? folder : QString();
}

QString applicationDataFolder(const QString& name)
{
    const QString path = ApplicationPlatform::dataFolderEntry(name);
    return path.isEmpty() ? QString() : QDir(path).canonicalPath();
}

QString applicationThemesFolder()
{
    return ApplicationPlatform::dataFolder() + QStringLiteral("/themes");
}
