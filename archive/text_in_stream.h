// Reader of the text object stream written by `TextOutStream`. The format is only XML-like
// (entities without semicolons, an unclosed `StreamData` element, a date closing as
// `QDateTime`), so the reader follows it by hand instead of using an XML parser.
//
// A value that does not parse leaves the target at 0 (or empty) and the stream failed; the next
// tag operation reports "Error reading from file".
#pragma once

#include "archive/in_stream.h"

#include <QFile>
#include <QTextStream>

class TextInStream : public InStream
{
public:
    TextInStream();
    ~TextInStream() override;

    // Opens the file and reads the head (the percent-decoded header into header when given).
    // Throws std::runtime_error for a missing, unreadable or malformed file, and
    // version_exception for a version newer than newestVersion.
    void open(const QString& fileName, quint16 newestVersion, QByteArray* header = nullptr);
    // Throws "Error reading from file" when the file is closed or a read failed.
    void checkStatus() const;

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
    // Only an empty block has a text form.
    void readRawData(char* buffer, std::size_t length) override;
    int peekTag() override;
    bool failed() const override;

private:
    void readHead(quint16 newestVersion, QByteArray* header);
    bool nextChar(QChar& c);
    void requireReadable() const;
    // Skips to the next '<' and sets the in-tag flag; keepBracket puts it into the pending text.
    void skipToTag(bool keepBracket);
    // Appends characters up to the first of the stop characters (kept when keepStop is set).
    QChar appendUntil(const QString& stops, bool keepStop);
    // The text of one element up to its closing tag, which is read with closeCode.
    QString valueText(int code, int closeCode);
    QString valueText(int code) { return valueText(code, code); }
    void markFailed() { parseFailed = true; }

    QFile file;
    QTextStream text;
    QString buffer;
    int position = 0;
    QString pending;
    bool inTag = false;
    bool parseFailed = false;
};
