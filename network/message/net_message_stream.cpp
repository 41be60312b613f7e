#include "network/message/net_message_stream.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace NetMessage {

namespace {

constexpr char streamMagic[4] = {char(0x93), char(0x81), char(0x7F), char(0x5D)};

// Reads up to the given end of the buffer; QIODevice::read answers at most the bytes available,
// so the stream is never read past that end.
void readUpTo(QIODevice* device, QByteArray& buffer, int& receivedCount, int end)
{
    const qint64 read = device->read(buffer.data() + receivedCount, end - receivedCount);
    if (read > 0)
        receivedCount += int(read);
}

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

// Bytes before a completed magic are no message's: the buffer holds none of them.
void restartSearch(int& receivedCount, QByteArray& buffer)
{
    receivedCount = 0;
    buffer.resize(0);
}

} // namespace

std::optional<Message> readStreamMessage(QIODevice* device, int& receivedCount, QByteArray& buffer)
{
    if (device == nullptr || !device->isReadable())
        return std::nullopt;
    if (receivedCount < 0 ||
        (receivedCount >= 4 && buffer.size() < std::max(receivedCount, HEADER_SIZE)))
        restartSearch(receivedCount, buffer);
    if (receivedCount < 4) {
        growTo(buffer, HEADER_SIZE);
        // Byte by byte as far as the matching goes, but read straight into the header's place up
        // to its end at a time: bytes behind a completed magic are header bytes and move down
        // behind it, and the counter cannot pass the header whether or not the match breaks.
        char* const header = buffer.data();
        int matched = receivedCount; // kept local: the header's bytes may alias the counter
        while (matched < 4) {
            const qint64 read = device->read(header + matched, HEADER_SIZE - matched);
            if (read <= 0) {
                receivedCount = matched;
                buffer.resize(0);
                return std::nullopt;
            }
            const int end = matched + int(read);
            for (int i = matched; i < end; ++i) {
                if (matched >= 4) {
                    // The rest of what was read belongs to the header.
                    if (i != matched)
                        std::memmove(header + matched, header + i, std::size_t(end - i));
                    matched += end - i;
                    break;
                }
                if (header[i] == streamMagic[matched]) {
                    if (++matched == 4)
                        std::memcpy(header, streamMagic, sizeof streamMagic);
                } else {
                    // The byte that broke the match is dropped, not tried as a first magic byte.
                    matched = 0;
                }
            }
        }
        receivedCount = matched;
    }
    if (receivedCount < HEADER_SIZE) {
        readUpTo(device, buffer, receivedCount, HEADER_SIZE);
        if (receivedCount < HEADER_SIZE)
            return std::nullopt;
    }
    const int length = Message(buffer.constData(), HEADER_SIZE).length();
    if (length > MAX_STREAM_LENGTH || length < HEADER_SIZE) {
        // A damaged length: hunting for the next magic keeps the stream moving.
        restartSearch(receivedCount, buffer);
        return std::nullopt;
    }
    if (receivedCount < length) {
        growTo(buffer, length);
        readUpTo(device, buffer, receivedCount, length);
        if (receivedCount < length)
            return std::nullopt;
    }
    receivedCount = 0;
    return Message(buffer.constData(), length);
}

} // namespace NetMessage
