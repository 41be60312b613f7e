#include "zelkor_core/io/encrypted_file.h"

EncryptedFile::EncryptedFile(QIODevice* device) : m_device(device), m_decodeOnRead(true) {}

EncryptedFile::~EncryptedFile()
{
    // A subclass has closed already (with its own finish); this covers a device left open
    // without one.
    closeDevice();
}

void EncryptedFile::reset() {}

void EncryptedFile::finish() {}

bool EncryptedFile::openDevice(QIODevice::OpenMode mode)
{
    if (!m_device || m_device->isOpen())
        return false;
    reset();
    return m_device->open(mode);
}

bool EncryptedFile::openForReading()
{
    return openDevice(QIODevice::ReadOnly);
}

bool EncryptedFile::openForWriting()
{
    return openDevice(QIODevice::WriteOnly);
}

bool EncryptedFile::isOpenFor(QIODevice::OpenModeFlag flag) const
{
    return m_device && m_device->isOpen() && (m_device->openMode() & flag);
}

QByteArray EncryptedFile::read(qint64 maxSize)
{
    if (!isOpenFor(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray raw = m_device->read(maxSize);
    return m_decodeOnRead ? decode(raw) : raw;
}

QByteArray EncryptedFile::readAll()
{
    if (!isOpenFor(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray raw = m_device->readAll();
    return m_decodeOnRead ? decode(raw) : raw;
}

qint64 EncryptedFile::write(const QByteArray& data)
{
    if (!isOpenFor(QIODevice::WriteOnly))
        return -1;
    return m_device->write(encode(data));
}

void EncryptedFile::close()
{
    closeDevice();
}

void EncryptedFile::closeDevice()
{
    if (!m_device || !m_device->isOpen())
        return;
    finish();
    m_device->close();
}
