#include "model/io_message.h"

#include <QStringList>

#include <algorithm>

namespace {

void appendIoByte(QString& out, std::uint8_t byte, int format, bool escaped)
{
    switch (format) {
    case IoMessage::Hexadecimal:
        out += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        return;
    case IoMessage::DottedDecimal:
        out += QString::number(byte);
        return;
    default:
        break;
    }
    switch (byte) {
    case 9:
        out += QLatin1String("\\t");
        return;
    case 10:
        out += QLatin1String("\\n");
        return;
    case 13:
        out += QLatin1String("\\r");
        return;
    case '<':
    case '>':
    case '\\':
        if (escaped)
            out += QLatin1Char('\\');
        out += QLatin1Char(static_cast<char>(byte));
        return;
    default:
        out += QChar(static_cast<ushort>(byte));
        return;
    }
}

void appendIoSeparator(QString& out, int format, bool spaced)
{
    if (format == IoMessage::DottedDecimal)
        out += QLatin1Char('.');
    else if (spaced)
        out += QLatin1Char(' ');
}

// The running state of one parse: the byte count and whether a variable-length string has just
// been added (a placeholder right after one is skipped outside extended syntax).
struct IoParseState
{
    IoMessage& message;
    bool extended;
    bool blocked = false;

    void addByte(std::uint8_t byte)
    {
        message.bytes.push_back(byte);
        blocked = false;
    }
    void addPlaceholder(const QString& text)
    {
        if (blocked)
            return;
        IoPlaceholder placeholder;
        if (!parseIoPlaceholder(text, placeholder, extended))
            return;
        // Positions past 16 bits cannot be recorded; such placeholders are dropped.
        if (message.bytes.size() > 0xFFFF)
            return;
        placeholder.position = static_cast<std::uint16_t>(message.bytes.size());
        message.bytes.insert(message.bytes.end(), placeholder.byteCount(), 0);
        if (placeholder.isVariableLength() && !extended)
            blocked = true;
        message.placeholders.push_back(placeholder);
    }
};

int ioHexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return 0;
}

// Adds the placeholder that starts at `start` ("<"); answers the index after its ">", or -1 when
// no ">" follows.
int addIoPlaceholderAt(IoParseState& state, const QString& text, int start)
{
    const int end = text.indexOf(QLatin1Char('>'), start + 1);
    if (end < 0)
        return -1;
    state.addPlaceholder(text.mid(start, end - start + 1));
    return end + 1;
}

void parseIoText(IoParseState& state, const QString& text)
{
    int i = 0;
    const int size = text.size();
    while (i < size) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<')) {
            i = addIoPlaceholderAt(state, text, i);
            if (i < 0)
                return;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= size) {
                state.addByte('\\');
                return;
            }
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('n'))
                state.addByte(10);
            else if (next == QLatin1Char('t'))
                state.addByte(9);
            else if (next == QLatin1Char('r'))
                state.addByte(13);
            else
                state.addByte(next.unicode() > 255 ? 0 : static_cast<std::uint8_t>(next.unicode()));
            i += 2;
            continue;
        }
        state.addByte(c.unicode() > 255 ? 0 : static_cast<std::uint8_t>(c.unicode()));
        ++i;
    }
}

void parseIoHex(IoParseState& state, const QString& text)
{
    int pending = -1;
    int i = 0;
    const int size = text.size();
    while (i < size) {
        const QChar c = text.at(i);
        // Blanks separate items in the spaced form this format is written in; read as digits
        // they would shift every later byte.
        if (c == QLatin1Char(',') || c == QLatin1Char('>') || c == QLatin1Char('X') ||
            c == QLatin1Char('x') || c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('<')) {
            if (pending >= 0) {
                state.addByte(static_cast<std::uint8_t>(pending));
                pending = -1;
            }
            i = addIoPlaceholderAt(state, text, i);
            if (i < 0)
                return;
            continue;
        }
        // Any other character that is no hexadecimal digit counts as 0.
        const int digit = ioHexDigitValue(c);
        if (pending < 0) {
            pending = digit;
        } else {
            state.addByte(static_cast<std::uint8_t>(pending * 16 + digit));
            pending = -1;
        }
        ++i;
    }
    if (pending >= 0)
        state.addByte(static_cast<std::uint8_t>(pending));
}

void parseIoDotted(IoParseState& state, const QString& text)
{
    // An empty text is an empty pattern, not one byte of value 0.
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char('.'));
    for (const QString& part : parts) {
        if (part.startsWith(QLatin1Char('<'))) {
            state.addPlaceholder(part);
            continue;
        }
        std::uint8_t value = 0;
        bool isNumber = !part.isEmpty();
        unsigned total = 0;
        for (const QChar c : part) {
            if (c.unicode() < '0' || c.unicode() > '9') {
                isNumber = false;
                break;
            }
            total = std::min(total * 10u + (c.unicode() - '0'), 256u);
        }
        if (isNumber)
            value = static_cast<std::uint8_t>(std::min(total, 255u));
        state.addByte(value);
    }
}

} // namespace

QString ioMessageText(const IoMessage& message, int format, bool spaced, bool escaped)
{
    QString out;
    const std::size_t count = message.bytes.size();
    const auto& placeholders = message.placeholders;
    std::size_t next = 0;
    std::size_t position = 0;
    while (position < count) {
        // Placeholders behind the walk (overlapping or out of order) are passed over in turn.
        while (next < placeholders.size() && placeholders[next].position < position)
            ++next;
        if (next < placeholders.size() && placeholders[next].position == position) {
            const IoPlaceholder& placeholder = placeholders[next++];
            out += placeholder.text();
            position += placeholder.byteCount();
        } else {
            appendIoByte(out, message.bytes[position], format, escaped);
            ++position;
        }
        if (position < count)
            appendIoSeparator(out, format, spaced);
    }
    // Placeholders the walk did not reach (zero length at the end, or a message without bytes)
    // still belong to the pattern: they follow in order.
    while (next < placeholders.size() && placeholders[next].position < position)
        ++next;
    for (; next < placeholders.size(); ++next) {
        if (!out.isEmpty())
            appendIoSeparator(out, format, spaced);
        out += placeholders[next].text();
    }
    return out;
}

void parseIoMessage(const QString& text, int format, IoMessage& message, bool extended)
{
    message.clear();
    IoParseState state{message, extended};
    switch (format) {
    case IoMessage::Hexadecimal:
        parseIoHex(state, text);
        break;
    case IoMessage::DottedDecimal:
        parseIoDotted(state, text);
        break;
    default:
        parseIoText(state, text);
        break;
    }
}
