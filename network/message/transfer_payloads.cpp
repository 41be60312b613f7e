#include "network/message/transfer_payloads.h"

#include "network/message/session_payloads.h"

#include <algorithm>
#include <cstring>

namespace NetMessage {

namespace {

constexpr std::uint64_t lastOffset = 0x7FFFFFFFFFFFFF9AULL;
constexpr std::uint64_t lastAckValue = 0x7FFFFFFFFFFFFFFFULL;
constexpr std::uint64_t refusedAck = 0x7FFFFFFFFFFFFFFEULL;
constexpr std::uint64_t rejectedAck = 0x7FFFFFFFFFFFFFFDULL;
constexpr int resourceListHeader = 14;
constexpr int uuidWidth = 16;
constexpr int logLength = 13;
constexpr int fileInfoLength = 56;
constexpr int pairValueLength = 36;
constexpr int digestLength = 44;
constexpr int uuidRequestLength = 48;
constexpr int uuidValueLength = 32;
constexpr int dataBlockHeader = 36;
constexpr int infoUuidMinimum = 62;

int buildChunk(Buffer& buffer, std::uint16_t type, std::uint8_t stream, std::uint64_t value,
               const char* data, int count)
{
    count = std::clamp(count, 0, BUFFER_SIZE - TRANSFER_HEADER_LENGTH);
    const int length = TRANSFER_HEADER_LENGTH + count;
    writeHeader(buffer, type, length);
    writeU8(buffer, 12, stream);
    writeU8(buffer, 13, 0);
    writeBE16(buffer, 14, 0);
    writeBE64(buffer, 16, value);
    if (count > 0)
        std::memcpy(buffer.data() + TRANSFER_HEADER_LENGTH, data, std::size_t(count));
    return length;
}

bool isChunkOrAck(std::uint16_t type)
{
    return type == TRANSFER_START || type == TRANSFER_DATA || type == TRANSFER_ACK;
}

bool carriesProjectUuid(std::uint16_t type)
{
    switch (type) {
    case FILE_INFO:
    case LIVE_OUTPUT:
    case TRIGGER:
    case TEXT_PAIR:
    case ADDRESS_ASSIGN:
    case ADDRESS_BLOCK:
    case PAIR_VALUE:
    case UUID_REQUEST:
    case UUID_VALUE:
    case DATA_BLOCK:
        return true;
    default:
        return false;
    }
}

} // namespace

TransferAck transferAckResult(std::uint64_t value)
{
    if (value > lastOffset && value <= lastAckValue) {
        const int result = value == refusedAck ? 4 : value == rejectedAck ? 6 : 3;
        return TransferAck{TransferAck::Failed, 0, result};
    }
    if (std::int64_t(value) <= 0)
        return TransferAck{TransferAck::None, 0, 0};
    return TransferAck{TransferAck::Progress, value, 0};
}

int buildTransferStart(Buffer& buffer, std::uint8_t stream, std::uint64_t totalSize,
                       const char* data, int count)
{
    return buildChunk(buffer, TRANSFER_START, stream, totalSize, data, count);
}

int buildTransferData(Buffer& buffer, std::uint8_t stream, std::uint64_t offset, const char* data,
                      int count)
{
    return buildChunk(buffer, TRANSFER_DATA, stream, offset, data, count);
}

int buildTransferAck(Buffer& buffer, std::uint8_t stream, std::uint64_t offset)
{
    return buildChunk(buffer, TRANSFER_ACK, stream, offset, nullptr, 0);
}

int buildTransferAbort(Buffer& buffer)
{
    return buildHeaderOnly(buffer, TRANSFER_ABORT);
}

int buildProjectDownloadRequest(Buffer& buffer, std::uint8_t flags)
{
    writeHeader(buffer, PROJECT_DOWNLOAD_REQUEST, 13);
    writeU8(buffer, 12, flags);
    return 13;
}

int buildOverrideDownloadRequest(Buffer& buffer)
{
    return buildHeaderOnly(buffer, OVERRIDE_DOWNLOAD_REQUEST);
}

int buildResourceListRequest(Buffer& buffer)
{
    return buildHeaderOnly(buffer, RESOURCE_LIST_REQUEST);
}

int buildResourceList(Buffer& buffer, std::set<QUuid>::const_iterator& next,
                      std::set<QUuid>::const_iterator end)
{
    writeHeader(buffer, RESOURCE_LIST, RESOURCE_LIST_LENGTH);
    int count = 0;
    for (; next != end && count < RESOURCE_LIST_MAX; ++next, ++count)
        writeUuid(buffer, resourceListHeader + uuidWidth * count, *next);
    writeU8(buffer, 12, std::uint8_t(count));
    writeU8(buffer, 13, next != end ? 1 : 0);
    return RESOURCE_LIST_LENGTH;
}

int buildLog(Buffer& buffer, std::uint8_t operation)
{
    writeHeader(buffer, LOG, logLength);
    writeU8(buffer, 12, operation);
    return logLength;
}

int buildLogText(Buffer& buffer, const char* text, int count)
{
    count = std::clamp(count, 0, LOG_TEXT_MAX);
    const int length = logLength + count;
    writeHeader(buffer, LOG, length);
    writeU8(buffer, 12, LOG_TEXT);
    if (count > 0)
        std::memcpy(buffer.data() + logLength, text, std::size_t(count));
    return length;
}

int buildFileInfo(Buffer& buffer, const QUuid& project, std::uint32_t number, std::uint64_t first,
                  std::uint64_t second, std::uint64_t third)
{
    writeHeader(buffer, FILE_INFO, fileInfoLength);
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    writeBE64(buffer, 32, first);
    writeBE64(buffer, 40, second);
    writeBE64(buffer, 48, third);
    return fileInfoLength;
}

int buildPairValue(Buffer& buffer, const QUuid& project, std::uint32_t number, std::uint32_t value)
{
    writeHeader(buffer, PAIR_VALUE, pairValueLength);
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    writeBE32(buffer, 32, value);
    return pairValueLength;
}

int buildDigest(Buffer& buffer, const QByteArray& digest)
{
    writeHeader(buffer, DIGEST, digestLength);
    writeBytes(buffer, 12, digest, DIGEST_SIZE);
    return digestLength;
}

int buildUuidRequest(Buffer& buffer, const QUuid& project, std::uint32_t number, std::uint8_t kind,
                     std::uint32_t operation, std::uint64_t value)
{
    writeHeader(buffer, UUID_REQUEST, uuidRequestLength);
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    writeU8(buffer, 32, kind);
    writeU8(buffer, 33, 0);
    writeBE16(buffer, 34, 0);
    writeBE32(buffer, 36, operation);
    writeBE64(buffer, 40, value);
    return uuidRequestLength;
}

int buildUuidValue(Buffer& buffer, const QUuid& project, std::uint32_t number)
{
    writeHeader(buffer, UUID_VALUE, uuidValueLength);
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    return uuidValueLength;
}

int buildU64List(Buffer& buffer, const std::vector<std::uint64_t>& values)
{
    const int count = std::min<int>(int(values.size()), (BUFFER_SIZE - HEADER_SIZE) / 8);
    const int length = HEADER_SIZE + 8 * count;
    writeHeader(buffer, U64_LIST, length);
    if (count > 0)
        std::memcpy(buffer.data() + HEADER_SIZE, values.data(), std::size_t(8 * count));
    return length;
}

int buildDataBlock(Buffer& buffer, std::uint16_t tag, const QUuid& project, std::uint32_t number,
                   std::uint16_t value, const QByteArray& block)
{
    const int count = std::min<int>(int(block.size()), BUFFER_SIZE - dataBlockHeader);
    const int length = dataBlockHeader + count;
    writeHeader(buffer, DATA_BLOCK, length, 0, tag);
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    writeBE16(buffer, 32, value);
    writeBE16(buffer, 34, std::uint16_t(count));
    writeBytes(buffer, dataBlockHeader, block, count);
    return length;
}

int transferStream(const Message& message)
{
    if (!isChunkOrAck(message.type()) || !message.has(12, 1))
        return -1;
    return message.u8(12);
}

std::uint64_t transferValue(const Message& message)
{
    return isChunkOrAck(message.type()) ? message.be64(16) : 0;
}

QByteArray transferData(const Message& message)
{
    if ((message.type() != TRANSFER_START && message.type() != TRANSFER_DATA) ||
        message.size() < TRANSFER_HEADER_LENGTH)
        return QByteArray();
    return message.bytes(TRANSFER_HEADER_LENGTH, message.size() - TRANSFER_HEADER_LENGTH);
}

int readResourceList(const Message& message, std::set<QUuid>& uuids)
{
    if (message.type() != RESOURCE_LIST || !message.has(12, 2))
        return -1;
    const int count = message.u8(12);
    if (count > RESOURCE_LIST_MAX || !message.has(resourceListHeader, uuidWidth * count))
        return -1;
    for (int i = 0; i < count; ++i)
        uuids.insert(message.uuid(resourceListHeader + uuidWidth * i));
    return message.u8(13);
}

int logOperation(const Message& message)
{
    if (message.type() != LOG || !message.has(12, 1))
        return -1;
    return message.u8(12);
}

QByteArray logText(const Message& message)
{
    if (logOperation(message) != LOG_TEXT)
        return QByteArray();
    return message.bytes(logLength, message.size() - logLength);
}

QUuid messageProjectUuid(const Message& message)
{
    if (carriesProjectUuid(message.type()))
        return message.uuid(12);
    if (message.type() == INFO && message.size() >= infoUuidMinimum)
        return message.uuid(44);
    return QUuid();
}

std::int64_t messageNumber(const Message& message)
{
    switch (message.type()) {
    case FILE_INFO:
    case TRIGGER:
    case TEXT_PAIR:
    case ADDRESS_ASSIGN:
    case ADDRESS_BLOCK:
    case PAIR_VALUE:
    case DATA_BLOCK:
        return message.has(28, 4) ? std::int64_t(message.be32(28)) : -1;
    case UUID_REQUEST:
        return message.has(36, 4) ? std::int64_t(message.be32(36)) : -1;
    default:
        return -1;
    }
}

std::vector<std::uint64_t> readU64List(const Message& message)
{
    std::vector<std::uint64_t> values;
    if (message.type() != U64_LIST)
        return values;
    const int count = std::max(0, message.size() - HEADER_SIZE) / 8;
    values.resize(std::size_t(count));
    if (count > 0)
        std::memcpy(values.data(), message.data() + HEADER_SIZE, std::size_t(8 * count));
    return values;
}

QByteArray readDataBlock(const Message& message)
{
    if (message.type() != DATA_BLOCK || !message.has(34, 2))
        return QByteArray();
    return message.bytes(dataBlockHeader, message.be16(34));
}

} // namespace NetMessage
