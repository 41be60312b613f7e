// The controller message set: the 12-byte header (magic 93 81 7F 5D, then big-endian version,
// length, type and tag), the type codes, the field writers the builders use and a read-only view
// of a received message whose field readers never look past the received bytes. Builders fill a
// 1056-byte `NetMessage::Buffer` (STATUS a 10000-byte `NetMessage::LargeBuffer`) and answer the
// `length` to send; readers answer a neutral value
// for a message of another type. Used by the controller session, the dispatcher and the
// simulated controller.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>

namespace NetMessage {

constexpr std::uint32_t MAGIC = 0x5D7F8193;
constexpr int HEADER_SIZE = 12;
// The message buffer: builders stay within it and a datagram is read into it.
constexpr int BUFFER_SIZE = 1056;
// The longest message a TCP session accepts.
constexpr int MAX_STREAM_LENGTH = 10000;
// The protocol port a node uses when it names none.
constexpr std::uint16_t DEFAULT_PORT = 38008;

using Buffer = std::array<char, BUFFER_SIZE>;
using LargeBuffer = std::array<char, MAX_STREAM_LENGTH>;
// Major, minor, patch and stage byte.
using FirmwareVersion = std::array<std::uint8_t, 4>;

enum Type : std::uint16_t {
    RESULT = 0x01,
    SET_ADDRESS = 0x02,
    FILE_INFO = 0x03,
    ANNOUNCE = 0x04,
    IDENTIFY = 0x06,
    TRANSFER_START = 0x07,
    TRANSFER_DATA = 0x08,
    TRANSFER_ACK = 0x09,
    AUTHENTICATION = 0x0A,
    INFO_REQUEST = 0x0B,
    INFO = 0x0C,
    DESCRIPTOR_REQUEST = 0x0D,
    TRANSFER_ABORT = 0x0E,
    DESCRIPTOR = 0x0F,
    NAME_LIST = 0x10,
    STATUS_REQUEST = 0x20,
    STATUS = 0x21,
    SET_CONFIGURATION = 0x22,
    SET_CLOCK = 0x23,
    LIVE_OUTPUT = 0x24,
    LOG = 0x25,
    TRIGGER = 0x26,
    TEXT_PAIR = 0x27,
    REMOTE_DEVICE_DATA = 0x28,
    DEVICE_EVENT = 0x29,
    DALI = 0x2A,
    RDM = 0x2B,
    ADDRESS_ASSIGN = 0x2C,
    ADDRESS_BLOCK = 0x2D,
    PAIR_VALUE = 0x2E,
    DIGEST = 0x2F,
    FORMAT_STORAGE = 0x30,
    PROJECT_DOWNLOAD_REQUEST = 0x31,
    OVERRIDE_DOWNLOAD_REQUEST = 0x32,
    RESOURCE_LIST_REQUEST = 0x33,
    RESOURCE_LIST = 0x34,
    TEXT_PAIR_SETTING = 0x35,
    FOUR_VALUES = 0x36,
    UUID_REQUEST = 0x37,
    UUID_VALUE = 0x38,
    U64_LIST = 0x39,
    PROVISION_KEY = 0x3A,
    CLOUD_STATE = 0x3B,
    CLOUD_RELEASE = 0x3C,
    DATA_BLOCK = 0x3D,
    USER_EDIT = 0x3E,
    DISPLAY_SETTINGS = 0x3F,
    DISPLAY_SETTINGS_REQUEST = 0x40,
    PING = 0x46,
};

// Whether the code names a message type of the set; other codes are never built and ignored.
bool isKnownType(std::uint16_t type);

// A received or built message: the bytes and how many of them exist. Every field read checks
// the field against both the received count and the header's `length`, and answers 0 (or an
// empty value) for a field outside them.
class Message
{
public:
    Message() = default;
    Message(const char* data, int received) : m_data(data), m_received(received < 0 ? 0 : received)
    {
    }

