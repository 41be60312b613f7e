// Clearing the cached copy of a project in a working folder that is about to be expanded into
// again, so that the expansion brings back exactly what the project file holds.
#pragma once

#include <QString>
#include <QStringList>

// Removes each named entry of the folder recursively, in order, when it exists. True on failure
// (with "Failed to remove old cached data"); later names are then not tried.
bool removeCachedData(const QString& folderPath, const QStringList& entryNames, QString& errorText);
