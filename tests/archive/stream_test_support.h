// Helpers of the stream tests: exception texts, hex dumps, in-memory binary streams and a
// fixture with a temporary folder for stream files.
#pragma once

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/version_exception.h"
#include "support/address_space_limit.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// A test with a temporary folder to write stream files in and read them back.
class StreamFileTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QByteArray fileBytes(const QString& fileName) const
    {
        QFile file(fileName);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    void writeFile(const QString& fileName, const QByteArray& bytes) const
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
};

// Checks that a reader knowing versions up to `newest` refuses the file of version
// `fileVersion` (a newer one) with a version_exception naming both versions.
template <class Reader>
void expectRefusedAsTooNew(const QString& fileName, quint16 newest, quint16 fileVersion)
{
    Reader reader;
    try {
        reader.open(fileName, newest);
        FAIL() << "accepted a newer file";
    } catch (const version_exception& error) {
        EXPECT_STREQ(error.what(), "File version too new");
        EXPECT_EQ(error.newestVersion, newest);
        EXPECT_EQ(error.fileVersion, fileVersion);
    }
}

using TestSupport::AddressSpaceLimit;

} // namespace StreamTest
