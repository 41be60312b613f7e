// What the application base needs of the operating system (Linux): starting another instance of
// the running program and the folders in which its resource files are looked up.
#pragma once

#include <QString>
#include <QStringList>

namespace ApplicationPlatform {

// Starts the program detached with the argument list (never through a shell).
bool startProcess(const QString& program, const QStringList& arguments);
// The running program's own file.
QString applicationFile();
// Folders searched for resource files, in order: the program's folder, then the install share
// folder ("<prefix>/share/<application name in lower case>").
QStringList resourceFolders();

} // namespace ApplicationPlatform
