#include "network/message/discovery_datagram.h"

#include <cstdint>

namespace NetMessage {

namespace {

constexpr char discoveryKind = 1;
constexpr char discoveryRequest = 1;
constexpr char discoveryReply = 2;

QByteArray discoveryDatagram(char operation, const QByteArray& text)
{
    const int length = int(text.size()) + 6;
    QByteArray datagram;
    datagram.reserve(length);
    datagram.append(discoveryKind);
    datagram.append(operation);
    datagram.append(char((length >> 8) & 0xFF));
    datagram.append(char(length & 0xFF));
    datagram.append(text);
    datagram.append('\0');
    unsigned sum = 0;
    for (const char byte : datagram)
        sum += std::uint8_t(byte);
    datagram.append(char((256 - (sum & 0xFF)) & 0xFF));
    return datagram;
}

} // namespace

QByteArray buildDiscoveryRequest()
{
    return discoveryDatagram(discoveryRequest, QByteArray());
}

QByteArray buildDiscoveryReply(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > DISCOVERY_MAX_TEXT || bytes.contains('\0'))
        return QByteArray();
    return discoveryDatagram(discoveryReply, bytes);
}

bool isValidDiscoveryDatagram(qint64 count, const char* bytes)
{
    if (bytes == nullptr || count < 5 || bytes[0] != discoveryKind)
        return false;
    const qint64 length = (qint64(std::uint8_t(bytes[2])) << 8) | std::uint8_t(bytes[3]);
    if (count < length)
        return false;
    unsigned sum = 0;
    for (qint64 i = 0; i < count; ++i)
        sum += std::uint8_t(bytes[i]);
    return (sum & 0xFF) == 0;
}

} // namespace NetMessage
