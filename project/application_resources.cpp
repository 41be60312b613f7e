#include "project/application_resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString& applicationFolderOverride()
{
    static QString folder;
    return folder;
}

QString bundleResources()
{
    return applicationFolder() + QStringLiteral("/../Resources/");
}

QString developmentTree()
{
    return applicationFolder() + QStringLiteral("/../../../../");
}

} // namespace

void setApplicationFolder(const QString& folder)
{
    applicationFolderOverride() = folder;
}

QString applicationFolder()
{
    const QString& folder = applicationFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void registerFirmwareSearchPath()
{
    QDir::setSearchPaths(QStringLiteral("firmware"),
                         {bundleResources() + QStringLiteral("firmware")});
}

QString applicationResourcePath(const QString& name)
{
    const QString bundled = bundleResources() + name;
    if (QFileInfo::exists(bundled))
        return bundled;
    const QString developed = developmentTree() + name;
    if (QFileInfo::exists(developed))
        return developed;
    return QString();
}

QString applicationResourcesFolder()
{
    const QString bundled = applicationFolder() + QStringLiteral("/../Resources");
    if (QFileInfo::exists(bundled))
        return bundled;
    const QString developed = developmentTree() + QStringLiteral("resources");
    if (QFileInfo::exists(developed))
        return developed;
    return QString();
}

QString applicationDataFolder(const QString& name)
{
    const QString bundled = bundleResources() + name;
    if (QFileInfo::exists(bundled))
        return QDir(bundled).canonicalPath();
    const QString developed = developmentTree() + name + QStringLiteral("/tessaro");
    if (QFileInfo::exists(developed))
        return QDir(developed).canonicalPath();
    return QString();
}

QString applicationThemesFolder()
{
    return applicationFolder() + QStringLiteral("/../Resources/themes");
}
