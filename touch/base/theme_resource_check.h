// Checks a theme's compiled resource file ("theme.rcc") before Qt registers it: Qt trusts the
// offsets inside the file, so a damaged or hostile one makes it read outside the file. The
// check walks the header, every node of the tree reachable from the root, each name and each
// data block (with the frames of zstd-compressed data), and answers what is wrong (a user text), or
// an empty text for a sound file. Used by the theme library when it loads a theme and by the theme
// manager before registering.
#pragma once

#include <QByteArray>
#include <QString>

namespace Touch {

class ThemeResourceCheck
{
public:
    // A compressed file that claims to unpack to more than this is refused: zlib data by the size
    // it starts with, zstd data by the sizes its frames state together (a zstd frame that states
    // no size is refused).
    static constexpr quint32 maxUnpackedBytes = 256u * 1024 * 1024;
    // A larger resource file is not opened.
    static constexpr qint64 maxFileBytes = qint64(512) * 1024 * 1024;

    // What is wrong with the resource file's bytes; empty when Qt may register them.
    static QString problem(const QByteArray& bytes);
    // The same for a file, which is mapped, not read; a file that cannot be opened is a problem.
    static QString problemOfFile(const QString& path);
};

} // namespace Touch
