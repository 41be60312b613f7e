#include "io_modules/io_m_serial_manager.h"

#include "io_modules/io_m_serial_transport.h"

#include <map>
#include <vector>

namespace {

// A port whose script does not read stops taking bytes from its device at this size.
constexpr int receiveLimit = 4 * 1024 * 1024;

} // namespace

struct IoMSerialManager::Record
{
    std::map<SerialResource, QByteArray> received;
    std::map<SerialResource, QByteArray> pending;
    std::unique_ptr<IoMSerialTransport> transport;
};

IoMSerialManager::IoMSerialManager() : m_record(std::make_unique<Record>())
{
    m_record->transport = std::make_unique<IoMSerialTransport>(
        [this](const SerialResource& resource, const QByteArray& bytes) {
            const auto found = m_record->received.find(resource);
            if (found == m_record->received.end())
                return;
            found->second.append(bytes);
            if (found->second.size() >= receiveLimit)
                m_record->transport->setReading(resource, false);
            emit readyRead(resource);
        },
        [this](const SerialResource& resource) { closePort(resource); });
}

IoMSerialManager::~IoMSerialManager() = default;

bool IoMSerialManager::openPort(const SerialResource& resource)
{
    if (m_record->received.count(resource) || m_record->pending.count(resource))
        return false;
    m_record->received[resource];
    m_record->pending[resource];
    m_record->transport->open(resource);
    return true;
}

void IoMSerialManager::closePort(const SerialResource& resource)
{
    if (!isPortOpen(resource))
        return;
    m_record->transport->close(resource);
    emit aboutToClose(resource);
    m_record->received.erase(resource);
    m_record->pending.erase(resource);
}

bool IoMSerialManager::isPortOpen(const SerialResource& resource) const
{
    return m_record->received.count(resource) != 0;
}

QByteArray IoMSerialManager::readBytes(const SerialResource& resource, qint64 maximum)
{
    const auto found = m_record->received.find(resource);
    if (found == m_record->received.end() || maximum <= 0)
        return QByteArray();
    const int count = static_cast<int>(qMin<qint64>(maximum, found->second.size()));
    QByteArray bytes = found->second.left(count);
    found->second.remove(0, count);
    if (found->second.size() < receiveLimit)
        m_record->transport->setReading(resource, true);
    return bytes;
}

QByteArray IoMSerialManager::readLineBytes(const SerialResource& resource, qint64 maximum)
{
    const auto found = m_record->received.find(resource);
    if (found == m_record->received.end() || maximum <= 1)
        return QByteArray();
    const int newline = found->second.indexOf('\n');
    qint64 count = qMin<qint64>(maximum - 1, found->second.size());
    if (newline >= 0)
        count = qMin<qint64>(count, newline + 1);
    return readBytes(resource, count);
}

bool IoMSerialManager::portCanReadLine(const SerialResource& resource) const
{
    const auto found = m_record->received.find(resource);
    return found != m_record->received.end() && found->second.contains('\n');
}

int IoMSerialManager::receivedSize(const SerialResource& resource) const
{
    const auto found = m_record->received.find(resource);
    return found == m_record->received.end() ? 0 : found->second.size();
}

int IoMSerialManager::pendingSize(const SerialResource& resource) const
{
    const auto found = m_record->pending.find(resource);
    return found == m_record->pending.end() ? 0 : found->second.size();
}

qint64 IoMSerialManager::writeBytes(const SerialResource& resource, const QByteArray& bytes)
{
    const auto found = m_record->pending.find(resource);
    if (found == m_record->pending.end())
        return -1;
    found->second.append(bytes);
    return bytes.size();
}

void IoMSerialManager::refresh()
{
    // Handlers may close ports: walk a copy of the keys.
    std::vector<SerialResource> ports;
    for (const auto& entry : m_record->pending)
        if (!entry.second.isEmpty())
            ports.push_back(entry.first);
    for (const SerialResource& resource : ports) {
        const auto found = m_record->pending.find(resource);
        if (found == m_record->pending.end())
            continue;
        if (!m_record->transport->isOpen(resource)) {
            found->second.clear();
            continue;
        }
        // What the device does not take now stays for the next refresh.
        const qint64 written = m_record->transport->write(resource, found->second);
        if (written <= 0)
            continue;
        found->second.remove(0, static_cast<int>(written));
        emit bytesWritten(written, resource);
    }
}
