#include "archive/binary_in_stream.h"

#include "archive/binary_stream_format.h"
#include "archive/registry.h"

#include <QByteArrayList>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// Qt's own readers of lists reserve the count found in the stream, so lists, and the variants
// that hold lists, are read here element by element: a hostile count ends at the end of the data
// instead of allocating what it claims.
template <class Read> void readCounted(QDataStream& stream, Read read)
{
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i)
        read();
}

template <class List> void readList(QDataStream& stream, List& list)
{
    list.clear();
    readCounted(stream, [&] {
        typename List::value_type element;
        stream >> element;
        if (stream.status() == QDataStream::Ok)
            list.append(element);
    });
    if (stream.status() != QDataStream::Ok)
        list.clear();
}

// Deeper nesting than any stored value uses is taken as corrupt data, before it exhausts the
// stack.
constexpr int maxVariantDepth = 64;

void readVariant(QDataStream& stream, QVariant& value, int depth);

template <class Map> void readVariantMap(QDataStream& stream, Map& map, int depth)
{
    readCounted(stream, [&] {
        QString key;
        QVariant element;
        stream >> key;
        readVariant(stream, element, depth + 1);
        if (stream.status() == QDataStream::Ok)
            map.insert(key, element);
    });
}

quint32 peekVariantType(QDataStream& stream)
{
    uchar bytes[4] = {0, 0, 0, 0};
    QIODevice* device = stream.device();
    if (device == nullptr || device->peek(reinterpret_cast<char*>(bytes), 4) != 4)
        return QMetaType::UnknownType;
    return qFromBigEndian<quint32>(bytes);
}

// Reads the container held by a variant of the given type, after its type and null flag.
QVariant readVariantContainer(QDataStream& stream, quint32 type, int depth)
{
    switch (type) {
    case QMetaType::QVariantList: {
        QVariantList list;
        readCounted(stream, [&] {
            QVariant element;
            readVariant(stream, element, depth + 1);
            if (stream.status() == QDataStream::Ok)
                list.append(element);
        });
        return list;
    }
    case QMetaType::QStringList: {
        QStringList list;
        readList(stream, list);
        return list;
    }
    case QMetaType::QByteArrayList: {
        QByteArrayList list;
        readList(stream, list);
        return QVariant::fromValue(list);
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        readVariantMap(stream, map, depth);
        return map;
    }
    default: {
        QVariantHash hash;
        readVariantMap(stream, hash, depth);
        return hash;
    }
    }
}

void readVariant(QDataStream& stream, QVariant& value, int depth)
{
    const quint32 type = peekVariantType(stream);
    const bool container = type == QMetaType::QVariantList || type == QMetaType::QStringList ||
                           type == QMetaType::QByteArrayList || type == QMetaType::QVariantMap ||
                           type == QMetaType::QVariantHash;
    if (!container) {
        stream >> value;
        return;
    }
    if (depth >= maxVariantDepth) {
        stream.setStatus(QDataStream::ReadCorruptData);
        value = QVariant();
        return;
    }
    quint32 typeId = 0;
    qint8 isNull = 0;
    stream >> typeId >> isNull;
    value = readVariantContainer(stream, type, depth);
    if (stream.status() != QDataStream::Ok)
        value = QVariant();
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
    stream.setDevice(nullptr);
    attached = nullptr;
    openForReading(file, fileName);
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
    checkVersion(newestVersion);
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

#undef ZELKOR_BINARY_READ

InStream& BinaryInStream::operator>>(QVariant& value)
{
    readVariant(stream, value, 0);
    return *this;
}

InStream& BinaryInStream::operator>>(QStringList& value)
{
    readList(stream, value);
    return *this;
}

quint16 BinaryInStream::readTagValue()
{
    quint16 code = 0;
    stream >> code;
    if (failed())
        throwReadError();
    return code;
}

int BinaryInStream::readOpeningTag(int code)
{
    if (readTagValue() != static_cast<quint16>(code))
        throwTagMismatch(code);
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
        throwReadError();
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
