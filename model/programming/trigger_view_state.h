// The view state of the trigger-script view: the open script tabs, a stored list of numbers and
// each script's editor values. Fixed id 9 of typed array 35.
#pragma once

#include "model/programming/abstract_tab_bar_state.h"
#include "model/programming/source_code_editor_data.h"

#include <cstdint>
#include <map>
#include <vector>

class TriggerViewState : public AbstractTabBarState
{
public:
    using EditorDataMap = std::map<std::uint32_t, SourceCodeEditorData>;

    static int staticTypeCode() { return 268; }
    static constexpr Archive::ObjectId singletonId = 9;

    const std::vector<std::int32_t>& values() const { return m_values; }
    void setValues(const std::vector<std::int32_t>& values) { m_values = values; }

    const EditorDataMap& editorDataMap() const { return m_editorData; }
    // {0, -1, -1} when the script has no entry.
    SourceCodeEditorData editorData(std::uint32_t scriptId) const;
    void setEditorData(std::uint32_t scriptId, const SourceCodeEditorData& data);
    std::int32_t editorOffset(std::uint32_t scriptId) const;
    void setEditorOffset(std::uint32_t scriptId, std::int32_t offset);
    std::int32_t editorRangeStart(std::uint32_t scriptId) const;
    void setEditorRange(std::uint32_t scriptId, std::int32_t start, std::int32_t end);

    // Tab bar, values, editor data (from archive version 101).
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TriggerViewState* clone() const override;

private:
    std::vector<std::int32_t> m_values;
    EditorDataMap m_editorData;
};

template <> inline Archive::ArrayId getArrayIdForType<TriggerViewState>()
{
    return 35;
}
