#include "model/content_target_instance.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    contentTargetInstanceRegistrar(ContentTargetInstance::staticTypeCode(),
                                   &Archive::newInstance<ContentTargetInstance>);

} // namespace

void ContentTargetInstance::write(OutStream& out) const
{
    out << position << static_cast<quint8>(value);
}

void ContentTargetInstance::read(InStream& in)
{
    QPointF storedPosition;
    quint8 storedValue = 0;
    in >> storedPosition >> storedValue;
    Archive::StreamDetail::checkElement(in);
    position = storedPosition;
    value = storedValue;
}
