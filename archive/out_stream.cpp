#include "archive/out_stream.h"

#include "archive/registry.h"
#include "archive/write_error.h"
#include "zelkor_core/date_time.h"
#include "zelkor_core/debug_print.h"

#include <QFile>

#include <cstdio>
#include <stdexcept>
#include <vector>

OutStream::~OutStream() = default;

OutStream& OutStream::operator<<(const boost::dynamic_bitset<std::uint64_t>& value)
{
    writeOpeningTag(Archive::Codes::BitVector, true);
    *this << static_cast<quint32>(value.size());
    const std::size_t byteCount = (value.size() + 7) / 8;
    std::vector<std::uint64_t> blocks;
    blocks.reserve(value.num_blocks());
    boost::to_block_range(value, std::back_inserter(blocks));
    // The little-endian memory image of the blocks, whatever the host's byte order.
    std::vector<char> bytes(byteCount);
    for (std::size_t i = 0; i < byteCount; ++i)
        bytes[i] = static_cast<char>((blocks[i / 8] >> (8 * (i % 8))) & 0xFF);
    writeRawData(bytes.data(), bytes.size());
    writeClosingTag(Archive::Codes::BitVector);
    return *this;
}

OutStream& OutStream::operator<<(const DateTime& value)
{
    writeOpeningTag(Archive::Codes::DateTime, true);
    *this << value.second << value.minute << value.hour << value.weekday << value.day << value.month
          << value.year;
    writeClosingTag(Archive::Codes::DateTime);
    return *this;
}

OutStream& OutStream::operator<<(std::chrono::seconds value)
{
    return *this << static_cast<qint64>(value.count());
}

OutStream& OutStream::operator<<(std::chrono::milliseconds value)
{
    return *this << static_cast<qint64>(value.count());
}

void OutStream::openForWriting(QFile& file, const QString& fileName)
{
    if (file.isOpen())
        file.close();
    file.setFileName(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw write_error("Unable to open file", write_error::foundNoRoom(file));
}

void OutStream::finishFile(QFile& file, bool written, const char* flushFailureText)
{
    const bool flushed = file.flush();
    // Judged before the close, which may clear the file's error.
    const bool noRoom = write_error::foundNoRoom(file);
    if (!flushed)
        _gDebugPrint("%s", flushFailureText);
    std::fflush(nullptr);
    file.close();
    const bool closed = file.error() == QFileDevice::NoError;
    if (!written || !flushed || !closed)
        throw write_error("Error writing to file", noRoom || write_error::foundNoRoom(file));
}

void OutStream::throwWriteError(const QFileDevice& file)
{
    throw write_error("Error writing to file", write_error::foundNoRoom(file));
}
