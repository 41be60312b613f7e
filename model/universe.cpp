#include "model/universe.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    universeRegistrar(Universe::staticTypeCode(),
                      &Archive::newInstance<Universe, Archive::ObjectBase>);

// The channel priorities a universe with no stored ones has.
constexpr std::uint8_t unsetChannelPriority = 255;

} // namespace

Universe::ChannelPriorities Universe::defaultChannelPriorities()
{
    ChannelPriorities priorities;
    priorities.fill(unsetChannelPriority);
    return priorities;
}

Universe::Universe(std::uint32_t controllerId, const UniverseAddress& address)
    : m_controllerId(controllerId), m_address(address)
{
}

std::uint16_t Universe::displayNumber() const
{
    switch (m_address.type()) {
    case OutputDriverType::Dmx:
    case OutputDriverType::Dravelink:
    case OutputDriverType::Sacn:
        return std::uint16_t((m_address.value() & 0xFFFFu) + 1);
    case OutputDriverType::Kinet:
    case OutputDriverType::FqwDmx:
    case OutputDriverType::FqwSdi:
        return std::uint16_t(m_address.portNumber() + 1);
    case OutputDriverType::Dali:
        return UniverseAddress::daliInterfaceNumber(m_address.value());
    default:
        return std::uint16_t(m_address.value() & 0xFFFFu);
    }
}

void Universe::setPriority(std::uint8_t priority)
{
    if (isSacn())
        m_priority = priority;
}

std::uint8_t Universe::channelPriority(std::size_t index) const
{
    return index < channelPriorityCount ? m_channelPriorities[index] : unsetChannelPriority;
}

void Universe::setChannelPriority(std::size_t index, std::uint8_t priority)
{
    if (isSacn() && index < channelPriorityCount)
        m_channelPriorities[index] = priority;
}

void Universe::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_controllerId);
    Archive::writeValue(out, m_address);
    if (isSacn()) {
        out << static_cast<quint8>(m_priority);
        Archive::writeValue(out, m_channelPriorities);
        out << static_cast<quint8>(m_sacnOption);
    } else if (m_address.type() == OutputDriverType::ArtNet) {
        out << static_cast<quint8>(m_artNetOption);
    }
    Archive::writeValue(out, m_idSet);
    Archive::writeValue(out, m_patchRecords);
    Archive::writeValue(out, m_zrmPatchRecords);
}

void Universe::streamIn(InStream& in)
{
    const Archive::ObjectId ownId = id;
    *this = Universe();
    id = ownId;
    quint32 controller = 0;
    in >> controller;
    Archive::StreamDetail::checkElement(in);
    m_controllerId = controller;
    Archive::readValue(in, m_address);
    readProtocolSettings(in);
    if (in.version > 250)
        Archive::readValue(in, m_idSet);
    if (in.version > 361)
        Archive::readValue(in, m_patchRecords);
    if (in.version > 61)
        readZrmPatchRecords(in);
    if (in.version >= 700 && in.version <= 704) {
        quint32 dropped = 0;
        in >> dropped;
    }
    Archive::StreamDetail::checkElement(in);
}

void Universe::readProtocolSettings(InStream& in)
{
    if (isSacn()) {
        quint8 priority = 0;
        in >> priority;
        m_priority = priority;
        if (in.version >= 25)
            readChannelPriorities(in);
        if (in.version >= 254) {
            quint8 option = 0;
            in >> option;
            m_sacnOption = option;
        }
    } else if (m_address.type() == OutputDriverType::ArtNet) {
        if (in.version < 251) {
            bool option = false;
            in >> option;
            m_artNetOption = option ? 1 : 0;
        } else {
            quint8 option = 0;
            in >> option;
            m_artNetOption = option;
        }
    }
    Archive::StreamDetail::checkElement(in);
}

// Any number of stored bytes: those beyond the 512th are read and dropped, and archives before
// version 28 held no meaningful values.
void Universe::readChannelPriorities(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Array);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint8 value = 0;
        in >> value;
        Archive::StreamDetail::checkElement(in);
        if (i < channelPriorityCount && in.version >= 28)
            m_channelPriorities[i] = value;
    }
    in.readClosingTag(Archive::Codes::Array);
}

// Archives up to version 71 counted the pixture index from 1.
void Universe::readZrmPatchRecords(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Set);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        ZrmPatchRecord record;
        Archive::readValue(in, record);
        Archive::StreamDetail::checkElement(in);
        if (in.version <= 71)
            --record.pixtureIndex;
        m_zrmPatchRecords.insert(record);
    }
    in.readClosingTag(Archive::Codes::Set);
}

Universe* Universe::clone() const
{
    auto* copy = new Universe(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
