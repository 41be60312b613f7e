#include "model/edmx_pass_through_bus.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_iterator.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    edmxPassThroughBusRegistrar(EdmxPassThroughBus::staticTypeCode(),
                                &Archive::newInstance<EdmxPassThroughBus, Archive::ObjectBase>);

} // namespace

QString EdmxPassThroughBus::displayName() const
{
    if (!m_userId.name().isEmpty())
        return m_userId.name();
    return QCoreApplication::translate("EdmxPassThroughBus", "Bus %1").arg(m_userId.number());
}

void EdmxPassThroughBus::addUniverse(std::uint32_t universeId)
{
    if (!hasUniverse(universeId))
        m_universeIds.push_back(universeId);
}

bool EdmxPassThroughBus::hasUniverse(std::uint32_t universeId) const
{
    return std::find(m_universeIds.begin(), m_universeIds.end(), universeId) != m_universeIds.end();
}

void EdmxPassThroughBus::removeUniverse(std::uint32_t universeId)
{
    m_universeIds.erase(std::remove(m_universeIds.begin(), m_universeIds.end(), universeId),
                        m_universeIds.end());
}

void EdmxPassThroughBus::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << static_cast<quint8>(m_inputProtocol) << static_cast<quint16>(m_inputUniverse)
        << static_cast<quint16>(m_option);
    Archive::writeValue(out, m_universeIds);
}

void EdmxPassThroughBus::streamIn(InStream& in)
{
    m_userId = UserObjectId();
    m_option = 0;
    m_universeIds.clear();
    if (in.version >= 700) {
        Archive::readValue(in, m_userId);
    } else {
        QString name;
        in >> name;
        m_userId = UserObjectId(0, name);
    }
    quint8 protocol = 0;
    quint16 universe = 0;
    in >> protocol >> universe;
    Archive::StreamDetail::checkElement(in);
    m_inputProtocol = protocol;
    m_inputUniverse = universe;
    if (in.version < 697)
        return;
    quint16 option = 0;
    in >> option;
    Archive::StreamDetail::checkElement(in);
    m_option = option;
    if (in.version >= 705)
        Archive::readValue(in, m_universeIds);
}

EdmxPassThroughBus* EdmxPassThroughBus::clone() const
{
    auto* copy = new EdmxPassThroughBus(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

std::uint32_t busOfUniverse(std::uint32_t universeId, int dbId)
{
    Archive::ObjectIterator<EdmxPassThroughBus> buses(dbId);
    while (buses.next()) {
        if (buses.get()->hasUniverse(universeId))
            return buses.id();
    }
    return Archive::INVALID_OBJECT;
}
