#include "io_modules/io_m_serial_io_device.h"

#include "io_modules/io_m_serial_manager.h"
#include "zelkor_core/logging.h"

#include <cstring>

struct IoMSerialIODevice::Record
{
    IoMSerialManager* manager = nullptr;
    SerialResource resource;
    // Whether the manager opened the resource for this device.
    bool holds = false;
};

IoMSerialIODevice::IoMSerialIODevice(IoMSerialManager* manager)
    : m_record(std::make_unique<Record>())
{
    m_record->manager = manager;
    if (!manager)
        return;
    connect(manager, &IoMSerialManager::readyRead, this, [this](const SerialResource& port) {
        if (holdsPort() && port == m_record->resource)
            emit readyRead();
    });
    connect(manager, &IoMSerialManager::bytesWritten, this,
            [this](qint64 bytes, const SerialResource& port) {
                if (holdsPort() && port == m_record->resource)
                    emit bytesWritten(bytes);
            });
    connect(manager, &IoMSerialManager::aboutToClose, this, [this](const SerialResource& port) {
        if (!holdsPort() || port != m_record->resource)
            return;
        // Closed under the device (a hang-up): the port is no longer this device's.
        m_record->holds = false;
        emit aboutToClose();
    });
}

IoMSerialIODevice::~IoMSerialIODevice()
{
    if (m_record->manager)
        disconnect(m_record->manager, nullptr, this, nullptr);
    if (holdsPort())
        m_record->manager->closePort(m_record->resource);
}

bool IoMSerialIODevice::holdsPort() const
{
    return m_record->holds && m_record->manager &&
           m_record->manager->isPortOpen(m_record->resource);
}

bool IoMSerialIODevice::bind(const SerialResource& resource)
{
    if (!m_record->manager || !m_record->manager->openPort(resource))
        return false;
    // The previous port stays open, held by nobody, until the runtime context goes.
    m_record->resource = resource;
    m_record->holds = true;
    return true;
}

const SerialResource& IoMSerialIODevice::resource() const
{
    return m_record->resource;
}

bool IoMSerialIODevice::open(OpenMode mode)
{
    if (mode == NotOpen || (mode & (Append | Truncate | Text | Unbuffered))) {
        const QByteArray line = tr("Serial: Unsupported open mode").toLocal8Bit();
        gDebugLog(5, 2, "%s", line.constData());
        return false;
    }
    QIODevice::open(mode);
    return true;
}

void IoMSerialIODevice::close()
{
    // The manager's aboutToClose reaches the device's own before the buffers go.
    if (holdsPort())
        m_record->manager->closePort(m_record->resource);
    m_record->holds = false;
    m_record->resource = SerialResource();
}

bool IoMSerialIODevice::atEnd() const
{
    return !holdsPort() || m_record->manager->receivedSize(m_record->resource) == 0;
}

qint64 IoMSerialIODevice::bytesAvailable() const
{
    return QIODevice::bytesAvailable() +
           (holdsPort() ? m_record->manager->receivedSize(m_record->resource) : 0);
}

qint64 IoMSerialIODevice::bytesToWrite() const
{
    return QIODevice::bytesToWrite() +
           (holdsPort() ? m_record->manager->pendingSize(m_record->resource) : 0);
}

bool IoMSerialIODevice::canReadLine() const
{
    return holdsPort() && m_record->manager->portCanReadLine(m_record->resource);
}

qint64 IoMSerialIODevice::readData(char* data, qint64 maxSize)
{
    if (!holdsPort())
        return 0;
    const QByteArray bytes = m_record->manager->readBytes(m_record->resource, maxSize);
    std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return bytes.size();
}

qint64 IoMSerialIODevice::readLineData(char* data, qint64 maxSize)
{
    if (!holdsPort())
        return 0;
    const QByteArray bytes = m_record->manager->readLineBytes(m_record->resource, maxSize + 1);
    std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return bytes.size();
}

qint64 IoMSerialIODevice::writeData(const char* data, qint64 maxSize)
{
    if (!holdsPort())
        return -1;
    return m_record->manager->writeBytes(m_record->resource,
                                         QByteArray(data, static_cast<int>(maxSize)));
}
