#include "network/message/discovery_datagram.h"

#include <cstdint>
#include <cstring>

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

// The characters that end a line for the item pattern; an item never spans one.
bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n');
}

// The index of the first `wanted` at or after from on the same line, or -1.
int findOnLine(const QString& text, int from, QChar wanted)
{
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == wanted)
            return i;
        if (isLineBreak(c))
            return -1;
    }
    return -1;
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

Beacon parseBeaconText(const QString& text)
{
    Beacon beacon;
    const QChar open = QLatin1Char('('), equals = QLatin1Char('='), close = QLatin1Char(')');
    const QChar comma = QLatin1Char(',');
    int start = 0; // the first character that no earlier item took
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != open || (i != 0 && (i - 1 < start || text.at(i - 1) != comma)))
            continue;
        const int separator = findOnLine(text, i + 1, equals);
        if (separator < 0)
            continue;
        const int end = findOnLine(text, separator + 1, close);
        if (end < 0)
            continue;
        beacon.emplace(text.mid(i + 1, separator - i - 1),
                       text.mid(separator + 1, end - separator - 1));
        start = end + 1;
        i = end;
    }
    return beacon;
}

std::optional<Beacon> readBeacon(const char* bytes, qint64 count)
{
    if (count > DISCOVERY_MAX_DATAGRAM)
        count = DISCOVERY_MAX_DATAGRAM;
    if (!isValidDiscoveryDatagram(count, bytes) || bytes[1] != discoveryReply)
        return std::nullopt;
    const char* text = bytes + 4;
    const qint64 available = count - 4;
    const void* zero = std::memchr(text, 0, std::size_t(available));
    const qint64 size = zero ? static_cast<const char*>(zero) - text : available;
    Beacon beacon = parseBeaconText(QString::fromUtf8(text, int(size)));
    if (beacon.empty())
        return std::nullopt;
    return beacon;
}

} // namespace NetMessage
