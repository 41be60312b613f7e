// Builders and readers of the transfer, log and resource messages: the chunks and
// acknowledgements of uploads and downloads, the download requests, the resource list, the log
// stream, and the codec-only messages of the family (FILE_INFO, PAIR_VALUE, DIGEST, UUID_REQUEST,
// UUID_VALUE, U64_LIST, DATA_BLOCK) with the project-UUID and number readers that several
// messages share. Builders clamp what they write to the 1056-byte buffer.
#pragma once

#include "network/message/net_message.h"

#include <QByteArray>
#include <QUuid>

#include <cstdint>
#include <set>
#include <vector>

namespace NetMessage {

constexpr int TRANSFER_HEADER_LENGTH = 24;
constexpr int RESOURCE_LIST_LENGTH = 1038;
constexpr int RESOURCE_LIST_MAX = 64;
constexpr int LOG_TEXT_MAX = 1043;
// The stream ids of uploads.
constexpr std::uint8_t PROJECT_STREAM = 2;
constexpr std::uint8_t FIRMWARE_STREAM = 3;

enum LogOperation : std::uint8_t {
    LOG_STOP = 2,
    LOG_START = 5,
    LOG_CLEAR = 8,
    LOG_TEXT = 16,
};

// What an acknowledged value means for an upload: bytes taken, no progress (0 or negative),
// or a refusal with its upload result (4 for 0x7FFFFFFFFFFFFFFE, 6 for ...FD, 3 for the rest
// of the range above 0x7FFFFFFFFFFFFF9A).
struct TransferAck
{
    enum Kind { Progress, None, Failed };
    Kind kind = None;
    std::uint64_t offset = 0;
    int result = 0;
};
TransferAck transferAckResult(std::uint64_t value);

// The data are cut so that the chunk stays within the buffer.
int buildTransferStart(Buffer& buffer, std::uint8_t stream, std::uint64_t totalSize,
                       const char* data, int count);
int buildTransferData(Buffer& buffer, std::uint8_t stream, std::uint64_t offset, const char* data,
                      int count);
int buildTransferAck(Buffer& buffer, std::uint8_t stream, std::uint64_t offset);
int buildTransferAbort(Buffer& buffer);
// flags: the `ResourceType` flags of the project resources wanted.
int buildProjectDownloadRequest(Buffer& buffer, std::uint8_t flags);
int buildOverrideDownloadRequest(Buffer& buffer);
int buildResourceListRequest(Buffer& buffer);
// Writes up to 64 UUIDs from next, moves next past them and sets the more-follows byte while
// UUIDs are left.
int buildResourceList(Buffer& buffer, std::set<QUuid>::const_iterator& next,
                      std::set<QUuid>::const_iterator end);
int buildLog(Buffer& buffer, std::uint8_t operation);
// A text longer than 1043 bytes is cut.
int buildLogText(Buffer& buffer, const char* text, int count);

int buildFileInfo(Buffer& buffer, const QUuid& project, std::uint32_t number, std::uint64_t first,
                  std::uint64_t second, std::uint64_t third);
int buildPairValue(Buffer& buffer, const QUuid& project, std::uint32_t number, std::uint32_t value);
// The first 32 bytes of the digest, zero filled.
int buildDigest(Buffer& buffer, const QByteArray& digest);
int buildUuidRequest(Buffer& buffer, const QUuid& project, std::uint32_t number, std::uint8_t kind,
                     std::uint32_t operation, std::uint64_t value);
int buildUuidValue(Buffer& buffer, const QUuid& project, std::uint32_t number);
// At most 130 values, each as it lies in memory (least significant byte first).
int buildU64List(Buffer& buffer, const std::vector<std::uint64_t>& values);
// The block is cut to the buffer.
int buildDataBlock(Buffer& buffer, std::uint16_t tag, const QUuid& project, std::uint32_t number,
                   std::uint16_t value, const QByteArray& block);

// TRANSFER_START, _DATA and _ACK: the stream id (-1 for another type), the 64-bit field at 16
// (size, offset or acknowledged value) and the data bytes.
int transferStream(const Message& message);
std::uint64_t transferValue(const Message& message);
QByteArray transferData(const Message& message);
// RESOURCE_LIST: adds the UUIDs to the set and answers the more-follows byte; -1, the set
// untouched, for another type or a count above 64 or past `length`.
int readResourceList(const Message& message, std::set<QUuid>& uuids);
// LOG: the operation (-1 for another type) and the text of operation 16.
int logOperation(const Message& message);
QByteArray logText(const Message& message);

// The project UUID that FILE_INFO, LIVE_OUTPUT, TRIGGER, TEXT_PAIR, ADDRESS_ASSIGN/BLOCK,
// PAIR_VALUE, UUID_REQUEST/VALUE, DATA_BLOCK and a long INFO carry; null for others.
QUuid messageProjectUuid(const Message& message);
// The number those messages carry at 28 (36 for UUID_REQUEST); -1 for other types.
std::int64_t messageNumber(const Message& message);
std::vector<std::uint64_t> readU64List(const Message& message);
QByteArray readDataBlock(const Message& message);

} // namespace NetMessage
