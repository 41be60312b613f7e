#include "protocols/fixed_text_fields.h"

#include <algorithm>
#include <climits>
#include <cstring>

QByteArray utf8Truncated(const QString& text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    const int limit = std::max(maxBytes, 0);
    if (bytes.size() <= limit)
        return bytes;
    int cut = limit;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (cut > 0 && (std::uint8_t(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

void writeUtf8Field(const QString& text, char* destination, int size)
{
    if (size <= 0)
        return;
    const QByteArray bytes = utf8Truncated(text, size);
    std::memcpy(destination, bytes.constData(), std::size_t(bytes.size()));
    std::memset(destination + bytes.size(), 0, std::size_t(size - bytes.size()));
}

int writeUtf8(const QString& text, char* destination, int maxBytes)
{
    const QByteArray bytes = utf8Truncated(text, maxBytes);
    std::memcpy(destination, bytes.constData(), std::size_t(bytes.size()));
    return bytes.size();
}

QString readUtf8Field(const char* source, int size, std::size_t available)
{
    if (source == nullptr || available == 0 || size == 0 || size < -1)
        return QString();
    const std::size_t field = size == -1 ? available : std::min(std::size_t(size), available);
    // A field that lies wholly in the buffer and has a non-zero last byte is all text.
    const bool full = size != -1 && std::size_t(size) <= available && source[size - 1] != 0;
    std::size_t length = field;
    if (!full) {
        const void* zero = std::memchr(source, 0, field);
        if (zero != nullptr)
            length = std::size_t(static_cast<const char*>(zero) - source);
    }
    return QString::fromUtf8(source, int(std::min<std::size_t>(length, INT_MAX)));
}

void writeCString(const QString& text, char* destination, int size)
{
    if (size <= 0)
        return;
    const QByteArray bytes = text.toUtf8();
    const std::size_t room = std::size_t(size - 1);
    // strncpy-like: the copy stops at a zero byte and the rest of the room is zero.
    const std::size_t copied =
        std::min(room, std::size_t(qstrnlen(bytes.constData(), uint(bytes.size()))));
    std::memcpy(destination, bytes.constData(), copied);
    std::memset(destination + copied, 0, room - copied);
    destination[size - 1] = 0;
}
