#include "model/integrations/integration_property_key.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    integrationPropertyKeyRegistrar(IntegrationPropertyKey::staticTypeCode(),
                                    &Archive::newInstance<IntegrationPropertyKey>);

[[maybe_unused]] const int integrationPropertyKeyMetaType =
    qRegisterMetaType<IntegrationPropertyKey>("IntegrationPropertyKey");

} // namespace

void IntegrationPropertyKey::write(OutStream& out) const
{
    out << propertyId << static_cast<quint32>(arrayId) << static_cast<quint32>(objectId)
        << static_cast<quint32>(index);
}

void IntegrationPropertyKey::read(InStream& in)
{
    QUuid storedProperty;
    quint32 storedArray = none, storedObject = none, storedIndex = 0;
    in >> storedProperty >> storedArray >> storedObject >> storedIndex;
    Archive::StreamDetail::checkElement(in);
    *this = IntegrationPropertyKey(storedProperty, storedArray, storedObject, storedIndex);
}
