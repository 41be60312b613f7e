#include "model/io_m_type_key.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar ioMTypeKeyRegistrar(IoMTypeKey::staticTypeCode(),
                                                         &Archive::newInstance<IoMTypeKey>);

} // namespace

void IoMTypeKey::write(OutStream& out) const
{
    out << quint32(kind) << quint16(id);
}

void IoMTypeKey::read(InStream& in)
{
    quint32 storedKind = 0;
    quint16 storedId = 0;
    in >> storedKind >> storedId;
    kind = storedKind;
    id = storedId;
}
