#include "model/rd_key.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar rdKeyRegistrar(RDKey::staticTypeCode(),
                                                    &Archive::newInstance<RDKey>);

} // namespace

void RDKey::write(OutStream& out) const
{
    out << static_cast<quint8>(deviceType) << static_cast<quint8>(deviceNumber);
}

void RDKey::read(InStream& in)
{
    quint8 type = 0, number = 0;
    in >> type >> number;
    Archive::StreamDetail::checkElement(in);
    deviceType = type;
    deviceNumber = number;
}
