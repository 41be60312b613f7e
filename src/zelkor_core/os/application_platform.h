// What the application base needs of the operating system (Linux): starting another instance of
// the running program, and where the program's own files lie.
//
// The layout is the same in the build tree and in an installed prefix: the program in one folder
// (out/app/ or <prefix>/bin/) and the application's own files (system fixture library, help
// pages, themes, firmware, the About documents) in "share/tessaro" beside that folder
// (out/share/tessaro/ or <prefix>/share/tessaro/). dataFolder() is the one place that names it;
// the build (CMake) writes and installs the files there.
#pragma once

#include <QString>
#include <QStringList>

namespace ApplicationPlatform {

// Starts the program detached with the argument list (never through a shell).
bool startProcess(const QString& program, const QStringList& arguments);
// The running program's own file.
QString applicationFile();

// The folder the application's files are found from: the running program's folder unless one
// was set (tests set a made-up or an installed layout); an empty folder restores the program's.
void setApplicationFolder(const QString& folder);
QString applicationFolder();
// The application's own files: the application folder followed by "/../share/tessaro", cleaned;
// whether or not it exists.
QString dataFolder();
// The path of the data folder's entry of that name when it exists, else empty.
QString dataFolderEntry(const QString& name);

} // namespace ApplicationPlatform
