// Byte streams for the stored-format tests: records built field by field in the binary stream's
// encoding (big-endian, QDataStream version 16, tags as u16, closing tags without bytes), read
// through the binary object stream at a chosen archive version, and the bytes the binary writer
// produces at the current version.
#pragma once

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <functional>

namespace StreamBytes {

constexpr quint16 currentVersion = 738;

// Builds the bytes of a stored record one field at a time.
class Bytes
{
public:
    Bytes() : stream(&data, QIODevice::WriteOnly) { stream.setVersion(16); }

    Bytes& u8(quint8 v) { return put(v); }
    Bytes& i8(qint8 v) { return put(v); }
    Bytes& u16(quint16 v) { return put(v); }
    Bytes& i16(qint16 v) { return put(v); }
    Bytes& u32(quint32 v) { return put(v); }
    Bytes& i32(qint32 v) { return put(v); }
    Bytes& u64(quint64 v) { return put(v); }
    Bytes& boolean(bool v) { return put(v); }
    Bytes& text(const QString& v) { return put(v); }
    Bytes& uuid(const QUuid& v) { return put(v); }
    Bytes& variant(const QVariant& v) { return put(v); }
    // Any value QDataStream writes (QTime, QDate, ...), in its version 16 encoding.
    template <class T> Bytes& value(const T& v) { return put(v); }
    // An opening tag; closing tags have no bytes in the binary stream.
    Bytes& tag(quint16 code) { return put(code); }
    Bytes& raw(const QByteArray& bytes)
    {
        stream.writeRawData(bytes.constData(), bytes.size());
        return *this;
    }
    // A tagged container header: the tag and the count.
    Bytes& block(quint16 code, quint32 count) { return tag(code).u32(count); }

    const QByteArray& bytes() const { return data; }

private:
    template <class T> Bytes& put(const T& v)
    {
        stream << v;
        return *this;
    }

    QByteArray data;
    QDataStream stream;
};

// Runs read on a binary stream over the bytes at an archive version, after prepare (when
// given) has set up the stream's context. Answers whether every byte was consumed.
inline bool readBinary(const QByteArray& bytes, quint16 version,
                       const std::function<void(InStream&)>& read,
                       const std::function<void(InStream&)>& prepare = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    in.version = version;
    if (prepare)
        prepare(in);
    read(in);
    return buffer.atEnd() && !in.failed();
}

// The bytes the binary writer produces at the current version.
inline QByteArray writeBytes(const std::function<void(OutStream&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(currentVersion, &buffer);
    write(out);
    return bytes;
}

} // namespace StreamBytes
