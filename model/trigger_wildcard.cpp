#include "model/trigger_wildcard.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    triggerWildcardRegistrar(TriggerWildcard::staticTypeCode(),
                             &Archive::newInstance<TriggerWildcard>);

constexpr quint16 firstVersionWithWildcardValue = 87;

} // namespace

void TriggerWildcard::write(OutStream& out) const
{
    out << static_cast<quint8>(kind) << static_cast<quint16>(position)
        << static_cast<quint16>(length) << static_cast<quint32>(value)
        << static_cast<quint16>(extra);
}

void TriggerWildcard::read(InStream& in)
{
    quint8 readKind = 0;
    quint16 readPosition = 0, readLength = 0, readExtra = 0;
    quint32 readValue = 0;
    in >> readKind >> readPosition >> readLength;
    if (in.version >= firstVersionWithWildcardValue)
        in >> readValue;
    in >> readExtra;
    Archive::StreamDetail::checkElement(in);
    kind = readKind;
    position = readPosition;
    length = readLength;
    value = readValue;
    extra = readExtra;
}
