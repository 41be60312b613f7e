// The serial ports that the module scripts of one runtime hold open, each with a receive and a
// transmit buffer; a port is open for one device at a time. Ports mapped to a local device by
// the installation (IoMSerialTransport) receive its bytes and send theirs at every refresh;
// other ports receive nothing and drop what is written at the refresh. A receive buffer that
// reaches 4 MiB stops taking bytes from its device until it is read. Runtime thread only.
#pragma once

#include "model/programming/serial_resource.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class IoMSerialManager : public QObject
{
    Q_OBJECT

public:
    IoMSerialManager();
    ~IoMSerialManager() override;

    // False when the port is open already.
    bool openPort(const SerialResource& resource);
    // Emits aboutToClose and drops both buffers.
    void closePort(const SerialResource& resource);
    bool isPortOpen(const SerialResource& resource) const;
    // At most `maximum` bytes from the front of the receive buffer; empty when not open.
    QByteArray readBytes(const SerialResource& resource, qint64 maximum);
    // One line of at most `maximum` - 1 bytes, newline included; empty when not open.
    QByteArray readLineBytes(const SerialResource& resource, qint64 maximum);
    bool portCanReadLine(const SerialResource& resource) const;
    int receivedSize(const SerialResource& resource) const;
    int pendingSize(const SerialResource& resource) const;
    // Bytes appended, -1 when not open.
    qint64 writeBytes(const SerialResource& resource, const QByteArray& bytes);
    // Sends the transmit buffers of mapped ports (bytesWritten with the count the device
    // took; what it did not take waits for the next refresh) and empties those of the others.
    void refresh();

signals:
    void readyRead(const SerialResource& resource);
    void bytesWritten(qint64 bytes, const SerialResource& resource);
    void aboutToClose(const SerialResource& resource);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
