#include "model/duplicate_chan_info.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    duplicateChanInfoRegistrar(DuplicateChanInfo::staticTypeCode(),
                               &Archive::newInstance<DuplicateChanInfo>);

} // namespace

void DuplicateChanInfo::write(OutStream& out) const
{
    out << static_cast<quint16>(destination) << static_cast<quint16>(source);
}

void DuplicateChanInfo::read(InStream& in)
{
    quint16 storedDestination = 0;
    quint16 storedSource = 0;
    in >> storedDestination >> storedSource;
    destination = storedDestination;
    source = storedSource;
}
