#include "model/programming/patch_view_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    patchViewStateRegistrar(PatchViewState::staticTypeCode(),
                            &Archive::newInstance<PatchViewState, Archive::ObjectBase>);

} // namespace

PatchViewState::PatchViewState() : m_columnWidths{{1, 150}, {3, 150}, {4, 150}, {6, 175}, {7, 150}}
{
}

std::int32_t PatchViewState::columnWidth(std::uint16_t column) const
{
    const auto found = m_columnWidths.find(column);
    return found == m_columnWidths.end() ? defaultColumnWidth : found->second;
}

void PatchViewState::setColumnWidth(std::uint16_t column, std::int32_t width)
{
    m_columnWidths[column] = width;
}

void PatchViewState::streamIn(InStream& in)
{
    Archive::readValue(in, m_columnWidths);
}

void PatchViewState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_columnWidths);
}

PatchViewState* PatchViewState::clone() const
{
    auto* copy = new PatchViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
