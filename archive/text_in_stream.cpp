#include "archive/text_in_stream.h"

#include "archive/registry.h"
#include "archive/text_stream_format.h"

#include <QRegularExpression>

#include <limits>
#include <stdexcept>
#include <type_traits>

namespace {

constexpr int chunkCharacters = 16 * 1024;

QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt"), QLatin1String("<"));
    text.replace(QLatin1String("&gt"), QLatin1String(">"));
    text.replace(QLatin1String("&quot"), QLatin1String("\""));
    text.replace(QLatin1String("&apos"), QLatin1String("'"));
    text.replace(QLatin1String("&amp"), QLatin1String("&"));
    return text;
}

QString firstWord(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts).value(0);
}

// The tag's name: after '<', up to the first blank or '>'.
QString tagName(const QString& tag)
{
    int end = 1;
    while (end < tag.size() && tag.at(end) != QLatin1Char(' ') && tag.at(end) != QLatin1Char('>'))
        ++end;
    return tag.mid(1, end - 1);
}

// Whole numbers of type T; ok is cleared for text that is not one, or is out of T's range.
template <class T> T parseInteger(const QString& text, bool* ok)
{
    const QString trimmed = text.trimmed();
    if constexpr (std::is_signed<T>::value) {
        const qlonglong value = trimmed.toLongLong(ok);
        if (*ok && (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()))
            *ok = false;
        return *ok ? static_cast<T>(value) : T(0);
    } else {
        const qulonglong value = trimmed.toULongLong(ok);
        if (*ok && value > std::numeric_limits<T>::max())
            *ok = false;
        return *ok ? static_cast<T>(value) : T(0);
    }
}

QStringList fields(const QString& text, int count, bool* ok)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(','));
    *ok = parts.size() == count;
    return parts;
}

} // namespace

TextInStream::TextInStream() = default;

TextInStream::~TextInStream()
{
    text.setDevice(nullptr);
    if (file.isOpen())
        file.close();
}

void TextInStream::open(const QString& fileName, quint16 newestVersion, QByteArray* header)
{
    text.setDevice(nullptr);
    openForReading(file, fileName);
    text.setDevice(&file);
    text.setCodec(TextStreamFormat::codec); // a UTF-16 or UTF-32 byte-order mark still wins
    text.setAutoDetectUnicode(true);
    readHead(newestVersion, header);
}

void TextInStream::readHead(quint16 newestVersion, QByteArray* header)
{
    pending.clear();
    inTag = false;
    parseFailed = false;
    buffer.clear();
    position = 0;
    if (text.readLine() != TextStreamFormat::declaration())
        throw std::runtime_error("Error file not in valid format");
    QString line;
    for (int i = 0; i < 3 && line.isEmpty(); ++i)
        line = text.readLine();
    if (header && line.startsWith(TextStreamFormat::streamDataPrefix()) && line.size() >= 23)
        *header = QByteArray::fromPercentEncoding(line.mid(21, line.size() - 23).toLatin1());
    const QString versionLine = text.readLine();
    const int first = versionLine.indexOf(QLatin1Char('"'));
    const int second = first < 0 ? -1 : versionLine.indexOf(QLatin1Char('"'), first + 1);
    if (second < 0)
        throw std::runtime_error("Error file version information not present");
    bool ok = false;
    const quint16 fileVersion = versionLine.mid(first + 1, second - first - 1).toUShort(&ok);
    version = ok ? fileVersion : 0;
    checkStatus();
    checkVersion(newestVersion);
}

void TextInStream::checkStatus() const
{
    if (!file.isOpen() || text.status() != QTextStream::Ok)
        throwReadError();
}

bool TextInStream::isReadable() const
{
    return file.isOpen() && file.isReadable();
}

bool TextInStream::failed() const
{
    return parseFailed || !file.isOpen() || text.status() != QTextStream::Ok;
}

bool TextInStream::nextChar(QChar& c)
{
    if (position >= buffer.size()) {
        buffer = text.read(chunkCharacters);
        position = 0;
        if (buffer.isEmpty())
            return false;
    }
    c = buffer.at(position++);
    return true;
}

