// A whole-program run (the screenshot program, benchmarks of the application) in a temporary
// home: HOME, the XDG folders and the settings store all point into the given folder, so that no
// settings, recent projects or working folders of the user are read or written.
#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>

inline void useTemporaryHome(const QString& home)
{
    qputenv("HOME", QFile::encodeName(home));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, home + QStringLiteral("/settings"));
}
