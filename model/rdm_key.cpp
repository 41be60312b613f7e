#include "model/rdm_key.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar rdmKeyRegistrar(RdmKey::staticTypeCode(),
                                                     &Archive::newInstance<RdmKey>);

} // namespace

void RdmKey::write(OutStream& out) const
{
    out << static_cast<quint16>(estaId) << static_cast<quint16>(modelId)
        << static_cast<quint8>(mode);
}

void RdmKey::read(InStream& in)
{
    quint16 esta = 0, model = 0;
    quint8 storedMode = 0;
    in >> esta >> model >> storedMode;
    estaId = esta;
    modelId = model;
    mode = storedMode;
}
