#include "model/programming/vob_panorama_view_state.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar vobPanoramaViewStateRegistrar(
    Vob::PanoramaViewState::staticTypeCode(),
    &Archive::newInstance<Vob::PanoramaViewState, Archive::ObjectBase>);

} // namespace

namespace Vob {

void PanoramaViewState::streamIn(InStream& in)
{
    streamInPlan(in);
}

void PanoramaViewState::streamOut(OutStream& out) const
{
    streamOutPlan(out);
}

PanoramaViewState* PanoramaViewState::clone() const
{
    auto* copy = new PanoramaViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
