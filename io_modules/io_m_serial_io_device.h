// The device of a module script's serial stream: reads and writes the buffers that the
// runtime's serial manager keeps for the port the device is bound to, and forwards the
// manager's notifications for that port as its own readyRead, bytesWritten and aboutToClose.
#pragma once

#include "model/programming/serial_resource.h"

#include <QIODevice>

#include <memory>

class IoMSerialManager;

class IoMSerialIODevice : public QIODevice
{
    Q_OBJECT

public:
    explicit IoMSerialIODevice(IoMSerialManager* manager);
    ~IoMSerialIODevice() override;

    // Opens the port for this device. A port another device holds is refused, and the device
    // then keeps the port it had.
    bool bind(const SerialResource& resource);
    const SerialResource& resource() const;

    bool isSequential() const override { return true; }
    // Read only, write only or both; append, truncate, text and unbuffered are refused.
    bool open(OpenMode mode) override;
    // Releases the port; the open mode stays as it was.
    void close() override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    bool canReadLine() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 readLineData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    bool holdsPort() const;

    struct Record;
    std::unique_ptr<Record> m_record;
};
