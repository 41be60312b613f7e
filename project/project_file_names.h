// Names of the files that make up a project's working folder, shared by the project kind record,
// the document and the working-folder code.
#pragma once

#include <QLatin1String>

// The lengths are given: the constructor from a bare string needs strlen, which clang does not
// evaluate in a constant expression.

// The object database's folder inside a working folder.
constexpr QLatin1String projectDatabaseFolderName("archive.quib", 12);
// The marker file that the object database keeps in its folder.
constexpr QLatin1String pendaxProjectMarkerName(".pendax_project", 15);
