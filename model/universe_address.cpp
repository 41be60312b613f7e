#include "model/universe_address.h"

#include "model/dali_interface_numbers.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <atomic>

namespace {

const Archive::ModelFactoryRegistrar
    universeAddressRegistrar(UniverseAddress::staticTypeCode(),
                             &Archive::newInstance<UniverseAddress>);

std::atomic<const DaliInterfaceNumbers*> installedDaliInterfaceNumbers{nullptr};

std::uint32_t storedAddressValue(OutputDriverType type, std::uint32_t value)
{
    return UniverseAddress::hasWideValue(type) ? value : (value & 0xFFFFu);
}

} // namespace

UniverseAddress::UniverseAddress(OutputDriverType type, std::uint32_t value, std::uint16_t port)
    : m_type(type), m_value(storedAddressValue(type, value)), m_port(hasPort(type) ? port : 0)
{
}

bool UniverseAddress::hasPort(OutputDriverType type)
{
    return type == OutputDriverType::Kinet || type == OutputDriverType::FqwDmx ||
           type == OutputDriverType::FqwSdi;
}

bool UniverseAddress::hasWideValue(OutputDriverType type)
{
    return hasPort(type) || type == OutputDriverType::MuvDmx || type == OutputDriverType::Dali;
}

std::uint32_t UniverseAddress::deviceId() const
{
    switch (m_type) {
    case OutputDriverType::MuvDmx:
    case OutputDriverType::FqwDmx:
    case OutputDriverType::FqwSdi:
        return m_value;
    default:
        return 0;
    }
}

std::uint16_t UniverseAddress::universeNumber() const
{
    switch (m_type) {
    case OutputDriverType::Dmx:
    case OutputDriverType::Dravelink:
    case OutputDriverType::ArtNet:
    case OutputDriverType::Sacn:
    case OutputDriverType::Dvi:
    case OutputDriverType::OrlumeDovrel:
        return std::uint16_t(m_value & 0xFFFFu);
    case OutputDriverType::Kinet:
    case OutputDriverType::FqwDmx:
    case OutputDriverType::FqwSdi:
        return m_port;
    case OutputDriverType::Dali:
        return daliInterfaceNumber(m_value);
    default:
        return 0;
    }
}

std::uint32_t UniverseAddress::channelCount() const
{
    switch (m_type) {
    case OutputDriverType::FqwSdi:
        return 1536;
    case OutputDriverType::Dali:
        return 64;
    case OutputDriverType::OrlumeDovrel:
        return 16;
    default:
        return 512;
    }
}

const DaliInterfaceNumbers*
UniverseAddress::setDaliInterfaceNumbers(const DaliInterfaceNumbers* numbers)
{
    return installedDaliInterfaceNumbers.exchange(numbers);
}

std::uint16_t UniverseAddress::daliInterfaceNumber(std::uint32_t interfaceId)
{
    const DaliInterfaceNumbers* numbers = installedDaliInterfaceNumbers.load();
    return numbers != nullptr ? numbers->interfaceNumber(interfaceId) : 0;
}

void UniverseAddress::write(OutStream& out) const
{
    out << static_cast<quint32>(m_type);
    if (hasPort(m_type))
        out << static_cast<quint32>(m_value) << static_cast<quint16>(m_port);
    else if (hasWideValue(m_type))
        out << static_cast<quint32>(m_value);
    else
        out << static_cast<quint16>(m_value);
}

void UniverseAddress::read(InStream& in)
{
    quint32 type = 0;
    in >> type;
    const auto protocol = static_cast<OutputDriverType>(type & 0xFFFFu);
    quint32 value = 0;
    quint16 port = 0;
    if (hasPort(protocol)) {
        in >> value >> port;
    } else if (hasWideValue(protocol)) {
        in >> value;
    } else {
        quint16 number = 0;
        in >> number;
        value = number;
    }
    Archive::StreamDetail::checkElement(in);
    *this = UniverseAddress(protocol, value, port);
}

QString artNetAddressText(std::uint16_t portAddress)
{
    return QStringLiteral("%1/%2/%3 (%4)")
        .arg((portAddress >> 8) & 0x7Fu)
        .arg((portAddress >> 4) & 0xFu)
        .arg(portAddress & 0xFu)
        .arg(portAddress);
}
