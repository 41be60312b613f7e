// Helpers of the stream tests: exception texts, hex dumps and in-memory binary streams.
#pragma once

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"

#include <QBuffer>
#include <QByteArray>

#include <functional>
#include <memory>
#include <string>

namespace StreamTest {

template <class Exception = std::exception, class Call> std::string errorText(Call call)
{
    try {
        call();
    } catch (const Exception& error) {
        return error.what();
    }
    return "no exception";
}

inline std::string hex(const QByteArray& bytes)
{
    return bytes.toHex().toStdString();
}

// The bytes a writer puts on an attached buffer.
inline QByteArray written(const std::function<void(OutStream&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(1, &buffer);
    write(out);
    return bytes;
}

// A reader over a copy of the bytes.
class MemoryReader
{
public:
    explicit MemoryReader(const QByteArray& bytes) : data(bytes), buffer(&data), in(nullptr)
    {
        buffer.open(QIODevice::ReadOnly);
        in = std::make_unique<BinaryInStream>(&buffer);
    }
    BinaryInStream& stream() { return *in; }

private:
    QByteArray data;
    QBuffer buffer;
    std::unique_ptr<BinaryInStream> in;
};

} // namespace StreamTest
