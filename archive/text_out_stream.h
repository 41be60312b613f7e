// Writer of the text object stream: the same tagged values as the binary stream, as an XML-like
// indented text. Every value is an element named by its registry name; records and containers
// are nested elements. Doubles are written with round-trip precision.
//
// Values without a text form are refused with std::runtime_error instead of being dropped: raw
// data (and with it non-empty bit vectors), QPoints (no registered name), non-null QVariants,
// non-empty QStringLists, and byte arrays holding '<' or bytes that are not UTF-8 text.
#pragma once

#include "archive/out_stream.h"

#include <QFile>
#include <QTextStream>

#include <deque>

class TextOutStream : public OutStream
{
public:
    explicit TextOutStream(quint16 version);
    // Closes the file; a failure there is logged, since a destructor cannot report it. Call
    // close() to learn of it.
    ~TextOutStream() override;

    // Creates or truncates the file and writes the head with the percent-encoded header.
    void open(const QString& fileName, const QByteArray* header = nullptr);
    // Ends the stream and closes the file; throws "Error writing to file" when any write, the
    // flush or the close failed. Does nothing when the file is not open.
    void close();
    // Throws "Error writing to file" when the file is closed or a write failed.
    void checkStatus() const;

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
    // Only an empty block has a text form.
    void writeRawData(const char* data, std::size_t length) override;

private:
    // One element: opening tag, the text, closing tag of closeCode.
    void writeElement(int code, const QString& text, int closeCode);
    void writeElement(int code, const QString& text) { writeElement(code, text, code); }
    void indent(int levels);

    QFile file;
    QTextStream text;
    int depth = 0;
    std::deque<int> nestedDepths;
};
