#include "archive/binary_in_stream.h"

#include "archive/binary_stream_format.h"
#include "archive/registry.h"
#include "archive/stored_variant_types.h"

#include <QByteArrayList>
#include <QIODevice>
#include <QMetaType>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>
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

// Peeks `count` bytes without consuming them; fewer when the data ends first.
QByteArray peekBytes(QDataStream& stream, qint64 count)
{
    QIODevice* device = stream.device();
    return device ? device->peek(count) : QByteArray();
}

quint32 peekVariantType(QDataStream& stream)
{
    const QByteArray bytes = peekBytes(stream, 4);
    if (bytes.size() != 4)
        return QMetaType::UnknownType;
    return qFromBigEndian<quint32>(bytes.constData());
}

void refuseVariant(QDataStream& stream, QVariant& value)
{
    stream.setStatus(QDataStream::ReadCorruptData);
    value = QVariant();
}

// Longer than any type name the program registers: such a name is taken as corrupt data.
constexpr quint32 maxUserTypeNameBytes = 256;

// A variant of a program type: the type id, the null flag, the type's name (as a byte array
// with its terminating zero) and the value. The name is looked at before anything is read, and
// only a type allowed for stored records is handed to its registered reader.
void readUserVariant(QDataStream& stream, QVariant& value)
{
    constexpr qint64 nameOffset = 4 + 1 + 4;
    const QByteArray head = peekBytes(stream, nameOffset);
    if (head.size() != nameOffset) {
        stream >> value; // too short for any value: fails at the end of the data
        return;
    }
    const quint32 nameBytes = qFromBigEndian<quint32>(head.constData() + 5);
    if (nameBytes == 0 || nameBytes > maxUserTypeNameBytes)
        return refuseVariant(stream, value);
    QByteArray name = peekBytes(stream, nameOffset + nameBytes).mid(int(nameOffset));
    if (name.size() != int(nameBytes))
        return refuseVariant(stream, value);
    if (name.endsWith('\0'))
        name.chop(1);
    if (!Archive::StoredVariantTypes::allowsUserType(name) ||
        QMetaType::type(name.constData()) == QMetaType::UnknownType)
        return refuseVariant(stream, value);
    stream >> value;
}

QVariant readVariantList(QDataStream& stream, int depth)
{
    QVariantList list;
    readCounted(stream, [&] {
        QVariant element;
        readVariant(stream, element, depth + 1);
        if (stream.status() == QDataStream::Ok)
            list.append(element);
    });
    return list;
}

