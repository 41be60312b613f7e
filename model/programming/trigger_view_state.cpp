#include "model/programming/trigger_view_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    triggerViewStateRegistrar(TriggerViewState::staticTypeCode(),
                              &Archive::newInstance<TriggerViewState, Archive::ObjectBase>);

constexpr quint16 firstVersionWithEditorData = 101;

} // namespace

SourceCodeEditorData TriggerViewState::editorData(std::uint32_t scriptId) const
{
    const auto found = m_editorData.find(scriptId);
    return found == m_editorData.end() ? SourceCodeEditorData() : found->second;
}

void TriggerViewState::setEditorData(std::uint32_t scriptId, const SourceCodeEditorData& data)
{
    m_editorData[scriptId] = data;
}

std::int32_t TriggerViewState::editorOffset(std::uint32_t scriptId) const
{
    return editorData(scriptId).offset;
}

void TriggerViewState::setEditorOffset(std::uint32_t scriptId, std::int32_t offset)
{
    m_editorData[scriptId].offset = offset;
}

std::int32_t TriggerViewState::editorRangeStart(std::uint32_t scriptId) const
{
    return editorData(scriptId).rangeStart;
}

void TriggerViewState::setEditorRange(std::uint32_t scriptId, std::int32_t start, std::int32_t end)
{
    auto& data = m_editorData[scriptId];
    data.rangeStart = start;
    data.rangeEnd = end;
}

void TriggerViewState::streamIn(InStream& in)
{
    streamInTabBar(in);
    Archive::readValue(in, m_values);
    if (in.version >= firstVersionWithEditorData)
        Archive::readValue(in, m_editorData);
    else
        m_editorData.clear();
}

void TriggerViewState::streamOut(OutStream& out) const
{
    streamOutTabBar(out);
    Archive::writeValue(out, m_values);
    Archive::writeValue(out, m_editorData);
}

TriggerViewState* TriggerViewState::clone() const
{
    auto* copy = new TriggerViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
