#include "model/interface/navigation_buttons.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    navigationButtonsRegistrar(NavigationButtons::staticTypeCode(),
                               &Archive::newInstance<NavigationButtons>);

} // namespace

void NavigationButtons::write(OutStream& out) const
{
    out << static_cast<quint8>(placement) << static_cast<quint8>(style);
    Archive::writeValue(out, buttons);
}

void NavigationButtons::read(InStream& in)
{
    quint8 storedPlacement = 0, storedStyle = 0;
    in >> storedPlacement >> storedStyle;
    Archive::StreamDetail::checkElement(in);
    std::vector<std::uint8_t> codes;
    Archive::readValue(in, codes);
    placement = storedPlacement;
    style = storedStyle;
    buttons = std::move(codes);
}
