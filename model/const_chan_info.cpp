#include "model/const_chan_info.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar constChanInfoRegistrar(ConstChanInfo::staticTypeCode(),
                                                            &Archive::newInstance<ConstChanInfo>);

} // namespace

void ConstChanInfo::write(OutStream& out) const
{
    out << static_cast<quint16>(channel) << static_cast<quint8>(value);
}

void ConstChanInfo::read(InStream& in)
{
    quint16 storedChannel = 0;
    quint8 storedValue = 0;
    in >> storedChannel >> storedValue;
    channel = storedChannel;
    value = storedValue;
}
