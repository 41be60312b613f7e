#include "network/message/net_message_stream.h"

#include <QIODevice>

#include <algorithm>
#include <iterator>

namespace NetMessage {

namespace {

constexpr char streamMagic[4] = {char(0x93), char(0x81), char(0x7F), char(0x5D)};

// Reads up to wanted of the available bytes into the buffer at the counter.
qint64 readInto(QIODevice* device, QByteArray& buffer, int& receivedCount, qint64 wanted,
                qint64& available)
{
    const qint64 count = std::min(wanted, available);
    if (count <= 0)
        return 0;
    const qint64 read = device->read(buffer.data() + receivedCount, count);
    if (read <= 0) {
        available = 0;
        return 0;
    }
    receivedCount += int(read);
    available -= read;
    return read;
}

void restartSearch(int& receivedCount, QByteArray& buffer)
{
    receivedCount = 0;
    buffer.clear();
}

} // namespace

std::optional<Message> readStreamMessage(QIODevice* device, int& receivedCount, QByteArray& buffer)
{
    if (device == nullptr)
        return std::nullopt;
    qint64 available = device->bytesAvailable();
    if (receivedCount < 0 ||
        (receivedCount >= 4 && buffer.size() < std::max(receivedCount, HEADER_SIZE)))
        restartSearch(receivedCount, buffer);
    if (receivedCount < 4) {
        // Byte by byte as far as the matching goes, but taken from the device up to the header's
        // end at a time: bytes behind a completed magic are header bytes and stay in the buffer,
        // and the counter cannot pass the header whether or not the match breaks.
        char chunk[HEADER_SIZE];
        while (receivedCount < 4) {
            const qint64 wanted = std::min<qint64>(available, HEADER_SIZE - receivedCount);
            const qint64 read = wanted > 0 ? device->read(chunk, wanted) : 0;
            if (read <= 0)
                return std::nullopt;
            available -= read;
            for (qint64 i = 0; i < read; ++i) {
                if (receivedCount >= 4) {
                    // The rest of the chunk belongs to the header.
                    std::copy(chunk + i, chunk + read, buffer.data() + receivedCount);
                    receivedCount += int(read - i);
                    break;
                }
                if (chunk[i] == streamMagic[receivedCount]) {
                    if (++receivedCount == 4) {
                        buffer.resize(HEADER_SIZE);
                        std::copy(std::begin(streamMagic), std::end(streamMagic), buffer.data());
                    }
                } else {
                    // The byte that broke the match is dropped, not tried as a first magic byte.
                    restartSearch(receivedCount, buffer);
                }
            }
        }
    }
    if (receivedCount < HEADER_SIZE) {
        readInto(device, buffer, receivedCount, HEADER_SIZE - receivedCount, available);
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
        buffer.resize(length);
        readInto(device, buffer, receivedCount, length - receivedCount, available);
        if (receivedCount < length)
            return std::nullopt;
    }
    receivedCount = 0;
    return Message(buffer.constData(), length);
}

} // namespace NetMessage
