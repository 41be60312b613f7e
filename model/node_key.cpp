#include "model/node_key.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QVariant>

namespace {

const Archive::ModelFactoryRegistrar nodeKeyRegistrar(NodeKey::staticTypeCode(),
                                                      &Archive::newInstance<NodeKey>);

// Queued signals carrying a key look the type up by name.
const int nodeKeyMetaType = qRegisterMetaType<NodeKey>("NodeKey");

} // namespace

NodeKey NodeKey::fromVariant(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<NodeKey>())
        return value.value<NodeKey>();
    QVariant converted = value;
    if (value.isValid() && converted.convert(qMetaTypeId<NodeKey>()))
        return converted.value<NodeKey>();
    return NodeKey();
}

void NodeKey::write(OutStream& out) const
{
    out << static_cast<quint8>(deviceType) << serial;
}

void NodeKey::read(InStream& in)
{
    quint8 type = 0;
    QString text;
    in >> type >> text;
    Archive::StreamDetail::checkElement(in);
    deviceType = type;
    serial = text;
}
