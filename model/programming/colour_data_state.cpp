#include "model/programming/colour_data_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    colourDataStateRegistrar(ColourDataState::staticTypeCode(),
                             &Archive::newInstance<ColourDataState, Archive::ObjectBase>);

} // namespace

void ColourDataState::streamIn(InStream& in)
{
    Archive::readValue(in, m_legacyColours);
    Archive::readValue(in, m_paletteColours);
}

void ColourDataState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_legacyColours);
    Archive::writeValue(out, m_paletteColours);
}

ColourDataState* ColourDataState::clone() const
{
    auto* copy = new ColourDataState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
