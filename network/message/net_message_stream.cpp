#include "network/message/net_message_stream.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace NetMessage {

namespace {

constexpr char streamMagic[4] = {char(0x93), char(0x81), char(0x7F), char(0x5D)};

// Grows the buffer to at least the size; the capacity is reserved so that emptying the buffer
// for a new search keeps its allocation.
void growTo(QByteArray& buffer, int size)
{
    if (buffer.size() >= size)
        return;
    if (buffer.capacity() < size)
        buffer.reserve(size);
    buffer.resize(size);
}

// The header's big-endian `length`.
int lengthOf(const char* header)
{
    return (std::uint8_t(header[6]) << 8) | std::uint8_t(header[7]);
}

bool isStreamLength(int length)
{
    return length >= HEADER_SIZE && length <= MAX_STREAM_LENGTH;
}

// Bytes before a completed magic are no message's: the buffer holds none of them.
void restartSearch(int& receivedCount, QByteArray& buffer)
{
    receivedCount = 0;
    buffer.resize(0);
}

// The byte-wise way: the magic search, a header or a message that arrives in parts, a damaged
// length. Kept out of line so that the usual case stays short.
Q_NEVER_INLINE std::optional<Message> readInParts(QIODevice* device, int& receivedCount,
                                                  QByteArray& buffer)
{
    // The counter is kept in a local while the bytes go straight into the buffer: the header's
    // bytes may alias the caller's counter.
    int count = receivedCount;
    if (count < HEADER_SIZE) {
        growTo(buffer, HEADER_SIZE);
        char* const header = buffer.data();
        // Byte by byte as far as the matching goes, but read straight into the header's place up
        // to its end at a time: bytes behind a completed magic are header bytes and move down
        // behind it, and the counter cannot pass the header whether or not the match breaks.
        while (count < 4) {
            const qint64 read = device->read(header + count, HEADER_SIZE - count);
            if (read <= 0) {
                receivedCount = count;
                buffer.resize(0);
                return std::nullopt;
            }
            const int end = count + int(read);
            if (count == 0 && end >= 4 && std::memcmp(header, streamMagic, 4) == 0) {
                // A message starts right here: all of what was read is header bytes.
                count = end;
                break;
            }
            for (int i = count; i < end; ++i) {
                if (count >= 4) {
                    // The rest of what was read belongs to the header.
                    if (i != count)
                        std::memmove(header + count, header + i, std::size_t(end - i));
                    count += end - i;
                    break;
                }
                if (header[i] == streamMagic[count]) {
                    if (++count == 4)
                        std::memcpy(header, streamMagic, sizeof streamMagic);
                } else {
                    // The byte that broke the match is dropped, not tried as a first magic byte.
                    count = 0;
                }
            }
        }
        if (count < HEADER_SIZE) {
            const qint64 read = device->read(header + count, HEADER_SIZE - count);
            if (read > 0)
                count += int(read);
            if (count < HEADER_SIZE) {
                receivedCount = count;
                return std::nullopt;
            }
        }
    }
    const int length = lengthOf(buffer.constData());
    if (!isStreamLength(length)) {
        // A damaged length: hunting for the next magic keeps the stream moving.
        restartSearch(receivedCount, buffer);
        return std::nullopt;
    }
    if (count < length) {
        growTo(buffer, length);
        // Straight into the message's place: QIODevice::read answers at most the bytes
        // available, so the stream is never read past the message's end.
        const qint64 read = device->read(buffer.data() + count, length - count);
        if (read > 0)
            count += int(read);
        if (count < length) {
            receivedCount = count;
            return std::nullopt;
        }
    }
    receivedCount = 0;
    return Message(buffer.constData(), length);
}

} // namespace

std::optional<Message> readStreamMessage(QIODevice* device, int& receivedCount, QByteArray& buffer)
{
    if (device == nullptr || !device->isReadable())
        return std::nullopt;
    if (receivedCount < 0 ||
        (receivedCount >= 4 && buffer.size() < std::max(receivedCount, HEADER_SIZE)))
        restartSearch(receivedCount, buffer);
    if (receivedCount == 0) {
        // The usual case, a message starting right at the stream's position: a look at its
        // header gives the length, and one read takes the message and never more. Anything else
        // (a short or broken header, a damaged length) goes the byte-wise way.
        char header[HEADER_SIZE];
        if (device->peek(header, HEADER_SIZE) == HEADER_SIZE &&
            std::memcmp(header, streamMagic, sizeof streamMagic) == 0 &&
            isStreamLength(lengthOf(header))) {
            const int length = lengthOf(header);
            if (buffer.size() < length)
                growTo(buffer, length);
            const qint64 read = device->read(buffer.data(), length);
            if (read == length) {
                receivedCount = 0;
                return Message(buffer.constData(), length);
            }
            // Part of the message has arrived: the counter goes on from there.
            receivedCount = read > 0 ? int(read) : 0;
            return std::nullopt;
        }
    }
    return readInParts(device, receivedCount, buffer);
}

} // namespace NetMessage
