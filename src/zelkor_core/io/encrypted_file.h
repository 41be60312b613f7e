// EncryptedFile: reads and writes a QIODevice (in practice a QFile; not owned, not opened by the
// constructor) through a byte transform that a subclass supplies, so that files such as the
// IO-module packages are not plain text on disk. A file is one continuous stream from open to
// close: reset() restarts the transform at every open, finish() runs before the device closes.
#pragma once

#include <QByteArray>
#include <QIODevice>

class EncryptedFile
{
public:
    explicit EncryptedFile(QIODevice* device);
    virtual ~EncryptedFile();

    EncryptedFile(const EncryptedFile&) = delete;
    EncryptedFile& operator=(const EncryptedFile&) = delete;

    // False when the device is already open; otherwise restarts the transform and opens it.
    bool openForReading();
    bool openForWriting();
    // Empty unless open for reading.
    QByteArray read(qint64 maxSize);
    QByteArray readAll();
    // -1 unless open for writing; otherwise the device's result for the encoded bytes.
    qint64 write(const QByteArray& data);
    void close();

    QIODevice* device() const { return m_device; }

protected:
    virtual void reset();
    virtual void finish();
    virtual QByteArray decode(const QByteArray& data) = 0;
    virtual QByteArray encode(const QByteArray& data) = 0;

    // The destructor of a subclass closes while its transform still exists.
    void closeDevice();

private:
    bool openDevice(QIODevice::OpenMode mode);
    bool isOpenFor(QIODevice::OpenModeFlag flag) const;

    QIODevice* m_device;
    bool m_decodeOnRead;
};
