#include "model/programming/vob_project_view_state.h"

#include "archive/model_factory_registrar.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobProjectViewStateRegistrar(Vob::ProjectViewState::staticTypeCode(),
                                 &Archive::newInstance<Vob::ProjectViewState, Archive::ObjectBase>);

} // namespace

namespace Vob {

std::int32_t ProjectViewState::value(std::uint16_t key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? -1 : found->second;
}

void ProjectViewState::streamIn(InStream& in)
{
    std::map<std::uint16_t, std::int32_t> values;
    Archive::readValue(in, values);
    in >> m_setting >> m_switch;
    in.throwIfFailed();
    m_values = std::move(values);
}

void ProjectViewState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_values);
    out << m_setting << m_switch;
}

ProjectViewState* ProjectViewState::clone() const
{
    auto* copy = new ProjectViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
