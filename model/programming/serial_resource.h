// The serial port an IO-module serial object binds to, by device key (first byte the more
// significant one; 255 in it means no port). IO-module property values carry it in a QVariant
// (registered as "SerialResource"), whose stream form is the 16-bit key, first key byte high.
#pragma once

#include "model/programming/io_resource.h"

#include <QMetaType>

#include <cstdint>

class QDataStream;

class SerialResource : private IoResource
{
public:
    // Key 255, 0: no port.
    SerialResource() = default;
    explicit SerialResource(std::uint16_t key) : IoResource(key, 0) {}

    using IoResource::key;
    void setKey(std::uint16_t key) { setKeyValue(key); }

    bool operator==(const SerialResource& other) const { return key() == other.key(); }
    bool operator!=(const SerialResource& other) const { return key() != other.key(); }
    // By first key byte, then second key byte.
    bool operator<(const SerialResource& other) const { return key() < other.key(); }

    friend QDataStream& operator<<(QDataStream& stream, const SerialResource& value);
    // Reads the key into the existing record; a short stream leaves it as it was.
    friend QDataStream& operator>>(QDataStream& stream, SerialResource& value);
};

Q_DECLARE_METATYPE(SerialResource)
