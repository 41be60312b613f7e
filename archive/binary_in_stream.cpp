#include "archive/binary_in_stream.h"

#include "archive/binary_stream_format.h"
#include "archive/registry.h"
#include "archive/version_exception.h"

#include <QIODevice>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

[[noreturn]] void readError()
{
    throw std::runtime_error("Error reading from file");
}

} // namespace

BinaryInStream::BinaryInStream() = default;

BinaryInStream::BinaryInStream(QIODevice* device) : attached(device)
{
    stream.setDevice(device);
    BinaryStreamFormat::configure(stream);
}

BinaryInStream::~BinaryInStream()
{
    stream.setDevice(nullptr);
    if (file.isOpen())
        file.close();
}

void BinaryInStream::open(const QString& fileName, quint16 newestVersion, QByteArray* header)
{
    if (!QFile::exists(fileName))
        throw std::runtime_error("Unable to open file, file doesn't exist");
    stream.setDevice(nullptr);
    attached = nullptr;
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to open file");
    stream.setDevice(&file);
    BinaryStreamFormat::configure(stream);
    quint64 magic = 0;
    stream >> magic;
    if (stream.status() != QDataStream::Ok || magic != BinaryStreamFormat::magic)
        throw std::runtime_error("Error file not in valid format");
    quint16 fileVersion = 0;
    QByteArray headerBytes;
    stream >> fileVersion >> headerBytes;
    if (stream.status() != QDataStream::Ok)
        throw std::runtime_error("Error reading file header");
    if (header)
        *header = headerBytes;
    version = fileVersion;
    if (fileVersion > newestVersion)
        throw version_exception(newestVersion, fileVersion);
}

bool BinaryInStream::isReadable() const
{
    return attached != nullptr || (file.isOpen() && file.isReadable());
}

#define ZELKOR_BINARY_READ(Type)                                                                   \
    InStream& BinaryInStream::operator>>(Type& value)                                              \
    {                                                                                              \
        stream >> value;                                                                           \
        return *this;                                                                              \
    }

ZELKOR_BINARY_READ(qint64)
ZELKOR_BINARY_READ(qint32)
ZELKOR_BINARY_READ(qint16)
ZELKOR_BINARY_READ(qint8)
ZELKOR_BINARY_READ(quint64)
ZELKOR_BINARY_READ(quint32)
ZELKOR_BINARY_READ(quint16)
ZELKOR_BINARY_READ(quint8)
ZELKOR_BINARY_READ(float)
ZELKOR_BINARY_READ(double)
ZELKOR_BINARY_READ(bool)
ZELKOR_BINARY_READ(QString)
ZELKOR_BINARY_READ(QPoint)
ZELKOR_BINARY_READ(QPointF)
ZELKOR_BINARY_READ(QByteArray)
ZELKOR_BINARY_READ(QUuid)
ZELKOR_BINARY_READ(QDateTime)
ZELKOR_BINARY_READ(QDate)
ZELKOR_BINARY_READ(QTime)
ZELKOR_BINARY_READ(QRect)
ZELKOR_BINARY_READ(QRectF)
ZELKOR_BINARY_READ(QSize)
ZELKOR_BINARY_READ(QSizeF)
ZELKOR_BINARY_READ(QVariant)

#undef ZELKOR_BINARY_READ

InStream& BinaryInStream::operator>>(QStringList& value)
{
    // Element by element: QDataStream's own list reader reserves the stored count up front.
    value.clear();
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString text;
        stream >> text;
        if (stream.status() == QDataStream::Ok)
            value.append(text);
    }
    if (stream.status() != QDataStream::Ok)
        value.clear();
    return *this;
}

quint16 BinaryInStream::readTagValue()
{
    quint16 code = 0;
    stream >> code;
    if (failed())
        readError();
    return code;
}

int BinaryInStream::readOpeningTag(int code)
{
    if (readTagValue() != static_cast<quint16>(code))
        throw std::runtime_error(QStringLiteral("Tag mismatch when trying to read opening tag %1")
                                     .arg(Archive::Registry::nameOf(code))
                                     .toLatin1()
                                     .toStdString());
    return code;
}

void BinaryInStream::readClosingTag(int) {}

void BinaryInStream::readRawData(char* buffer, std::size_t length)
{
    while (length > 0 && stream.status() == QDataStream::Ok) {
        const int chunk = static_cast<int>(std::min<std::size_t>(length, INT_MAX));
        if (stream.readRawData(buffer, chunk) != chunk)
            stream.setStatus(QDataStream::ReadPastEnd);
        buffer += chunk;
        length -= static_cast<std::size_t>(chunk);
    }
}

int BinaryInStream::peekTag()
{
    QIODevice* device = source();
    char bytes[2] = {0, 0};
    if (failed() || device->peek(bytes, 2) != 2)
        readError();
    return (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
}

bool BinaryInStream::failed() const
{
    return stream.device() == nullptr || stream.status() != QDataStream::Ok;
}

QIODevice* BinaryInStream::source() const
{
    return stream.device();
}
