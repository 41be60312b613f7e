#include "archive/database_streams.h"

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/text_in_stream.h"
#include "archive/text_out_stream.h"

namespace Archive {

std::unique_ptr<InStream> DatabaseStreams::openReader(const QString& path, bool binary,
                                                      std::uint16_t newestVersion,
                                                      QByteArray* header)
{
    if (!binary) {
        auto reader = std::make_unique<TextInStream>();
        reader->open(path, newestVersion, header);
        return reader;
    }
    auto reader = std::make_unique<BinaryInStream>();
    reader->open(path, newestVersion, header);
    return reader;
}

std::unique_ptr<OutStream> DatabaseStreams::openWriter(const QString& path, bool binary,
                                                       std::uint16_t version,
                                                       const QByteArray* header)
{
    if (!binary) {
        auto writer = std::make_unique<TextOutStream>(version);
        writer->open(path, header);
        return writer;
    }
    auto writer = std::make_unique<BinaryOutStream>(version);
    writer->open(path, header);
    return writer;
}

void DatabaseStreams::closeWriter(OutStream& writer)
{
    if (auto* binaryWriter = dynamic_cast<BinaryOutStream*>(&writer))
        binaryWriter->close();
    else if (auto* textWriter = dynamic_cast<TextOutStream*>(&writer))
        textWriter->close();
}

} // namespace Archive