// Reads the container held by a variant, after its type and null flag.
QVariant readVariantContainer(QDataStream& stream, Archive::StoredVariantTypes::Kind kind,
                              int depth)
{
    using Kind = Archive::StoredVariantTypes::Kind;
    switch (kind) {
    case Kind::List:
        return readVariantList(stream, depth);
    case Kind::StringList: {
        QStringList list;
        readList(stream, list);
        return list;
    }
    case Kind::ByteArrayList: {
        QByteArrayList list;
        readList(stream, list);
        return QVariant::fromValue(list);
    }
    case Kind::Map: {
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

// Only the types that stored records hold are read: Qt's own readers of the others (polygons,
// regions, images, pixmaps, ...) reserve what a count or a header claims, or need a GUI
// application. Containers are read here element by element.
void readVariant(QDataStream& stream, QVariant& value, int depth)
{
    using Kind = Archive::StoredVariantTypes::Kind;
    value = QVariant();
    if (stream.status() != QDataStream::Ok)
        return;
    const Kind kind = Archive::StoredVariantTypes::kindOf(peekVariantType(stream));
    switch (kind) {
    case Kind::Refused:
        return refuseVariant(stream, value);
    case Kind::Plain:
        stream >> value;
        return;
    case Kind::UserType:
        return readUserVariant(stream, value);
    default:
        break;
    }
    if (depth >= maxVariantDepth)
        return refuseVariant(stream, value);
    quint32 typeId = 0;
    qint8 isNull = 0;
    stream >> typeId >> isNull;
    value = readVariantContainer(stream, kind, depth);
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
    stream.resetStatus();
    attached = nullptr;
    memory.close();
    bytes.clear();
    position = 0;
    inMemory = false;
    openForReading(file, fileName);
    if (file.size() <= memoryLimit) {
        bytes = file.readAll();
        memory.setBuffer(&bytes);
        memory.open(QIODevice::ReadOnly);
        stream.setDevice(&memory);
        inMemory = true;
    } else {
        stream.setDevice(&file);
    }
    BinaryStreamFormat::configure(stream);
    quint64 magic = 0;
    *this >> magic;
    if (failed() || magic != BinaryStreamFormat::magic)
        throw std::runtime_error("Error file not in valid format");
    quint16 fileVersion = 0;
    QByteArray headerBytes;
    *this >> fileVersion >> headerBytes;
    if (failed())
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

bool BinaryInStream::take(void* out, qint64 count)
{
    const qint64 available = bytes.size() - position;
    if (count <= available) {
        std::memcpy(out, bytes.constData() + position, std::size_t(count));
        position += count;
        return true;
    }
    if (available > 0)
        std::memcpy(out, bytes.constData() + position, std::size_t(available));
    position = bytes.size();
    stream.setStatus(QDataStream::ReadPastEnd);
    return false;
}

// As QDataStream: big-endian, and 0 after a short read. A whole value in memory is copied at
// a fixed size, which the compiler turns into one load; `take` handles the short read.
template <class T> void BinaryInStream::readNumber(T& value)
{
    if (!inMemory) {
        stream >> value;
        return;
    }
    T raw;
    if (qint64(sizeof(raw)) <= bytes.size() - position) {
        std::memcpy(&raw, bytes.constData() + position, sizeof(raw));
        position += qint64(sizeof(raw));
        value = qFromBigEndian(raw);
        return;
    }
    value = take(&raw, sizeof(raw)) ? qFromBigEndian(raw) : T(0);
}

template <class Read> void BinaryInStream::throughDataStream(Read read)
{
    if (inMemory)
        memory.seek(position);
    read();
    if (inMemory)
        position = memory.pos();
}

InStream& BinaryInStream::operator>>(qint64& value)
{
    readNumber(value);
    return *this;
}

InStream& BinaryInStream::operator>>(qint32& value)
{
    readNumber(value);
    return *this;
}

InStream& BinaryInStream::operator>>(qint16& value)
{
    readNumber(value);
    return *this;
}

InStream& BinaryInStream::operator>>(qint8& value)
{
    readNumber(value);
    return *this;
}

InStream& BinaryInStream::operator>>(quint64& value)
{
    readNumber(value);
    return *this;
}

InStream& BinaryInStream::operator>>(quint32& value)
{
    readNumber(value);
    return *this;
}

InStream& BinaryInStream::operator>>(quint16& value)
{
    readNumber(value);
    return *this;
}

InStream& BinaryInStream::operator>>(quint8& value)
{
    readNumber(value);
    return *this;
}

// Floating point values are stored as doubles (double precision); floats are narrowed.
InStream& BinaryInStream::operator>>(float& value)
{
    if (!inMemory) {
        stream >> value;
        return *this;
    }
    double wide = 0;
    *this >> wide;
    value = float(wide);
    return *this;
}

InStream& BinaryInStream::operator>>(double& value)
{
    if (!inMemory) {
        stream >> value;
        return *this;
    }
    quint64 bits = 0;
    readNumber(bits);
    std::memcpy(&value, &bits, sizeof(value));
    return *this;
}

InStream& BinaryInStream::operator>>(bool& value)
{
    qint8 byte = 0;
    readNumber(byte);
    value = byte != 0;
    return *this;
}

// A byte length (0xFFFFFFFF for a null string), then UTF-16 code units. A length beyond the
// data clears the string: nothing is allocated for bytes that are not there.
InStream& BinaryInStream::operator>>(QString& value)
{
    if (!inMemory) {
        stream >> value;
        return *this;
    }
    quint32 length = 0;
    readNumber(length);
    if (length == 0xFFFFFFFFu) {
        value.clear();
        return *this;
    }
    if (length % 2 != 0) {
        value.clear();
        stream.setStatus(QDataStream::ReadCorruptData);
        return *this;
    }
    if (qint64(length) > bytes.size() - position) {
        value.clear();
        position = bytes.size();
        stream.setStatus(QDataStream::ReadPastEnd);
        return *this;
    }
    if (length == 0) {
        value = QString(QLatin1String(""));
        return *this;
    }
    const int units = int(length / 2);
    value = QString(units, Qt::Uninitialized);
    qFromBigEndian<quint16>(bytes.constData() + position, units, value.data());
    position += length;
    return *this;
}

InStream& BinaryInStream::operator>>(QPoint& value)
{
    qint32 x = 0, y = 0;
    readNumber(x);
    readNumber(y);
    value = QPoint(x, y);
    return *this;
}

InStream& BinaryInStream::operator>>(QPointF& value)
{
    double x = 0, y = 0;
    *this >> x >> y;
    value = QPointF(x, y);
    return *this;
}

// A length (0xFFFFFFFF for a null array), then the bytes; a length beyond the data clears it.
InStream& BinaryInStream::operator>>(QByteArray& value)
{
    if (!inMemory) {
        stream >> value;
        return *this;
    }
    value.clear();
    quint32 length = 0;
    readNumber(length);
    if (length == 0xFFFFFFFFu)
        return *this;
    if (qint64(length) > bytes.size() - position) {
        position = bytes.size();
        stream.setStatus(QDataStream::ReadPastEnd);
        return *this;
    }
    value = QByteArray(bytes.constData() + position, int(length));
    position += length;
    return *this;
}

// 16 bytes in RFC 4122 order; a short read leaves the value as it was.
InStream& BinaryInStream::operator>>(QUuid& value)
{
    if (!inMemory) {
        stream >> value;
        return *this;
    }
    char raw[16];
    if (take(raw, sizeof(raw)))
        value = QUuid::fromRfc4122(QByteArray::fromRawData(raw, sizeof(raw)));
    return *this;
}

InStream& BinaryInStream::operator>>(QDateTime& value)
{
    throughDataStream([&] { stream >> value; });
    return *this;
}

InStream& BinaryInStream::operator>>(QDate& value)
{
    throughDataStream([&] { stream >> value; });
    return *this;
}

InStream& BinaryInStream::operator>>(QTime& value)
{
    throughDataStream([&] { stream >> value; });
    return *this;
}

// Left, top, right and bottom.
InStream& BinaryInStream::operator>>(QRect& value)
{
    qint32 left = 0, top = 0, right = 0, bottom = 0;
    readNumber(left);
    readNumber(top);
    readNumber(right);
    readNumber(bottom);
    value.setCoords(left, top, right, bottom);
    return *this;
}

InStream& BinaryInStream::operator>>(QRectF& value)
{
    double x = 0, y = 0, width = 0, height = 0;
    *this >> x >> y >> width >> height;
    value.setRect(x, y, width, height);
    return *this;
}

InStream& BinaryInStream::operator>>(QSize& value)
{
    qint32 width = 0, height = 0;
    readNumber(width);
    readNumber(height);
    value = QSize(width, height);
    return *this;
}

InStream& BinaryInStream::operator>>(QSizeF& value)
{
    double width = 0, height = 0;
    *this >> width >> height;
    value = QSizeF(width, height);
    return *this;
}

InStream& BinaryInStream::operator>>(QVariant& value)
{
    throughDataStream([&] { readVariant(stream, value, 0); });
    return *this;
}

InStream& BinaryInStream::operator>>(QStringList& value)
{
    throughDataStream([&] { readList(stream, value); });
    return *this;
}

quint16 BinaryInStream::readTagValue()
{
    quint16 code = 0;
    readNumber(code);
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
        if (inMemory)
            take(buffer, chunk);
        else if (stream.readRawData(buffer, chunk) != chunk)
            stream.setStatus(QDataStream::ReadPastEnd);
        buffer += chunk;
        length -= static_cast<std::size_t>(chunk);
    }
}

int BinaryInStream::peekTag()
{
    char next[2] = {0, 0};
    if (inMemory) {
        if (failed() || bytes.size() - position < 2)
            throwReadError();
        std::memcpy(next, bytes.constData() + position, 2);
    } else if (failed() || source()->peek(next, 2) != 2) {
        throwReadError();
    }
    return (static_cast<unsigned char>(next[0]) << 8) | static_cast<unsigned char>(next[1]);
}

bool BinaryInStream::failed() const
{
    return stream.device() == nullptr || stream.status() != QDataStream::Ok;
}

QIODevice* BinaryInStream::source() const
{
    return stream.device();
}