    const char* data() const { return m_data; }
    int received() const { return m_received; }
    // The bytes a reader may use: the received bytes, but no more than `length` says.
    int size() const;

    std::uint16_t version() const { return headerField(4); }
    std::uint16_t length() const { return headerField(6); }
    std::uint16_t type() const { return headerField(8); }
    std::uint16_t tag() const { return headerField(10); }
    bool hasMagic() const;

    bool has(int offset, int width) const;
    std::uint8_t u8(int offset) const;
    std::uint16_t be16(int offset) const;
    std::uint32_t be32(int offset) const;
    std::uint64_t be64(int offset) const;
    // The width bytes at offset, or empty when they are not all there.
    QByteArray bytes(int offset, int width) const;
    // A fixed or terminated text field: up to the first zero when its last byte is zero, else
    // all of it; empty when the field is not wholly there.
    QString text(int offset, int width) const;
    // A counted text: count bytes at offset, or up to the first zero when count is 0xFFFFFFFF;
    // empty when the bytes are not all there.
    QString countedText(int offset, std::uint32_t count) const;
    // A UUID in RFC 4122 byte order; null when its 16 bytes are not all there.
    QUuid uuid(int offset) const;
    // Four version bytes; a release's stage number (0x01 to 0x3F) reads as 0x00.
    FirmwareVersion firmwareVersion(int offset) const;

private:
    std::uint16_t headerField(int offset) const;

    const char* m_data = nullptr;
    int m_received = 0;
};

// Builders' field writers; the offset and width must lie within the buffer. The large buffer
// has the fixed-width writers too, for the one message built into it.
void writeHeader(Buffer& buffer, std::uint16_t type, int length, std::uint16_t version = 0,
                 std::uint16_t tag = 0);
void writeHeader(LargeBuffer& buffer, std::uint16_t type, int length, std::uint16_t version = 0,
                 std::uint16_t tag = 0);
void writeU8(Buffer& buffer, int offset, std::uint8_t value);
void writeU8(LargeBuffer& buffer, int offset, std::uint8_t value);
void writeBE16(Buffer& buffer, int offset, std::uint16_t value);
void writeBE16(LargeBuffer& buffer, int offset, std::uint16_t value);
void writeBE32(Buffer& buffer, int offset, std::uint32_t value);
void writeBE32(LargeBuffer& buffer, int offset, std::uint32_t value);
void writeBE64(Buffer& buffer, int offset, std::uint64_t value);
void writeBE64(LargeBuffer& buffer, int offset, std::uint64_t value);
// Exactly width bytes: the bytes, zero filled or cut.
void writeBytes(Buffer& buffer, int offset, const QByteArray& bytes, int width);
void writeBytes(LargeBuffer& buffer, int offset, const QByteArray& bytes, int width);
// A fixed text field: UTF-8 cut at a character boundary, zero padded, no terminator when full.
void writeText(Buffer& buffer, int offset, const QString& text, int width);
void writeText(LargeBuffer& buffer, int offset, const QString& text, int width);
// A terminated text field: at most width - 1 bytes and a zero byte.
void writeTerminatedText(Buffer& buffer, int offset, const QString& text, int width);
// Appends a counted text at length, cut so that the message stays within the buffer; writes
// the byte count at countOffset (BE32) and answers the new length.
int appendCountedText(Buffer& buffer, int length, int countOffset, const QString& text);
void writeFirmwareVersion(Buffer& buffer, int offset, const FirmwareVersion& version);
// 16 bytes in RFC 4122 byte order.
void writeUuid(Buffer& buffer, int offset, const QUuid& uuid);
void writeUuid(LargeBuffer& buffer, int offset, const QUuid& uuid);

// A datagram read into a message buffer is a message when the read size is above 0, `type` is
// not 0, the magic matches and the read size equals `length`.
bool acceptDatagram(const char* data, qint64 readSize);

} // namespace NetMessage
