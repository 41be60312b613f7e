// Recursive delete and copy of files and folders, a unique new folder, the file-name check and
// cleaner for names the user types, and revealing a file in the desktop's file manager. The
// working folder, the resource manager and the database exports stand on these. None throws:
// failure shows only in the result, and what was done before a failure stays in place.
#pragma once

#include <QChar>
#include <QString>

// Deletes a file, or a folder with everything in it; with keepFolder the folder is emptied but
// kept. A symbolic link is removed itself, never followed. A relative path is reported and
// refused. False when nothing exists at the path or something could not be removed.
bool deletePath(const QString& path, bool keepFolder = false);

// Copies a file, or a folder tree, to the destination; a symbolic link is copied as a link. An
// existing destination file is not replaced (false). Without stopOnError every entry of the top
// folder is tried and the result is true whatever failed. Relative paths are reported and
// refused, and so is a destination inside the source folder.
bool copyPath(const QString& source, const QString& destination, bool stopOnError = true);

// Creates a new, empty folder named baseName, or baseName followed by 0, 1, 2, ... when taken,
// in parentFolder (the system's temporary folder when null). Returns its absolute path, or a
// null string on failure.
QString makeUniqueFolder(const QString& baseName, const QString& parentFolder = QString());

// True when the name holds none of \ / ? | * ^ < > : and ".
bool isValidFileName(const QString& name);

// Replaces, in place, every character that isValidFileName refuses with the replacement, then
// drops one leading "." if there is one. Returns the same string.
QString& sanitiseFileName(QString& name, QChar replacement);

// Shows the file selected in the desktop's file manager (or its folder where the file manager
// cannot select) and returns at once.
void revealInFinder(const QString& path);
