#include "model/physical_station.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    physicalStationRegistrar(PhysicalStation::staticTypeCode(),
                             &Archive::newInstance<PhysicalStation, Archive::ObjectBase>);

} // namespace

void PhysicalStation::streamOut(OutStream& out) const
{
    Station::streamOut(out);
    out << static_cast<quint32>(m_physicalValue1) << static_cast<qint32>(m_physicalValue2)
        << static_cast<quint32>(m_physicalValue3) << static_cast<quint32>(m_physicalValue4);
    if (hasFifthValue())
        out << static_cast<quint32>(m_physicalValue5);
}

void PhysicalStation::streamIn(InStream& in)
{
    Station::streamIn(in);
    quint32 value1 = 0, value3 = 0, value4 = 0, value5 = m_physicalValue5;
    qint32 value2 = 0;
    in >> value1 >> value2 >> value3 >> value4;
    if (hasFifthValue())
        in >> value5;
    Archive::StreamDetail::checkElement(in);
    m_physicalValue1 = value1;
    m_physicalValue2 = value2;
    m_physicalValue3 = value3;
    m_physicalValue4 = value4;
    m_physicalValue5 = value5;
}

PhysicalStation* PhysicalStation::clone() const
{
    auto* copy = new PhysicalStation(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
