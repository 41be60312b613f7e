#include "network/message/net_message.h"

#include "protocols/fixed_text_fields.h"

#include <algorithm>
#include <cstring>

namespace NetMessage {

namespace {

constexpr std::uint8_t releaseStageMask = 0xC0;

std::uint64_t readBigEndian(const char* data, int width)
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | std::uint8_t(data[i]);
    return value;
}

void writeBigEndian(char* data, int offset, std::uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        data[offset + i] = char(value & 0xFF);
        value >>= 8;
    }
}

} // namespace

bool isKnownType(std::uint16_t type)
{
    if (type == 0 || type == 0x05)
        return false;
    return type <= NAME_LIST || (type >= STATUS_REQUEST && type <= DISPLAY_SETTINGS_REQUEST) ||
           type == PING;
}

int Message::size() const
{
    if (m_received < HEADER_SIZE)
        return m_received;
    return std::min<int>(m_received, length());
}

std::uint16_t Message::headerField(int offset) const
{
    if (m_data == nullptr || m_received < offset + 2)
        return 0;
    return std::uint16_t(readBigEndian(m_data + offset, 2));
}

bool Message::hasMagic() const
{
    return m_data != nullptr && m_received >= 4 && std::memcmp(m_data, "\x93\x81\x7F\x5D", 4) == 0;
}

bool Message::has(int offset, int width) const
{
    return m_data != nullptr && offset >= 0 && width >= 0 && offset <= size() - width;
}

std::uint8_t Message::u8(int offset) const
{
    return has(offset, 1) ? std::uint8_t(m_data[offset]) : 0;
}

std::uint16_t Message::be16(int offset) const
{
    return has(offset, 2) ? std::uint16_t(readBigEndian(m_data + offset, 2)) : 0;
}

std::uint32_t Message::be32(int offset) const
{
    return has(offset, 4) ? std::uint32_t(readBigEndian(m_data + offset, 4)) : 0;
}

std::uint64_t Message::be64(int offset) const
{
    return has(offset, 8) ? readBigEndian(m_data + offset, 8) : 0;
}

QByteArray Message::bytes(int offset, int width) const
{
    return has(offset, width) ? QByteArray(m_data + offset, width) : QByteArray();
}

QString Message::text(int offset, int width) const
{
    if (!has(offset, width))
        return QString();
    return readUtf8Field(m_data + offset, width, std::size_t(width));
}

QString Message::countedText(int offset, std::uint32_t count) const
{
    if (count == 0xFFFFFFFFu) {
        if (!has(offset, 0))
            return QString();
        return readUtf8Field(m_data + offset, -1, std::size_t(size() - offset));
    }
    if (count > std::uint32_t(BUFFER_SIZE) * 16 || !has(offset, int(count)))
        return QString();
    return QString::fromUtf8(m_data + offset, int(count));
}

QUuid Message::uuid(int offset) const
{
    return has(offset, 16) ? QUuid::fromRfc4122(QByteArray::fromRawData(m_data + offset, 16))
                           : QUuid();
}

FirmwareVersion Message::firmwareVersion(int offset) const
{
    FirmwareVersion version{};
    if (!has(offset, 4))
        return version;
    for (int i = 0; i < 4; ++i)
        version[std::size_t(i)] = std::uint8_t(m_data[offset + i]);
    if ((version[3] & releaseStageMask) == 0)
        version[3] = 0;
    return version;
}

namespace {

template <typename Bytes>
void putHeader(Bytes& buffer, std::uint16_t type, int length, std::uint16_t version,
               std::uint16_t tag)
{
    std::memcpy(buffer.data(), "\x93\x81\x7F\x5D", 4);
    writeBE16(buffer, 4, version);
    writeBE16(buffer, 6, std::uint16_t(length));
    writeBE16(buffer, 8, type);
    writeBE16(buffer, 10, tag);
}

template <typename Bytes>
void putBytes(Bytes& buffer, int offset, const QByteArray& bytes, int width)
{
    const int copied = std::min(width, int(bytes.size()));
    std::memcpy(buffer.data() + offset, bytes.constData(), std::size_t(copied));
    std::memset(buffer.data() + offset + copied, 0, std::size_t(width - copied));
}

} // namespace

void writeHeader(Buffer& buffer, std::uint16_t type, int length, std::uint16_t version,
                 std::uint16_t tag)
{
    putHeader(buffer, type, length, version, tag);
}

void writeHeader(LargeBuffer& buffer, std::uint16_t type, int length, std::uint16_t version,
                 std::uint16_t tag)
{
    putHeader(buffer, type, length, version, tag);
}

void writeU8(Buffer& buffer, int offset, std::uint8_t value)
{
    buffer[std::size_t(offset)] = char(value);
}

void writeU8(LargeBuffer& buffer, int offset, std::uint8_t value)
{
    buffer[std::size_t(offset)] = char(value);
}

void writeBE16(Buffer& buffer, int offset, std::uint16_t value)
{
    writeBigEndian(buffer.data(), offset, value, 2);
}

void writeBE16(LargeBuffer& buffer, int offset, std::uint16_t value)
{
    writeBigEndian(buffer.data(), offset, value, 2);
}

void writeBE32(Buffer& buffer, int offset, std::uint32_t value)
{
    writeBigEndian(buffer.data(), offset, value, 4);
}

void writeBE32(LargeBuffer& buffer, int offset, std::uint32_t value)
{
    writeBigEndian(buffer.data(), offset, value, 4);
}

void writeBE64(Buffer& buffer, int offset, std::uint64_t value)
{
    writeBigEndian(buffer.data(), offset, value, 8);
}

void writeBE64(LargeBuffer& buffer, int offset, std::uint64_t value)
{
    writeBigEndian(buffer.data(), offset, value, 8);
}

void writeBytes(Buffer& buffer, int offset, const QByteArray& bytes, int width)
{
    putBytes(buffer, offset, bytes, width);
}

void writeBytes(LargeBuffer& buffer, int offset, const QByteArray& bytes, int width)
{
    putBytes(buffer, offset, bytes, width);
}

void writeText(Buffer& buffer, int offset, const QString& text, int width)
{
    writeUtf8Field(text, buffer.data() + offset, width);
}

void writeText(LargeBuffer& buffer, int offset, const QString& text, int width)
{
    writeUtf8Field(text, buffer.data() + offset, width);
}

void writeTerminatedText(Buffer& buffer, int offset, const QString& text, int width)
{
    writeCString(text, buffer.data() + offset, width);
}

int appendCountedText(Buffer& buffer, int length, int countOffset, const QString& text)
{
    const int written = writeUtf8(text, buffer.data() + length, BUFFER_SIZE - length);
    writeBE32(buffer, countOffset, std::uint32_t(written));
    return length + written;
}

void writeFirmwareVersion(Buffer& buffer, int offset, const FirmwareVersion& version)
{
    for (int i = 0; i < 4; ++i)
        writeU8(buffer, offset + i, version[std::size_t(i)]);
}

void writeUuid(Buffer& buffer, int offset, const QUuid& uuid)
{
    putBytes(buffer, offset, uuid.toRfc4122(), 16);
}

void writeUuid(LargeBuffer& buffer, int offset, const QUuid& uuid)
{
    putBytes(buffer, offset, uuid.toRfc4122(), 16);
}

bool acceptDatagram(const char* data, qint64 readSize)
{
    if (data == nullptr || readSize < HEADER_SIZE || readSize > BUFFER_SIZE)
        return false;
    const Message message(data, int(readSize));
    return message.hasMagic() && message.type() != 0 && message.length() == readSize;
}

} // namespace NetMessage
