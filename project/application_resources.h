// Where the application's own files lie on disk: in its data folder, "share/tessaro" beside the
// program's folder, the same in the build tree (out/app/ beside out/share/tessaro/) as in an
// installed prefix (bin/ beside share/tessaro/); ApplicationPlatform::dataFolder names it. Used
// by the help centre ("help/"), the About pages ("readme.html", "new_features/"), the system
// fixture library ("system_library"), the theme list ("themes") and the firmware search path
// ("firmware").
#pragma once

#include "zelkor_core/os/application_platform.h"

#include <QString>

// The folder the lookups start from (tests set a made-up layout).
using ApplicationPlatform::applicationFolder;
using ApplicationPlatform::setApplicationFolder;

// Makes "firmware:" name the data folder's "firmware".
void registerFirmwareSearchPath();
// The data folder's entry of that name when it exists, else empty.
QString applicationResourcePath(const QString& name);
// The data folder when it exists, else empty.
QString applicationResourcesFolder();
// The canonical path of the data folder's entry of that name; empty when it does not exist.
QString applicationDataFolder(const QString& name);
// The data folder's "themes", whether or not it exists.
QString applicationThemesFolder();
