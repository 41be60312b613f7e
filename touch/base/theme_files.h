// Where a touch theme's files lie: its folder, its preview picture and the preview of each skin
// (by skin id). The theme library fills one per theme from the theme's description.
#pragma once

#include <QString>

#include <cstdint>
#include <map>

namespace Touch {

struct ThemeFiles
{
    // In QDir::path() form; empty when the library holds no such theme.
    QString folderPath;
    // File names relative to the folder.
    QString preview;
    std::map<std::uint8_t, QString> skinPreviews;
};

} // namespace Touch
