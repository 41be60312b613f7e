#include "archive/text_out_stream.h"

#include "archive/registry.h"
#include "archive/text_stream_format.h"
#include "zelkor_core/debug_print.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace {

QString doubleText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The shortest text that reads back as the same float.
QString floatText(float value)
{
    if (!std::isfinite(value))
        return doubleText(value);
    for (int precision = 6; precision < 9; ++precision) {
        const QString text = QString::number(static_cast<double>(value), 'g', precision);
        if (text.toFloat() == value)
            return text;
    }
    return QString::number(static_cast<double>(value), 'g', 9);
}

QString escaped(QString text)
{
    text.replace(QLatin1Char('&'), QLatin1String("&amp"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot"));
    text.replace(QLatin1Char('\''), QLatin1String("&apos"));
    return text;
}

QString joined(std::initializer_list<QString> parts)
{
    QStringList list;
    for (const QString& part : parts)
        list.append(part);
    return list.join(QLatin1Char(','));
}

} // namespace

TextOutStream::TextOutStream(quint16 version) : OutStream(version) {}

TextOutStream::~TextOutStream()
{
    try {
        close();
    } catch (const std::exception& error) {
        _gDebugPrint("TextOutStream close failed: %s", error.what());
    }
}

void TextOutStream::open(const QString& fileName, const QByteArray* header)
{
    text.setDevice(nullptr);
    openForWriting(file, fileName);
    text.setDevice(&file);
    text.setCodec(TextStreamFormat::codec);
    text.setGenerateByteOrderMark(false);
    const QByteArray encodedHeader = header ? header->toPercentEncoding() : QByteArray();
    text << TextStreamFormat::declaration() << '\n'
         << '\n'
         << TextStreamFormat::streamDataPrefix() << QString::fromLatin1(encodedHeader) << "\">\n"
         << TextStreamFormat::archiveStreamPrefix() << QString::number(version) << "\">\n";
    depth = 1;
    nestedDepths.clear();
    if (text.status() != QTextStream::Ok)
        throwWriteError(file);
}

void TextOutStream::close()
{
    if (!file.isOpen())
        return;
    text << "</ArchiveStream>\n";
    depth = 0;
    text.flush();
    const bool written = text.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    text.setDevice(nullptr);
    finishFile(file, written, "TextOutStream file flush failed");
}

void TextOutStream::checkStatus() const
{
    if (!file.isOpen() || text.status() != QTextStream::Ok || file.error() != QFileDevice::NoError)
        throwWriteError(file);
}

bool TextOutStream::isWritable() const
{
    return file.isOpen() && file.isWritable();
}

void TextOutStream::indent(int levels)
{
    for (int i = 0; i < levels; ++i)
        text << "    ";
}

void TextOutStream::writeOpeningTag(int code, bool nested)
{
    const QString name = Archive::Registry::nameOf(code);
    indent(depth);
    text << '<' << name << '>';
    if (nested) {
        text << '\n';
        nestedDepths.push_back(depth);
    }
    ++depth;
}

void TextOutStream::writeClosingTag(int code)
{
    const QString name = Archive::Registry::nameOf(code);
    const int before = depth--;
    if (!nestedDepths.empty() && before == nestedDepths.back() + 1) {
        indent(depth);
        nestedDepths.pop_back();
    }
    text << "</" << name << ">\n";
}

void TextOutStream::writeRawData(const char*, std::size_t length)
{
    if (length != 0)
        throw std::runtime_error("The text stream cannot write raw data");
}

void TextOutStream::writeElement(int code, const QString& value, int closeCode)
{
    writeOpeningTag(code, false);
    text << value;
    writeClosingTag(closeCode);
}

OutStream& TextOutStream::operator<<(qint64 value)
{
    writeElement(Archive::Codes::Int64, QString::number(value));
    return *this;
}

OutStream& TextOutStream::operator<<(qint32 value)
{
    writeElement(Archive::Codes::Int32, QString::number(value));
    return *this;
}

OutStream& TextOutStream::operator<<(qint16 value)
{
    writeElement(Archive::Codes::Int16, QString::number(value));
    return *this;
}

OutStream& TextOutStream::operator<<(qint8 value)
{
    writeElement(Archive::Codes::Int8, QString::number(static_cast<int>(value)));
    return *this;
}

OutStream& TextOutStream::operator<<(quint64 value)
{
    writeElement(Archive::Codes::UInt64, QString::number(value));
    return *this;
}

OutStream& TextOutStream::operator<<(quint32 value)
{
    writeElement(Archive::Codes::UInt32, QString::number(value));
    return *this;
}

OutStream& TextOutStream::operator<<(quint16 value)
{
    writeElement(Archive::Codes::UInt16, QString::number(value));
    return *this;
}

OutStream& TextOutStream::operator<<(quint8 value)
{
    writeElement(Archive::Codes::UInt8, QString::number(static_cast<unsigned>(value)));
    return *this;
}

OutStream& TextOutStream::operator<<(float value)
{
    writeElement(Archive::Codes::Float, floatText(value));
    return *this;
}

OutStream& TextOutStream::operator<<(double value)
{
    writeElement(Archive::Codes::Double, doubleText(value));
    return *this;
}

OutStream& TextOutStream::operator<<(bool value)
{
    writeElement(Archive::Codes::Bool, value ? QStringLiteral("1") : QStringLiteral("0"));
    return *this;
}

OutStream& TextOutStream::operator<<(const QString& value)
{
    writeElement(Archive::Codes::String, escaped(value));
    return *this;
}

OutStream& TextOutStream::operator<<(const QPoint& value)
{
    // Code 17 has no name, so the tag refuses it.
    writeElement(Archive::Codes::Point,
                 joined({QString::number(value.x()), QString::number(value.y())}));
    return *this;
}

OutStream& TextOutStream::operator<<(const QPointF& value)
{
    writeElement(Archive::Codes::PointF, joined({doubleText(value.x()), doubleText(value.y())}));
    return *this;
}

OutStream& TextOutStream::operator<<(const QByteArray& value)
{
    if (value.contains('<'))
        throw std::runtime_error("The text stream cannot write a byte array holding '<'");
    // The bytes travel as UTF-8 text: anything else would come back changed.
    if (QString::fromUtf8(value).toUtf8() != value)
        throw std::runtime_error("The text stream cannot write a byte array that is not UTF-8");
    writeElement(Archive::Codes::ByteArray, QString::fromUtf8(value));
    return *this;
}

OutStream& TextOutStream::operator<<(const QUuid& value)
{
    writeElement(Archive::Codes::Uuid, value.toString());
    return *this;
}

OutStream& TextOutStream::operator<<(const QDateTime& value)
{
    writeElement(Archive::Codes::QtDateTime, value.toString(Qt::TextDate));
    return *this;
}

OutStream& TextOutStream::operator<<(const QDate& value)
{
    // A date's element closes with the name of QDateTime.
    writeElement(Archive::Codes::Date, value.toString(Qt::TextDate), Archive::Codes::QtDateTime);
    return *this;
}

OutStream& TextOutStream::operator<<(const QTime& value)
{
    writeElement(Archive::Codes::Time, value.toString(Qt::TextDate));
    return *this;
}

OutStream& TextOutStream::operator<<(const QRect& value)
{
    writeElement(Archive::Codes::Rect,
                 joined({QString::number(value.left()), QString::number(value.top()),
                         QString::number(value.width()), QString::number(value.height())}));
    return *this;
}

OutStream& TextOutStream::operator<<(const QRectF& value)
{
    writeElement(Archive::Codes::RectF,
                 joined({doubleText(value.x()), doubleText(value.y()), doubleText(value.width()),
                         doubleText(value.height())}));
    return *this;
}

OutStream& TextOutStream::operator<<(const QSize& value)
{
    writeElement(Archive::Codes::Size,
                 joined({QString::number(value.width()), QString::number(value.height())}));
    return *this;
}

OutStream& TextOutStream::operator<<(const QSizeF& value)
{
    writeElement(Archive::Codes::SizeF,
                 joined({doubleText(value.width()), doubleText(value.height())}));
    return *this;
}

OutStream& TextOutStream::operator<<(const QVariant& value)
{
    if (value.isValid())
        throw std::runtime_error("The text stream cannot write a QVariant value");
    writeElement(Archive::Codes::Variant, QString());
    return *this;
}

OutStream& TextOutStream::operator<<(const QStringList& value)
{
    if (!value.isEmpty())
        throw std::runtime_error("The text stream cannot write a QStringList value");
    writeElement(Archive::Codes::StringList, QString());
    return *this;
}
