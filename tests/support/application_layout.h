// The application's layout for tests: a made-up one in a temporary folder (<root>/bin as the
// application folder beside its data folder <root>/share/tessaro), set as the application
// folder while it lives; and the build tree's own program folder (out/app), seen from a test
// program in out/tests/<folder>/.
#pragma once

#include "zelkor_core/os/application_platform.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

class MadeUpApplicationLayout
{
public:
    MadeUpApplicationLayout()
    {
        QDir().mkpath(programFolder());
        ApplicationPlatform::setApplicationFolder(programFolder());
    }
    ~MadeUpApplicationLayout() { ApplicationPlatform::setApplicationFolder(QString()); }
    MadeUpApplicationLayout(const MadeUpApplicationLayout&) = delete;
    MadeUpApplicationLayout& operator=(const MadeUpApplicationLayout&) = delete;

    QString root() const { return m_root.path(); }
    QString programFolder() const { return m_root.filePath(QStringLiteral("bin")); }
    QString dataFolder() const { return m_root.filePath(QStringLiteral("share/tessaro")); }
    // The path of an entry of the data folder (not made).
    QString dataPath(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_root;
};

// The folder of the program the build made (out/app), beside which the build wrote its data
// folder (out/share/tessaro).
// Read from the test program's own file, so that it answers before any application object exists.
inline QString builtProgramFolder()
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QDir::cleanPath(QFileInfo(self).path() + QStringLiteral("/../../app"));
}
