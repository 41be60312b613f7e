#include "zelkor_core/os/application_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace ApplicationPlatform {

bool startProcess(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString applicationFile()
{
    return QCoreApplication::applicationFilePath();
}

QStringList resourceFolders()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir, QDir::cleanPath(dir + QStringLiteral("/../share/") +
                                 QCoreApplication::applicationName().toLower())};
}

} // namespace ApplicationPlatform
