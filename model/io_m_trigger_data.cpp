#include "model/io_m_trigger_data.h"

#include "model/io_m_meta_types.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

void IoMTriggerData::write(OutStream& out) const
{
    registerIoMMetaTypes();
    out << static_cast<quint16>(typeId) << static_cast<quint32>(instanceId);
    Archive::writeValue(out, propertyValues);
}

void IoMTriggerData::read(InStream& in)
{
    registerIoMMetaTypes();
    quint16 type = 0;
    quint32 instance = 0;
    in >> type >> instance;
    Archive::StreamDetail::checkElement(in);
    Properties properties;
    Archive::readValue(in, properties);
    typeId = type;
    instanceId = instance;
    propertyValues = std::move(properties);
}

bool IoMTriggerData::operator==(const IoMTriggerData& other) const
{
    return typeId == other.typeId && instanceId == other.instanceId &&
           propertyValues == other.propertyValues;
}
