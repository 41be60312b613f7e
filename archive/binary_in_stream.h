// Reader of the binary object stream: a file with a magic number, a format version and an
// optional header, or an attached in-memory device (clipboard data and the like). Values are
// big-endian in QDataStream's version 16 encoding.
//
// A file is read into memory whole (up to `memoryLimit` bytes), and the values that every record
// is made of (numbers, texts, byte arrays, geometry, uuids, tags) are decoded from those bytes
// here, exactly as QDataStream decodes them; the others go through a QDataStream over the same
// bytes. Loading a database is bound by these reads, and QIODevice's per-read cost would
// dominate it.
#pragma once

#include "archive/in_stream.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>

class QIODevice;

class BinaryInStream final : public InStream
{
public:
    BinaryInStream();
    // Reads straight from a device that the caller keeps open; no header is read and the version
    // stays NoVersion. The device must support position and seek.
    explicit BinaryInStream(QIODevice* device);
    ~BinaryInStream() override;

    // Files above this size are read through the data stream from the file itself.
    static constexpr qint64 memoryLimit = qint64(256) << 20;

    // Opens the file and reads its header (stored into header when given). Throws
    // std::runtime_error for a missing, unreadable or malformed file, and version_exception for
    // a version newer than newestVersion.
    void open(const QString& fileName, quint16 newestVersion, QByteArray* header = nullptr);

    bool isReadable() const override;

    using InStream::operator>>;
    InStream& operator>>(qint64& value) override;
    InStream& operator>>(qint32& value) override;
    InStream& operator>>(qint16& value) override;
    InStream& operator>>(qint8& value) override;
    InStream& operator>>(quint64& value) override;
    InStream& operator>>(quint32& value) override;
    InStream& operator>>(quint16& value) override;
    InStream& operator>>(quint8& value) override;
    InStream& operator>>(float& value) override;
    InStream& operator>>(double& value) override;
    InStream& operator>>(bool& value) override;
    InStream& operator>>(QString& value) override;
    InStream& operator>>(QPoint& value) override;
    InStream& operator>>(QPointF& value) override;
    InStream& operator>>(QByteArray& value) override;
    InStream& operator>>(QUuid& value) override;
    InStream& operator>>(QDateTime& value) override;
    InStream& operator>>(QDate& value) override;
    InStream& operator>>(QTime& value) override;
    InStream& operator>>(QRect& value) override;
    InStream& operator>>(QRectF& value) override;
    InStream& operator>>(QSize& value) override;
    InStream& operator>>(QSizeF& value) override;
    InStream& operator>>(QVariant& value) override;
    InStream& operator>>(QStringList& value) override;

    int readOpeningTag(int code) override;
    void readClosingTag(int code) override;
    void readRawData(char* buffer, std::size_t length) override;
    int peekTag() override;
    bool failed() const override;

private:
    quint16 readTagValue();
    QIODevice* source() const;
    // Copies the next `count` bytes of the file's bytes in memory; on a short read it takes what
    // is left and marks the stream as read past its end.
    bool take(void* out, qint64 count);
    template <class T> void readNumber(T& value);
    // Runs a read through the data stream; with the file's bytes in memory, the stream's buffer
    // is placed at the current position first and the position follows the read.
    template <class Read> void throughDataStream(Read read);

    QFile file;
    QIODevice* attached = nullptr;
    QByteArray bytes;
    QBuffer memory;
    qint64 position = 0;
    bool inMemory = false;
    QDataStream stream;
};
