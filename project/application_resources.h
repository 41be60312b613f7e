// Where the application's own resource files lie on disk: inside the application bundle (the
// executable's folder followed by "/../Resources/") or, in a development build, in the tree
// that holds the bundle (the executable's folder followed by "/../../../../"). Used by the help
// centre, the About pages, the built-in fixture library, the theme list and the firmware search
// path. ZelkorApp::resourcePath answers the core library's own, differently ordered lookup.
#pragma once

#include <QString>

// The folder the lookups start from: the executable's folder unless one was set (tests set a
// made-up bundle); an empty folder restores the executable's.
void setApplicationFolder(const QString& folder);
QString applicationFolder();

// Makes "firmware:" name the bundle's "Resources/firmware" folder.
void registerFirmwareSearchPath();
// The bundle's entry of that name when it exists, else the development tree's, else empty.
QString applicationResourcePath(const QString& name);
// The bundle's "Resources" folder, else the development tree's "resources" folder, else empty.
QString applicationResourcesFolder();
// The canonical path of the bundle's entry of that name, else of the development tree's entry
// with the product's subfolder "tessaro"; empty when neither exists.
QString applicationDataFolder(const QString& name);
// The bundle's themes folder, whether or not it exists.
QString applicationThemesFolder();
