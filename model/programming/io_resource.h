// What the IO resource values share: their private record (a device key and
// a number) held through an owning pointer, deep copies, moves that swap the records, the order
// of the runtime's maps and the variant stream form (a signed 32-bit number, then the 16-bit key,
// first key byte high).
#pragma once

#include "model/programming/io_resource_record.h"

#include <cstdint>
#include <memory>

class QDataStream;

class IoResource
{
public:
    std::uint16_t key() const { return m_record->key(); }
    // Takes over the other value's key.
    void setKey(const IoResource& other) { m_record->setKey(other.key()); }
    std::uint32_t number() const { return m_record->number; }
    void setNumber(std::uint32_t number) { m_record->number = number; }

    // By first key byte, second key byte, then number, all unsigned.
    bool operator<(const IoResource& other) const;
    bool operator==(const IoResource& other) const;
    bool operator!=(const IoResource& other) const { return !(*this == other); }

    friend QDataStream& operator<<(QDataStream& stream, const IoResource& value);
    // Replaces the record by a new default one before reading into it; a short stream leaves
    // the default.
    friend QDataStream& operator>>(QDataStream& stream, IoResource& value);

protected:
    // Key 255, 0 (no resource), number 0.
    IoResource();
    IoResource(std::uint16_t key, std::uint32_t number);
    IoResource(const IoResource& other);
    IoResource& operator=(const IoResource& other);
    IoResource(IoResource&& other) noexcept;
    IoResource& operator=(IoResource&& other) noexcept;
    ~IoResource();

    void setKeyValue(std::uint16_t key) { m_record->setKey(key); }

private:
    std::unique_ptr<IoResourceRecord> m_record;
};
