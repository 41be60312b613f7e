#include "archive/in_stream.h"

#include "archive/registry.h"
#include "archive/version_exception.h"
#include "zelkor_core/date_time.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Bit-vector bytes are read in chunks of this size, so that a hostile bit count in a short
// stream fails at the end of the data instead of allocating what the count claims.
constexpr std::size_t bitChunkBytes = 64 * 1024;

bool inRangeOrUnset(std::uint8_t value, std::uint8_t last, std::uint8_t unset)
{
    return value <= last || value == unset;
}

bool plausible(const DateTime& value)
{
    return inRangeOrUnset(value.second, 59, DateTime::Unset) &&
           inRangeOrUnset(value.minute, 59, DateTime::Unset) &&
           inRangeOrUnset(value.hour, 23, DateTime::Unset) &&
           inRangeOrUnset(value.weekday, 6, DateTime::NoWeekday) &&
           inRangeOrUnset(value.day, 30, DateTime::Unset) &&
           inRangeOrUnset(value.month, 11, DateTime::Unset) &&
           inRangeOrUnset(value.year, 253, DateTime::Unset);
}

} // namespace

InStream::~InStream() = default;

InStream& InStream::operator>>(boost::dynamic_bitset<std::uint64_t>& value)
{
    readOpeningTag(Archive::Codes::BitVector);
    quint32 count = 0;
    *this >> count;
    throwIfFailed();
    const std::size_t byteCount = (static_cast<std::size_t>(count) + 7) / 8;
    std::vector<unsigned char> bytes;
    std::vector<char> chunk;
    while (bytes.size() < byteCount) {
        chunk.resize(std::min(bitChunkBytes, byteCount - bytes.size()));
        readRawData(chunk.data(), chunk.size());
        throwIfFailed();
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    // Blocks are little-endian images of the bytes; bits beyond the count stay clear.
    std::vector<std::uint64_t> blocks((byteCount + 7) / 8, 0);
    for (std::size_t i = 0; i < byteCount; ++i)
        blocks[i / 8] |= static_cast<std::uint64_t>(bytes[i]) << (8 * (i % 8));
    value.clear();
    value.append(blocks.begin(), blocks.end());
    value.resize(count);
    readClosingTag(Archive::Codes::BitVector);
    return *this;
}

InStream& InStream::operator>>(DateTime& value)
{
    readOpeningTag(Archive::Codes::DateTime);
    *this >> value.second >> value.minute >> value.hour >> value.weekday >> value.day >>
        value.month >> value.year;
    if (!plausible(value))
        value.clear();
    readClosingTag(Archive::Codes::DateTime);
    return *this;
}

InStream& InStream::operator>>(std::chrono::seconds& value)
{
    qint64 count = 0;
    *this >> count;
    value = std::chrono::seconds(count);
    return *this;
}

InStream& InStream::operator>>(std::chrono::milliseconds& value)
{
    qint64 count = 0;
    *this >> count;
    value = std::chrono::milliseconds(count);
    return *this;
}

InStream& InStream::operator>>(long& value)
{
    qint64 wide = 0;
    *this >> wide;
    value = static_cast<long>(wide);
    return *this;
}

InStream& InStream::operator>>(unsigned long& value)
{
    quint64 wide = 0;
    *this >> wide;
    value = static_cast<unsigned long>(wide);
    return *this;
}

void InStream::storeValue(int key, const QVariant& value)
{
    if (key < 0)
        throw std::invalid_argument("Stream context keys are not negative");
    if (key == ObjectIdKey)
        holdsObjectId = false;
    if (key >= values.size())
        values.resize(key + 1);
    values[key] = value;
}

QVariant InStream::storedValue(int key) const
{
    if (key == ObjectIdKey && holdsObjectId)
        return QVariant(objectId);
    return key >= 0 && key < values.size() ? values.at(key) : QVariant();
}

void InStream::storeObjectId(quint32 id)
{
    objectId = id;
    holdsObjectId = true;
}

void InStream::clearObjectId()
{
    holdsObjectId = false;
    if (ObjectIdKey < values.size() && values.at(ObjectIdKey).isValid())
        values[ObjectIdKey] = QVariant();
}

void InStream::throwIfFailed() const
{
    if (failed())
        throwReadError();
}

void InStream::openForReading(QFile& file, const QString& fileName)
{
    if (file.isOpen())
        file.close();
    if (!QFile::exists(fileName))
        throw std::runtime_error("Unable to open file, file doesn't exist");
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to open file");
}

void InStream::checkVersion(quint16 newestVersion) const
{
    if (version > newestVersion)
        throw version_exception(newestVersion, version);
}

void InStream::throwReadError()
{
    throw std::runtime_error("Error reading from file");
}

void InStream::throwTagMismatch(int code)
{
    throw std::runtime_error(QStringLiteral("Tag mismatch when trying to read opening tag %1")
                                 .arg(Archive::Registry::nameOf(code))
                                 .toLatin1()
                                 .toStdString());
}
