// The discovery datagram shared by request and reply: kind 1, operation (1 request, 2 reply), a
// big-endian total length, a NUL-terminated UTF-8 text and a checksum byte that makes the 8-bit
// sum of the whole datagram 0. The discovery side sends requests and checks every datagram it
// receives; the simulated controller answers with replies.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

namespace NetMessage {

constexpr int DISCOVERY_MAX_TEXT = 1015;
constexpr int DISCOVERY_MAX_DATAGRAM = DISCOVERY_MAX_TEXT + 6;

// The six-byte request: 01 01 00 06 00 F8.
QByteArray buildDiscoveryRequest();
// A reply carrying the text; empty when the text's UTF-8 form is longer than 1015 bytes or
// holds a zero byte.
QByteArray buildDiscoveryReply(const QString& text);
// At least 5 bytes, kind 1, a length field no larger than the byte count and a zero 8-bit sum
// over all received bytes. The operation is left to the caller.
bool isValidDiscoveryDatagram(qint64 count, const char* bytes);

// A node's beacon: key to value, as its reply text lists them.
using Beacon = std::map<QString, QString>;
// The items "(key=value)" of a reply text, each at the text's start or behind a comma: the key
// runs to the first "=", the value to the first ")" behind it, neither crossing a line break.
// Keys and values are kept as they stand; the first item of a key wins; other text is skipped.
Beacon parseBeaconText(const QString& text);
// The beacon of a received reply: a valid datagram with operation 2 whose text (from byte 4 to
// the first zero, never past count) holds at least one item; nothing otherwise. At most the
// 1021 bytes that discovery reads are looked at.
std::optional<Beacon> readBeacon(const char* bytes, qint64 count);

} // namespace NetMessage
