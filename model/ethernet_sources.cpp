#include "model/ethernet_sources.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <utility>

namespace {

const Archive::ModelFactoryRegistrar
    ethernetSourcesRegistrar(EthernetSources::staticTypeCode(),
                             &Archive::newInstance<EthernetSources, Archive::ObjectBase>);

} // namespace

EthernetSources::EthernetSources() : m_sources(sourceCount) {}

std::int32_t EthernetSources::type(std::size_t index) const
{
    return index < sourceCount ? m_sources[index].type : 0;
}

std::uint32_t EthernetSources::address(std::size_t index) const
{
    return index < sourceCount ? m_sources[index].address : 0;
}

std::uint16_t EthernetSources::port(std::size_t index) const
{
    return index < sourceCount ? m_sources[index].port : 0;
}

void EthernetSources::setType(std::size_t index, std::int32_t type)
{
    if (index < sourceCount)
        m_sources[index].type = type;
}

void EthernetSources::setAddress(std::size_t index, std::uint32_t address)
{
    if (index < sourceCount)
        m_sources[index].address = address;
}

void EthernetSources::setPort(std::size_t index, std::uint16_t port)
{
    if (index < sourceCount)
        m_sources[index].port = port;
}

void EthernetSources::reset()
{
    m_sources.assign(sourceCount, EthernetSource());
}

void EthernetSources::streamOut(OutStream& out) const
{
    out << static_cast<quint8>(sourceCount);
    for (const EthernetSource& source : m_sources)
        out << static_cast<quint8>(source.type) << static_cast<quint32>(source.address)
            << static_cast<quint16>(source.port);
}

void EthernetSources::streamIn(InStream& in)
{
    quint8 storedCount = 0;
    in >> storedCount;
    std::vector<EthernetSource> sources(sourceCount);
    for (EthernetSource& source : sources) {
        quint8 type = 0;
        quint32 address = 0;
        quint16 port = 0;
        in >> type >> address >> port;
        source.type = type;
        source.address = address;
        source.port = port;
    }
    Archive::StreamDetail::checkElement(in);
    m_sources = std::move(sources);
}

EthernetSources* EthernetSources::clone() const
{
    auto* copy = new EthernetSources(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
