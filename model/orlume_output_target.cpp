#include "model/orlume_output_target.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    orlumeOutputTargetRegistrar(OrlumeOutputTarget::staticTypeCode(),
                                &Archive::newInstance<OrlumeOutputTarget>);

} // namespace

void OrlumeOutputTarget::write(OutStream& out) const
{
    out << static_cast<quint8>(kind) << static_cast<quint32>(id);
}

void OrlumeOutputTarget::read(InStream& in)
{
    quint8 storedKind = 0;
    quint32 storedId = 0xFFFFFFFFu;
    in >> storedKind >> storedId;
    Archive::StreamDetail::checkElement(in);
    kind = storedKind;
    id = storedId;
}
