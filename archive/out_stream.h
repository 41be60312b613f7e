// Abstract writer of object streams: the counterpart of `InStream`, with the same typed
// operations in the same order. The binary and the text stream implement it.
//
// Writes chain: `out << id << name;`. The nested flag of an opening tag says that the element
// holds further tagged values; only the text form uses it, for its layout.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUuid>
#include <QVariant>

#include <boost/dynamic_bitset.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>

class DateTime;
class QFile;
class QFileDevice;

class OutStream
{
public:
    explicit OutStream(quint16 version) : version(version) {}
    OutStream(const OutStream&) = delete;
    OutStream& operator=(const OutStream&) = delete;
    virtual ~OutStream();

    virtual bool isWritable() const = 0;

    virtual OutStream& operator<<(qint64 value) = 0;
    virtual OutStream& operator<<(qint32 value) = 0;
    virtual OutStream& operator<<(qint16 value) = 0;
    virtual OutStream& operator<<(qint8 value) = 0;
    virtual OutStream& operator<<(quint64 value) = 0;
    virtual OutStream& operator<<(quint32 value) = 0;
    virtual OutStream& operator<<(quint16 value) = 0;
    virtual OutStream& operator<<(quint8 value) = 0;
    virtual OutStream& operator<<(float value) = 0;
    virtual OutStream& operator<<(double value) = 0;
    virtual OutStream& operator<<(bool value) = 0;
    virtual OutStream& operator<<(const QString& value) = 0;
    virtual OutStream& operator<<(const QPoint& value) = 0;
    virtual OutStream& operator<<(const QPointF& value) = 0;
    virtual OutStream& operator<<(const QByteArray& value) = 0;
    virtual OutStream& operator<<(const QUuid& value) = 0;
    virtual OutStream& operator<<(const QDateTime& value) = 0;
    virtual OutStream& operator<<(const QDate& value) = 0;
    virtual OutStream& operator<<(const QTime& value) = 0;
    virtual OutStream& operator<<(const QRect& value) = 0;
    virtual OutStream& operator<<(const QRectF& value) = 0;
    virtual OutStream& operator<<(const QSize& value) = 0;
    virtual OutStream& operator<<(const QSizeF& value) = 0;
    virtual OutStream& operator<<(const QVariant& value) = 0;
    virtual OutStream& operator<<(const QStringList& value) = 0;
    // Tag 24: the bit count, then (count + 7) / 8 bytes, least significant bit first.
    virtual OutStream& operator<<(const boost::dynamic_bitset<std::uint64_t>& value);
    // Tag 35: the seven bytes in field order.
    virtual OutStream& operator<<(const DateTime& value);
    // Durations: the count as a signed 64-bit value.
    virtual OutStream& operator<<(std::chrono::seconds value);
    virtual OutStream& operator<<(std::chrono::milliseconds value);

    virtual void writeOpeningTag(int code, bool nested) = 0;
    virtual void writeClosingTag(int code) = 0;
    virtual void writeRawData(const char* data, std::size_t length) = 0;

    // The platform's 64-bit integer types, for callers holding std::int64_t / std::uint64_t.
    OutStream& operator<<(long value) { return *this << static_cast<qint64>(value); }
    OutStream& operator<<(unsigned long value) { return *this << static_cast<quint64>(value); }
    // A C string would silently become a bool; write a QString instead.
    OutStream& operator<<(const char*) = delete;

    // Format version written into the file header.
    const quint16 version;

protected:
    // Creates or truncates the file for writing; throws "Unable to open file".
    static void openForWriting(QFile& file, const QString& fileName);
    // Flushes the file and every standard I/O output stream and closes the file. Throws "Error
    // writing to file" when not everything was written (written false), or the flush or the
    // close failed; a failed flush is also logged as flushFailureText.
    static void finishFile(QFile& file, bool written, const char* flushFailureText);
    // Throws "Error writing to file", saying whether the file's failure was for want of room.
    [[noreturn]] static void throwWriteError(const QFileDevice& file);
};
