#include "zelkor_core/os/application_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace ApplicationPlatform {

namespace {

QString& applicationFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

bool startProcess(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString applicationFile()
{
    return QCoreApplication::applicationFilePath();
}

void setApplicationFolder(const QString& folder)
{
    applicationFolderOverride() = folder;
}

QString applicationFolder()
{
    const QString& folder = applicationFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString dataFolder()
{
    // ZELKOR_DATA_FOLDER is the build's one spelling of the layout ("../share/tessaro").
    return QDir::cleanPath(applicationFolder() + QLatin1Char('/') +
                           QStringLiteral(ZELKOR_DATA_FOLDER));
}

QString dataFolderEntry(const QString& name)
{
    const QString path = dataFolder() + QLatin1Char('/') + name;
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace ApplicationPlatform
