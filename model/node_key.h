// The identity of a controller, touch station or remote device on the network: its device-type
// code and the serial number it announces. Maps of nodes are keyed by it (device type first,
// then the serial in string order); the password store of the second project model stores it
// as block 380. A key with type 0 and an empty serial names no node. Registered with Qt's
// meta-type system as "NodeKey" so that it travels in queued signals and variants; a variant
// holding no key converts to the empty key.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

class InStream;
class QVariant;
class OutStream;

class NodeKey
{
public:
    NodeKey() = default;
    NodeKey(std::uint8_t deviceType, const QString& serial) : deviceType(deviceType), serial(serial)
    {
    }

    static constexpr int staticTypeCode() { return 380; }
    // The key a variant holds or converts to; the empty key for anything else.
    static NodeKey fromVariant(const QVariant& value);

    bool isEmpty() const { return deviceType == 0 && serial.isEmpty(); }

    // The fields without the block tags: device type (u8), serial (QString).
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator<(const NodeKey& other) const
    {
        if (deviceType != other.deviceType)
            return deviceType < other.deviceType;
        return serial < other.serial;
    }
    bool operator==(const NodeKey& other) const
    {
        return deviceType == other.deviceType && serial == other.serial;
    }
    bool operator!=(const NodeKey& other) const { return !(*this == other); }

    std::uint8_t deviceType = 0;
    QString serial;
};

Q_DECLARE_METATYPE(NodeKey)
