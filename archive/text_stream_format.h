// Texts shared by the text stream's reader and writer.
#pragma once

#include <QString>

namespace TextStreamFormat {

inline QString declaration()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>");
}

inline QString streamDataPrefix()
{
    return QStringLiteral("<StreamData version=\"");
}

inline QString archiveStreamPrefix()
{
    return QStringLiteral("<ArchiveStream version=\"");
}

// The encoding of the files (the target platform's default 8-bit encoding).
constexpr const char* codec = "UTF-8";

} // namespace TextStreamFormat
