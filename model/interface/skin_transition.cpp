#include "model/interface/skin_transition.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar skinTransitionRegistrar(SkinTransition::staticTypeCode(),
                                                             &Archive::newInstance<SkinTransition>);

} // namespace

void SkinTransition::write(OutStream& out) const
{
    out << qint32(first) << qint32(second);
}

void SkinTransition::read(InStream& in)
{
    qint32 readFirst = 0;
    qint32 readSecond = 0;
    in >> readFirst >> readSecond;
    Archive::StreamDetail::checkElement(in);
    first = readFirst;
    second = readSecond;
}
