#include "model/programming/look_fragment.h"

#include "archive/model_factory_registrar.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar lookFragmentRegistrar(LookFragment::staticTypeCode(),
                                                           &Archive::newInstance<LookFragment>);

} // namespace

void LookFragment::write(OutStream& out) const
{
    out << qint32(first) << qint32(second);
    Archive::writeValue(out, element);
}

void LookFragment::read(InStream& in)
{
    qint32 a = 0, b = 0;
    in >> a >> b;
    in.throwIfFailed();
    first = a;
    second = b;
    Archive::readValue(in, element);
}
