#include "archive/binary_out_stream.h"

#include "archive/binary_stream_format.h"
#include "zelkor_core/debug_print.h"

#include <QIODevice>

#include <algorithm>
#include <climits>
#include <stdexcept>

BinaryOutStream::BinaryOutStream(quint16 version) : OutStream(version) {}

BinaryOutStream::BinaryOutStream(quint16 version, QIODevice* device)
    : OutStream(version), attached(device)
{
    stream.setDevice(device);
    BinaryStreamFormat::configure(stream);
}

BinaryOutStream::~BinaryOutStream()
{
    try {
        close();
    } catch (const std::exception& error) {
        _gDebugPrint("BinaryOutStream close failed: %s", error.what());
    }
}

void BinaryOutStream::open(const QString& fileName, const QByteArray* header)
{
    stream.setDevice(nullptr);
    attached = nullptr;
    openForWriting(file, fileName);
    stream.setDevice(&file);
    BinaryStreamFormat::configure(stream);
    stream << BinaryStreamFormat::magic << version << (header ? *header : QByteArray());
    if (stream.status() != QDataStream::Ok)
        throwWriteError(file);
}

void BinaryOutStream::close()
{
    if (attached != nullptr || !file.isOpen())
        return;
    const bool written = stream.status() == QDataStream::Ok;
    stream.setDevice(nullptr);
    finishFile(file, written, "BinaryOutStream file flush failed");
}

bool BinaryOutStream::isWritable() const
{
    return attached == nullptr && file.isOpen() && file.isWritable();
}

#define ZELKOR_BINARY_WRITE(Type)                                                                  \
    OutStream& BinaryOutStream::operator<<(Type value)                                             \
    {                                                                                              \
        stream << value;                                                                           \
        return *this;                                                                              \
    }

ZELKOR_BINARY_WRITE(qint64)
ZELKOR_BINARY_WRITE(qint32)
ZELKOR_BINARY_WRITE(qint16)
ZELKOR_BINARY_WRITE(qint8)
ZELKOR_BINARY_WRITE(quint64)
ZELKOR_BINARY_WRITE(quint32)
ZELKOR_BINARY_WRITE(quint16)
ZELKOR_BINARY_WRITE(quint8)
ZELKOR_BINARY_WRITE(float)
ZELKOR_BINARY_WRITE(double)
ZELKOR_BINARY_WRITE(bool)
ZELKOR_BINARY_WRITE(const QString&)
ZELKOR_BINARY_WRITE(const QPoint&)
ZELKOR_BINARY_WRITE(const QPointF&)
ZELKOR_BINARY_WRITE(const QByteArray&)
ZELKOR_BINARY_WRITE(const QUuid&)
ZELKOR_BINARY_WRITE(const QDateTime&)
ZELKOR_BINARY_WRITE(const QDate&)
ZELKOR_BINARY_WRITE(const QTime&)
ZELKOR_BINARY_WRITE(const QRect&)
ZELKOR_BINARY_WRITE(const QRectF&)
ZELKOR_BINARY_WRITE(const QSize&)
ZELKOR_BINARY_WRITE(const QSizeF&)
ZELKOR_BINARY_WRITE(const QVariant&)
ZELKOR_BINARY_WRITE(const QStringList&)

#undef ZELKOR_BINARY_WRITE

void BinaryOutStream::writeOpeningTag(int code, bool)
{
    stream << static_cast<quint16>(code);
}

void BinaryOutStream::writeClosingTag(int) {}

void BinaryOutStream::writeRawData(const char* data, std::size_t length)
{
    while (length > 0) {
        const int chunk = static_cast<int>(std::min<std::size_t>(length, INT_MAX));
        if (stream.writeRawData(data, chunk) != chunk)
            stream.setStatus(QDataStream::WriteFailed);
        data += chunk;
        length -= static_cast<std::size_t>(chunk);
    }
}
