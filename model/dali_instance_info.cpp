#include "model/dali_instance_info.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    daliInstanceInfoRegistrar(DaliInstanceInfo::staticTypeCode(),
                              &Archive::newInstance<DaliInstanceInfo>);

} // namespace

void DaliInstanceInfo::write(OutStream& out) const
{
    out << static_cast<quint8>(instanceType) << instanceEnabled << static_cast<quint8>(primaryGroup)
        << static_cast<qint32>(eventScheme) << static_cast<quint8>(eventPriority)
        << static_cast<quint32>(eventFilter);
}

void DaliInstanceInfo::read(InStream& in)
{
    quint8 type = 0, group = 0, priority = 0;
    bool enabled = true;
    qint32 scheme = 0;
    quint32 filter = 0;
    in >> type >> enabled >> group >> scheme >> priority >> filter;
    Archive::StreamDetail::checkElement(in);
    instanceType = type;
    loadedInstanceType = type;
    instanceEnabled = enabled;
    primaryGroup = group;
    eventScheme = scheme;
    eventPriority = priority;
    setEventFilter(filter);
}
