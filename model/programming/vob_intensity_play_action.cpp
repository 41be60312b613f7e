#include "model/programming/vob_intensity_play_action.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar vobIntensityPlayActionRegistrar(
    Vob::IntensityPlayAction::staticTypeCode(),
    &Archive::newInstance<Vob::IntensityPlayAction, Vob::PlayAction>);

} // namespace

namespace Vob {

void IntensityPlayAction::setIntensity(std::uint32_t intensity)
{
    if (intensity <= maxIntensity)
        m_intensity = intensity;
}

void IntensityPlayAction::streamIn(InStream& in)
{
    in >> m_intensity;
    in.throwIfFailed();
}

void IntensityPlayAction::streamOut(OutStream& out) const
{
    out << m_intensity;
}

} // namespace Vob