void TextInStream::requireReadable() const
{
    if (failed())
        throwReadError();
}

void TextInStream::skipToTag(bool keepBracket)
{
    QChar c;
    while (nextChar(c)) {
        if (c == QLatin1Char('<')) {
            if (keepBracket)
                pending.append(c);
            inTag = true;
            return;
        }
    }
    throwReadError();
}

QChar TextInStream::appendUntil(const QString& stops, bool keepStop)
{
    QChar c;
    while (nextChar(c)) {
        if (stops.contains(c)) {
            if (keepStop)
                pending.append(c);
            return c;
        }
        pending.append(c);
    }
    throwReadError();
}

int TextInStream::readOpeningTag(int code)
{
    requireReadable();
    if (!pending.contains(QLatin1Char('>'))) {
        if (!inTag)
            skipToTag(true);
        appendUntil(QStringLiteral(">"), true);
    }
    if (tagName(pending) != Archive::Registry::nameOf(code))
        throwTagMismatch(code);
    pending.clear();
    inTag = false;
    return code;
}

void TextInStream::readClosingTag(int code)
{
    requireReadable();
    if (!inTag)
        skipToTag(false);
    appendUntil(QStringLiteral(">"), false);
    if (pending != QLatin1Char('/') + Archive::Registry::nameOf(code))
        throwTagMismatch(code);
    pending.clear();
    inTag = false;
}

int TextInStream::peekTag()
{
    requireReadable();
    // A tag already peeked stays pending: peeking again answers it instead of skipping it.
    if (!(inTag && pending.startsWith(QLatin1Char('<')))) {
        pending.clear();
        inTag = false;
        skipToTag(true);
        appendUntil(QStringLiteral(" >"), true);
    }
    return Archive::Registry::codeOf(tagName(pending));
}

void TextInStream::readRawData(char*, std::size_t length)
{
    if (length != 0)
        throw std::runtime_error("The text stream cannot read raw data");
}

QString TextInStream::valueText(int code, int closeCode)
{
    readOpeningTag(code);
    QString value;
    QChar c;
    bool closed = false;
    while (nextChar(c)) {
        if (c == QLatin1Char('<')) {
            inTag = true; // the closing tag's '<', not kept
            closed = true;
            break;
        }
        value.append(c);
    }
    if (!closed)
        throwReadError();
    readClosingTag(closeCode);
    return value;
}

#define ZELKOR_TEXT_READ_INTEGER(Type, Code)                                                       \
    InStream& TextInStream::operator>>(Type& value)                                                \
    {                                                                                              \
        bool ok = false;                                                                           \
        value = parseInteger<Type>(valueText(Archive::Codes::Code), &ok);                          \
        if (!ok)                                                                                   \
            markFailed();                                                                          \
        return *this;                                                                              \
    }

ZELKOR_TEXT_READ_INTEGER(qint64, Int64)
ZELKOR_TEXT_READ_INTEGER(qint32, Int32)
ZELKOR_TEXT_READ_INTEGER(qint16, Int16)
ZELKOR_TEXT_READ_INTEGER(quint64, UInt64)
ZELKOR_TEXT_READ_INTEGER(quint32, UInt32)
ZELKOR_TEXT_READ_INTEGER(quint16, UInt16)

#undef ZELKOR_TEXT_READ_INTEGER

