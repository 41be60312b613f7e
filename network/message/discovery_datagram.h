// The discovery datagram shared by request and reply: kind 1, operation (1 request, 2 reply), a
// big-endian total length, a NUL-terminated UTF-8 text and a checksum byte that makes the 8-bit
// sum of the whole datagram 0. The discovery side sends requests and checks every datagram it
// receives; the simulated controller answers with replies.
#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace NetMessage
