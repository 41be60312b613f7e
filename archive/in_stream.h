// Abstract reader of object streams. Every persisted object reads itself through one typed
// operation per value and through opening and closing tags that carry registry codes. The binary
// and the text stream implement it.
//
// Reads chain: `in >> id >> name;`. A typed read checks nothing itself: after a short read the
// stream answers zeros and keeps an error state that the next tag read reports as "Error reading
// from file" (`failed` tells it at once; container readers check it after every element).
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
#include <QVector>

#include <boost/dynamic_bitset.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>

class DateTime;
class QFile;

class InStream
{
public:
    // Version of data read without a file header: always the newest layout.
    static constexpr quint16 NoVersion = 0xFFFF;

    InStream() = default;
    InStream(const InStream&) = delete;
    InStream& operator=(const InStream&) = delete;
    virtual ~InStream();

    virtual bool isReadable() const = 0;

    virtual InStream& operator>>(qint64& value) = 0;
    virtual InStream& operator>>(qint32& value) = 0;
    virtual InStream& operator>>(qint16& value) = 0;
    virtual InStream& operator>>(qint8& value) = 0;
    virtual InStream& operator>>(quint64& value) = 0;
    virtual InStream& operator>>(quint32& value) = 0;
    virtual InStream& operator>>(quint16& value) = 0;
    virtual InStream& operator>>(quint8& value) = 0;
    virtual InStream& operator>>(float& value) = 0;
    virtual InStream& operator>>(double& value) = 0;
    virtual InStream& operator>>(bool& value) = 0;
    virtual InStream& operator>>(QString& value) = 0;
    virtual InStream& operator>>(QPoint& value) = 0;
    virtual InStream& operator>>(QPointF& value) = 0;
    virtual InStream& operator>>(QByteArray& value) = 0;
    virtual InStream& operator>>(QUuid& value) = 0;
    virtual InStream& operator>>(QDateTime& value) = 0;
    virtual InStream& operator>>(QDate& value) = 0;
    virtual InStream& operator>>(QTime& value) = 0;
    virtual InStream& operator>>(QRect& value) = 0;
    virtual InStream& operator>>(QRectF& value) = 0;
    virtual InStream& operator>>(QSize& value) = 0;
    virtual InStream& operator>>(QSizeF& value) = 0;
    virtual InStream& operator>>(QVariant& value) = 0;
    virtual InStream& operator>>(QStringList& value) = 0;
    // Tag 24: the bit count, then (count + 7) / 8 bytes, least significant bit first.
    virtual InStream& operator>>(boost::dynamic_bitset<std::uint64_t>& value);
    // Tag 35: the seven bytes in field order. A value with a field out of range reads as cleared.
    virtual InStream& operator>>(DateTime& value);
    // Durations: the count as a signed 64-bit value.
    virtual InStream& operator>>(std::chrono::seconds& value);
    virtual InStream& operator>>(std::chrono::milliseconds& value);

    // Reads the opening tag of the expected code and answers it; another code throws
    // std::runtime_error "Tag mismatch when trying to read opening tag %1" (%1 its name).
    virtual int readOpeningTag(int code) = 0;
    virtual void readClosingTag(int code) = 0;
    virtual void readRawData(char* buffer, std::size_t length) = 0;
    // The next tag's code, without consuming it.
    virtual int peekTag() = 0;
    // Whether a read has failed since the stream was opened.
    virtual bool failed() const = 0;

    // The platform's 64-bit integer types, for callers holding std::int64_t / std::uint64_t.
    InStream& operator>>(long& value);
    InStream& operator>>(unsigned long& value);

    // Keys of the context values that loaders set before asking objects to read themselves.
    enum ContextKey : int {
        ObjectIdKey = 0,   // id of the object being read
        ArrayIdKey = 1,    // typed array number of the object being read
        LoadContextKey = 2 // the load's own value (the project model's legacy data collector)
    };
    void storeValue(int key, const QVariant& value);
    QVariant storedValue(int key) const;
    // The same for `ObjectIdKey`, which a loader sets and clears around every object it reads:
    // the id is kept as a number and made a QVariant only when asked for.
    void storeObjectId(quint32 id);
    void clearObjectId();

    // Format version of the data being read; NoVersion until a file header is read.
    quint16 version = NoVersion;

    // Throws "Error reading from file" when a read has failed.
    void throwIfFailed() const;

protected:
    // Opens the file read-only; throws "Unable to open file, file doesn't exist" or "Unable to
    // open file".
    static void openForReading(QFile& file, const QString& fileName);
    // Throws version_exception when `version` is newer than newestVersion.
    void checkVersion(quint16 newestVersion) const;
    [[noreturn]] static void throwReadError();
    // "Tag mismatch when trying to read opening tag %1", %1 the registry name of the code.
    [[noreturn]] static void throwTagMismatch(int code);

private:
    QVector<QVariant> values;
    // Set by `storeObjectId`: the value of `ObjectIdKey`, over what `values` holds for it.
    quint32 objectId = 0;
    bool holdsObjectId = false;
};
