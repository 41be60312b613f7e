#include "scheduling/navigation_button_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    navigationButtonDataRegistrar(NavigationButtonData::staticTypeCode(),
                                  &Archive::newInstance<NavigationButtonData>);

} // namespace

void NavigationButtonData::write(OutStream& out) const
{
    out << static_cast<quint8>(kind) << static_cast<quint32>(id);
}

void NavigationButtonData::read(InStream& in)
{
    quint8 storedKind = 0;
    quint32 storedId = 0;
    in >> storedKind >> storedId;
    kind = storedKind;
    id = storedId;
}
