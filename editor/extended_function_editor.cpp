#include "editor/extended_function_editor.h"

#include "editor/editor.h"

#include <bitset>

namespace {

// Function kinds 0 to 6; extended colour (7) and DALI (8) are never asked for.
constexpr std::uint32_t extendedKinds = 0x7F;
// Intensity, Cyan, Magenta, Yellow and Colour Temperature.
constexpr std::size_t cardFunctionCount = 5;

} // namespace

ExtendedFunctionEditor::ExtendedFunctionEditor(Editor* editor, QObject* parent)
    : QObject(parent), m_editor(editor)
{
}

ExtendedFunctionEditor::~ExtendedFunctionEditor() = default;

void ExtendedFunctionEditor::refreshFunctions()
{
    const std::uint32_t kinds = m_editor && m_editor->selectedDmx().any() ? extendedKinds : 0;
    std::bitset<64> ids;
    if (m_editor)
        m_editor->functionIdsForKinds(kinds, ids);
    m_editableFunctions.clear();
    m_editableFunctions.resize(ids.size());
    for (std::size_t id = cardFunctionCount; id < ids.size(); ++id)
        if (ids.test(id))
            m_editableFunctions.set(id);
    emit editableFunctionsChanged();
}

std::vector<FunctionRange> ExtendedFunctionEditor::functionRanges(std::int32_t functionId) const
{
    std::vector<FunctionRange> ranges;
    m_editor->functionRanges(functionId, ranges);
    return ranges;
}

std::vector<FunctionValue> ExtendedFunctionEditor::functionValues(std::int32_t functionId) const
{
    std::vector<FunctionValue> values;
    m_editor->distinctValues(functionId, values);
    return values;
}

std::uint32_t ExtendedFunctionEditor::setFunctionValue(std::int32_t functionId,
                                                       const FunctionValue& value)
{
    return m_editor->setFunctionValue(functionId, value);
}

std::uint32_t ExtendedFunctionEditor::clearFunction(std::int32_t functionId)
{
    return m_editor->releaseFunction(functionId);
}
