#include "model/io_placeholder.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const char ioPlaceholderLetters[] = {'c', 'd', 'x', 's', 'X'};

} // namespace

QString IoPlaceholder::text() const
{
    QString result = QStringLiteral("<");
    if (hasVariable())
        result += QString::number(variableIndex + 1) + QLatin1Char(',');
    if (kind == String && isVariableLength()) {
        result += QLatin1Char('s');
    } else {
        if (kind == String || length != 1)
            result += QString::number(static_cast<std::uint16_t>(length));
        result +=
            QLatin1Char(kind < sizeof ioPlaceholderLetters ? ioPlaceholderLetters[kind] : '?');
    }
    if (parameter != 0)
        result += QLatin1Char(':') + QString::number(parameter);
    result += QLatin1Char('>');
    return result;
}

bool parseIoPlaceholder(const QString& text, IoPlaceholder& placeholder, bool extended)
{
    if (text == QLatin1String("<s>")) {
        placeholder.kind = IoPlaceholder::String;
        placeholder.length = IoPlaceholder::variableLength;
        placeholder.variableIndex = IoPlaceholder::noVariable;
        placeholder.parameter = 0;
        return true;
    }

    // "\z", not "$": "$" would also match before a final line break.
    static const QRegularExpression pattern(
        QStringLiteral("^<((\\d+),)?(\\d*)([cCdDxXsS])(:(\\d+))?>\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;

    std::uint16_t variableIndex = IoPlaceholder::noVariable;
    if (extended && match.capturedLength(2) > 0) {
        bool ok = false;
        const qulonglong index = match.captured(2).toULongLong(&ok);
        // Digits too many for 64 bits still name a variable past every real one; keep them
        // apart from the invalid index 0.
        if (ok && index == 0)
            return false;
        variableIndex = ok && index <= 0xFFFF ? static_cast<std::uint16_t>(index - 1) : 0xFFFE;
    }

    std::uint8_t kind = IoPlaceholder::Char;
    std::uint16_t defaultLength = 1;
    std::uint16_t largestLength = 4;
    switch (match.capturedRef(4).at(0).unicode()) {
    case 'c':
    case 'C':
        break;
    case 'd':
    case 'D':
        kind = IoPlaceholder::Decimal;
        largestLength = 10;
        break;
    case 'x':
        kind = IoPlaceholder::Hex;
        largestLength = 8;
        break;
    case 'X':
        kind = extended ? IoPlaceholder::UpperHex : IoPlaceholder::Hex;
        largestLength = 8;
        break;
    default: // s, S
        kind = IoPlaceholder::String;
        defaultLength = 0xFFFF;
        largestLength = 0xFFFF;
        break;
    }

    std::uint16_t length = defaultLength;
    if (match.capturedLength(3) > 0) {
        // Truncated to 16 bits: only the last digits can matter, which also keeps any count of
        // digits clear of overflow.
        std::uint16_t value = 0;
        for (const QChar digit : match.capturedRef(3))
            value = static_cast<std::uint16_t>(value * 10u + (digit.unicode() - '0'));
        length = value;
    }
    length = std::min(length, largestLength);

    std::uint32_t parameter = 0;
    if (match.capturedLength(6) > 0) {
        bool ok = false;
        const qulonglong value = match.captured(6).toULongLong(&ok);
        if (ok && value == 0)
            return false;
        parameter = ok && value <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(value) : 0xFFFFFFFFu;
    }

    placeholder.kind = kind;
    placeholder.length = static_cast<std::int16_t>(length);
    placeholder.parameter = parameter;
    placeholder.variableIndex = variableIndex;
    return true;
}
