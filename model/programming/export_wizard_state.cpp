#include "model/programming/export_wizard_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    exportWizardStateRegistrar(ExportWizardState::staticTypeCode(),
                               &Archive::newInstance<ExportWizardState, Archive::ObjectBase>);

} // namespace

ExportWizardState::Selection ExportWizardState::selection(std::uint32_t key) const
{
    const auto found = m_selections.find(key);
    return found == m_selections.end() ? Selection() : found->second;
}

void ExportWizardState::setSelection(std::uint32_t key, const Selection& selection)
{
    m_selections[key] = selection;
}

void ExportWizardState::streamIn(InStream& in)
{
    Archive::readValue(in, m_selections);
}

void ExportWizardState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_selections);
}

ExportWizardState* ExportWizardState::clone() const
{
    auto* copy = new ExportWizardState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
