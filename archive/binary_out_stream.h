// Writer of the binary object stream: a file with a magic number, the format version and an
// optional header, or an attached in-memory device (written without a header). Values are
// big-endian in QDataStream's version 16 encoding.
#pragma once

#include "archive/out_stream.h"

#include <QDataStream>
#include <QFile>

class QIODevice;

class BinaryOutStream : public OutStream
{
public:
    explicit BinaryOutStream(quint16 version);
    // Writes straight to a device that the caller keeps open; no header is written.
    BinaryOutStream(quint16 version, QIODevice* device);
    // Closes the file; a failure there is logged, since a destructor cannot report it. Call
    // close() to learn of it.
    ~BinaryOutStream() override;

    // Creates or truncates the file and writes the header (a null header when none is given).
    void open(const QString& fileName, const QByteArray* header = nullptr);
    // Flushes and closes the file; throws "Error writing to file" when any write, the flush or
    // the close failed. Does nothing on an attached device or a closed stream.
    void close();

    bool isWritable() const override;

    using OutStream::operator<<;
    OutStream& operator<<(qint64 value) override;
    OutStream& operator<<(qint32 value) override;
    OutStream& operator<<(qint16 value) override;
    OutStream& operator<<(qint8 value) override;
    OutStream& operator<<(quint64 value) override;
    OutStream& operator<<(quint32 value) override;
    OutStream& operator<<(quint16 value) override;
    OutStream& operator<<(quint8 value) override;
    OutStream& operator<<(float value) override;
    OutStream& operator<<(double value) override;
    OutStream& operator<<(bool value) override;
    OutStream& operator<<(const QString& value) override;
    OutStream& operator<<(const QPoint& value) override;
    OutStream& operator<<(const QPointF& value) override;
    OutStream& operator<<(const QByteArray& value) override;
    OutStream& operator<<(const QUuid& value) override;
    OutStream& operator<<(const QDateTime& value) override;
    OutStream& operator<<(const QDate& value) override;
    OutStream& operator<<(const QTime& value) override;
    OutStream& operator<<(const QRect& value) override;
    OutStream& operator<<(const QRectF& value) override;
    OutStream& operator<<(const QSize& value) override;
    OutStream& operator<<(const QSizeF& value) override;
    OutStream& operator<<(const QVariant& value) override;
    OutStream& operator<<(const QStringList& value) override;

    void writeOpeningTag(int code, bool nested) override;
    void writeClosingTag(int code) override;
    void writeRawData(const char* data, std::size_t length) override;

private:
    QFile file;
    QIODevice* attached = nullptr;
    QDataStream stream;
};
