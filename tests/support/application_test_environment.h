// The surroundings of a test program that runs the whole application in-process: the offscreen
// platform and loopback discovery unless the environment says otherwise, and temporary settings,
// data and cache folders for the whole run.
#pragma once

#include "support/settings_sandbox.h"

#include <QByteArray>
#include <QString>

inline void useApplicationTestEnvironment()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("TESSARO_NETWORK_SCOPE").isEmpty())
        qputenv("TESSARO_NETWORK_SCOPE", "loopback");
    const QString settings = useTemporarySettings();
    qputenv("XDG_DATA_HOME", (settings + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (settings + QStringLiteral("/cache")).toLocal8Bit());
}