InStream& TextInStream::operator>>(qint8& value)
{
    bool ok = false;
    const qlonglong wide = valueText(Archive::Codes::Int8).trimmed().toLongLong(&ok);
    value = static_cast<qint8>(ok ? (wide & 0xFF) : 0); // the low 8 bits
    if (!ok)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(quint8& value)
{
    bool ok = false;
    const qlonglong wide = valueText(Archive::Codes::UInt8).trimmed().toLongLong(&ok);
    value = static_cast<quint8>(ok ? (wide & 0xFF) : 0); // the low 8 bits
    if (!ok)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(float& value)
{
    bool ok = false;
    value = valueText(Archive::Codes::Float).trimmed().toFloat(&ok);
    if (!ok)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(double& value)
{
    bool ok = false;
    value = valueText(Archive::Codes::Double).trimmed().toDouble(&ok);
    if (!ok)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(bool& value)
{
    // The first character, white space included: true only for 1.
    value = valueText(Archive::Codes::Bool).startsWith(QLatin1Char('1'));
    return *this;
}

InStream& TextInStream::operator>>(QString& value)
{
    value = unescaped(valueText(Archive::Codes::String));
    return *this;
}

InStream& TextInStream::operator>>(QPoint& value)
{
    // Code 17 has no name, so the tag refuses it.
    valueText(Archive::Codes::Point);
    value = QPoint();
    return *this;
}

InStream& TextInStream::operator>>(QPointF& value)
{
    bool ok = false;
    const QStringList parts = fields(valueText(Archive::Codes::PointF), 2, &ok);
    bool x = false, y = false;
    value = ok ? QPointF(parts[0].toDouble(&x), parts[1].toDouble(&y)) : QPointF();
    if (!ok || !x || !y)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(QByteArray& value)
{
    value = firstWord(valueText(Archive::Codes::ByteArray)).toUtf8();
    return *this;
}

InStream& TextInStream::operator>>(QUuid& value)
{
    value = QUuid(firstWord(valueText(Archive::Codes::Uuid)));
    return *this;
}

InStream& TextInStream::operator>>(QDateTime& value)
{
    value = QDateTime::fromString(valueText(Archive::Codes::QtDateTime), Qt::TextDate);
    return *this;
}

InStream& TextInStream::operator>>(QDate& value)
{
    value = QDate::fromString(valueText(Archive::Codes::Date, Archive::Codes::QtDateTime),
                              Qt::TextDate);
    return *this;
}

InStream& TextInStream::operator>>(QTime& value)
{
    value = QTime::fromString(firstWord(valueText(Archive::Codes::Time)), Qt::TextDate);
    return *this;
}

InStream& TextInStream::operator>>(QRect& value)
{
    bool ok = false;
    const QStringList parts = fields(valueText(Archive::Codes::Rect), 4, &ok);
    int numbers[4] = {0, 0, 0, 0};
    for (int i = 0; ok && i < 4; ++i)
        numbers[i] = parseInteger<int>(parts[i], &ok);
    value = ok ? QRect(numbers[0], numbers[1], numbers[2], numbers[3]) : QRect();
    if (!ok)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(QRectF& value)
{
    bool ok = false;
    const QStringList parts = fields(valueText(Archive::Codes::RectF), 4, &ok);
    double numbers[4] = {0, 0, 0, 0};
    for (int i = 0; ok && i < 4; ++i)
        numbers[i] = parts[i].toDouble(&ok);
    value = ok ? QRectF(numbers[0], numbers[1], numbers[2], numbers[3]) : QRectF();
    if (!ok)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(QSize& value)
{
    bool ok = false;
    const QStringList parts = fields(valueText(Archive::Codes::Size), 2, &ok);
    int width = 0, height = 0;
    if (ok)
        width = parseInteger<int>(parts[0], &ok);
    if (ok)
        height = parseInteger<int>(parts[1], &ok);
    value = ok ? QSize(width, height) : QSize();
    if (!ok)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(QSizeF& value)
{
    bool ok = false;
    const QStringList parts = fields(valueText(Archive::Codes::SizeF), 2, &ok);
    bool width = false, height = false;
    value = ok ? QSizeF(parts[0].toDouble(&width), parts[1].toDouble(&height)) : QSizeF();
    if (!ok || !width || !height)
        markFailed();
    return *this;
}

InStream& TextInStream::operator>>(QVariant&)
{
    valueText(Archive::Codes::Variant); // no text form: the target keeps its value
    return *this;
}

InStream& TextInStream::operator>>(QStringList&)
{
    valueText(Archive::Codes::StringList); // no text form: the target keeps its value
    return *this;
}
