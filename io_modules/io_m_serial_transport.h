// The local serial devices behind the serial ports of module scripts. The installation maps a
// port in the settings: "IoModules/SerialPorts/<device-type>.<port>" names a character device,
// optionally followed by "@<baud>" (9600 when absent; always 8 data bits, no parity, one stop
// bit, raw). Only mapped ports open a device; a mapping that names no character device or a
// speed the terminal interface lacks leaves the port unmapped and is logged once. Received bytes
// reach the owner through `onReceived`, a hang-up or read failure through `onHangUp`. Runtime
// thread only.
#pragma once

#include "model/programming/serial_resource.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>

class IoMSerialTransport
{
public:
    using ReceivedCallable = std::function<void(const SerialResource&, const QByteArray&)>;
    using HangUpCallable = std::function<void(const SerialResource&)>;

    IoMSerialTransport(ReceivedCallable onReceived, HangUpCallable onHangUp);
    ~IoMSerialTransport();
    IoMSerialTransport(const IoMSerialTransport&) = delete;
    IoMSerialTransport& operator=(const IoMSerialTransport&) = delete;

    // Opens the device the port is mapped to; false for an unmapped port or a device that
    // does not open (logged).
    bool open(const SerialResource& resource);
    void close(const SerialResource& resource);
    bool isOpen(const SerialResource& resource) const;
    // Stops or resumes taking bytes from the device (the owner's buffer is full or has room).
    void setReading(const SerialResource& resource, bool reading);
    // Writes what the device takes without blocking; the count written, -1 when the port has
    // no open device.
    qint64 write(const SerialResource& resource, const QByteArray& bytes);

    // "114.0" for device type 114, port 0.
    static QString settingName(const SerialResource& resource);

private:
    struct Port;
    struct Mapping;
    const Mapping& mapping(const SerialResource& resource);
    void readFrom(const SerialResource& resource);

    ReceivedCallable m_onReceived;
    HangUpCallable m_onHangUp;
    std::map<SerialResource, Mapping> m_mappings;
    std::map<SerialResource, std::unique_ptr<Port>> m_ports;
};
