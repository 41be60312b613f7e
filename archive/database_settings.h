// The settings a database is created with.
#pragma once

#include <QString>

#include <climits>
#include <cstdint>

namespace Archive {

struct DatabaseSettings
{
    QString name;
    // One stream file; otherwise a folder with an index file and one file or folder per array.
    bool singleFile = false;
    // Binary stream format; otherwise the text format.
    bool binary = true;
    QString binarySuffix;
    QString textSuffix;
    QString indexFileName;
    // Written into every stream, and the newest accepted when reading.
    std::uint16_t streamVersion = 0;
    // Milliseconds; INT_MAX means no autosave.
    int autoSaveDelay = INT_MAX;
    int autoSaveMaxDelay = INT_MAX;
};

} // namespace Archive
