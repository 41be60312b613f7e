// Opens the stream files of a database in either format: the binary stream or the text stream.
// The database file layer uses it for array files, segment files and single-file databases.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class InStream;
class OutStream;

namespace Archive {

class DatabaseStreams
{
public:
    // Opens a file for reading; the stream errors and version_exception pass to the caller.
    static std::unique_ptr<InStream> openReader(const QString& path, bool binary,
                                                std::uint16_t newestVersion,
                                                QByteArray* header = nullptr);
    // Creates or truncates a file for writing with the given version and header.
    static std::unique_ptr<OutStream> openWriter(const QString& path, bool binary,
                                                 std::uint16_t version,
                                                 const QByteArray* header = nullptr);
    // Flushes and closes a writer made by `openWriter`; throws "Error writing to file" when any
    // write, the flush or the close failed.
    static void closeWriter(OutStream& writer);
};

} // namespace Archive
