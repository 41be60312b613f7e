// Where a universe is output: the protocol (`OutputDriverType`) and, by protocol, a universe
// number, a local port or the object id of the device that carries it (a KiNET power supply, a
// remote device, a DALI interface), with a port for KiNET and FQW nodes. Two addresses are the
// same when protocol, value and port are equal; a field the protocol does not use is 0.
//
// Persisted inside the universe record as a block of code 190.
#pragma once

#include "model/output_driver_type.h"

#include <QString>

#include <cstdint>
#include <tuple>

class DaliInterfaceNumbers;
class InStream;
class OutStream;

class UniverseAddress
{
public:
    static constexpr int staticTypeCode() { return 190; }
    // The code of an address that names no protocol (a universe made by the registry).
    static constexpr OutputDriverType unassignedType = static_cast<OutputDriverType>(0xFFFF);

    UniverseAddress() = default;
    // The value keeps only its low 16 bits for protocols that store a number, and the port is
    // kept only for KiNET and FQW.
    UniverseAddress(OutputDriverType type, std::uint32_t value, std::uint16_t port = 0);

    OutputDriverType type() const { return m_type; }
    // The field as stored.
    std::uint32_t value() const { return m_value; }
    // The port for KiNET, FQW DMX and FQW SDI, else 0.
    std::uint16_t portNumber() const { return m_port; }
    // The remote device for MUV DMX, FQW DMX and FQW SDI, else 0.
    std::uint32_t deviceId() const;
    // The number a protocol driver uses: the stored number, the port of a KiNET or FQW address,
    // the user number of a DALI interface; 0 for MUV DMX and unknown protocols.
    std::uint16_t universeNumber() const;
    // 1536 for FQW SDI, 64 for DALI, 16 for an Orlume Dovrel station, 512 otherwise.
    std::uint32_t channelCount() const;

    // Whether the protocol keeps a port, a 32-bit value.
    static bool hasPort(OutputDriverType type);
    static bool hasWideValue(OutputDriverType type);

    // Installs the lookup of DALI interface numbers (not owned; null removes it) and answers the
    // previous one. Without one every DALI address has number 0.
    static const DaliInterfaceNumbers* setDaliInterfaceNumbers(const DaliInterfaceNumbers* numbers);
    // The user number of a DALI interface through the installed lookup, 0 without one.
    static std::uint16_t daliInterfaceNumber(std::uint32_t interfaceId);

    // The fields without the block tags: u32 type, then by protocol a u32 value and a u16 port,
    // a u32 value, or a u16 number.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const UniverseAddress& other) const
    {
        return m_type == other.m_type && m_value == other.m_value && m_port == other.m_port;
    }
    bool operator!=(const UniverseAddress& other) const { return !(*this == other); }
    bool operator<(const UniverseAddress& other) const
    {
        return std::make_tuple(std::uint16_t(m_type), m_value, m_port) <
               std::make_tuple(std::uint16_t(other.m_type), other.m_value, other.m_port);
    }

private:
    OutputDriverType m_type = unassignedType;
    std::uint32_t m_value = 0;
    std::uint16_t m_port = 0;
};

// An Art-Net port-address as net/sub-net/universe with the whole address: 0x1234 reads
// "18/3/4 (4660)".
QString artNetAddressText(std::uint16_t portAddress);
