// Helpers for the scheduling value tests: bytes built with QDataStream in the binary stream's
// encoding, and reading and writing through the binary object stream at a chosen version.
#pragma once

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <functional>

namespace SchedulingTest {

constexpr quint16 currentVersion = 738;

// A QDataStream writing the bytes of a stored record field by field (tags as u16).
class RecordBytes
{
public:
    RecordBytes() : stream(&data, QIODevice::WriteOnly) { stream.setVersion(16); }
    template <class T> RecordBytes& operator<<(const T& value)
    {
        stream << value;
        return *this;
    }
    const QByteArray& bytes() const { return data; }
    operator QByteArray() const { return data; }

private:
    QByteArray data;
    QDataStream stream;
};

// Runs read over the bytes at the version; whether every byte was consumed without failure.
inline bool readRecordBytes(const QByteArray& bytes, quint16 version,
                            const std::function<void(InStream&)>& read)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    in.version = version;
    read(in);
    return buffer.atEnd() && !in.failed();
}

inline QByteArray writeRecordBytes(const std::function<void(OutStream&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(currentVersion, &buffer);
    write(out);
    return bytes;
}

} // namespace SchedulingTest
