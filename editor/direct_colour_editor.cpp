#include "editor/direct_colour_editor.h"

#include "editor/editor.h"

#include "model/fixture_model.h"
#include "model/function.h"

#include "archive/const_object_ptr.h"

#include <algorithm>

namespace {

bool isSubtractive(std::int32_t functionId)
{
    return functionId >= 1 && functionId <= 3;
}

bool allTrue(const TriState<bool>& state)
{
    return state.state == 2 && state.value;
}

} // namespace

DirectColourEditor::DirectColourEditor(Editor* editor, QObject* parent)
    : QObject(parent), m_editor(editor)
{
}

DirectColourEditor::~DirectColourEditor() = default;

QString DirectColourEditor::channelName(std::uint32_t modelId, std::int32_t functionId)
{
    // A model's own name for the function comes first: the hue-table channels of a converted
    // model carry their channel names ("Red", "White", ...) there.
    if (const auto model =
            Archive::ConstObjectPtr<FixtureModel>::find(Archive::ObjectId(modelId))) {
        const QString own = model->hueTableName(std::uint32_t(functionId));
        if (!own.isEmpty())
            return own;
    }
    switch (functionId) {
    case 1:
        return QStringLiteral("Red");
    case 2:
        return QStringLiteral("Green");
    case 3:
        return QStringLiteral("Blue");
    default:
        break;
    }
    const auto function = Archive::ConstObjectPtr<Function>::find(Archive::ObjectId(functionId));
    return function ? Function::displayName(function->name()) : QString();
}

std::uint8_t DirectColourEditor::levelOfPosition(std::int32_t functionId, std::int32_t position)
{
    const std::int64_t q = isSubtractive(functionId) ? 65536 - position : position;
    return std::uint8_t((q * 255 + 32768) / 65536);
}

std::int32_t DirectColourEditor::positionOfLevel(std::int32_t functionId, std::uint8_t level)
{
    const std::int32_t q = (std::int32_t(level) * 65536 + 127) / 255;
    return isSubtractive(functionId) ? 65536 - q : q;
}

void DirectColourEditor::refreshFunctions()
{
    m_enabled = m_editor && allTrue(m_editor->colourCapableState());
    m_functionIds.clear();
    m_entries.clear();
    m_values.clear();
    if (m_enabled) {
        m_functionIds.push_back(0);
        for (const auto& [modelId, functionIds] : m_editor->colourFunctionsByModel()) {
            if (!Archive::ConstObjectPtr<FixtureModel>::find(modelId))
                continue;
            for (const std::int32_t functionId : functionIds) {
                const QString name = channelName(modelId, functionId);
                auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                          [&name](const auto& e) { return e.name == name; });
                if (entry == m_entries.end())
                    entry = m_entries.insert(m_entries.end(), ColourFunctionEntry{name, {}});
                entry->functions.emplace(modelId, functionId);
                m_functionIds.push_back(std::uint32_t(functionId));
            }
        }
        std::sort(m_functionIds.begin(), m_functionIds.end());
        m_functionIds.erase(std::unique(m_functionIds.begin(), m_functionIds.end()),
                            m_functionIds.end());
    }
    emit editableFunctionsChanged();
}

void DirectColourEditor::refreshValues()
{
    if (!m_editor)
        return;
    const TriState<bool> state = m_editor->extendedColourState();
    Positions positions;
    if (allTrue(state)) {
        if (!m_enabled || m_entries.empty())
            return;
        m_editor->colourValuesByModel(positions);
    } else {
        // Mixed: the cards keep what they show.
        if (state.state == 1 || m_entries.empty())
            return;
        m_editor->liveColourValuesByModel(positions);
    }
    computeValues(positions);
}

void DirectColourEditor::computeValues(const Positions& positions)
{
    for (const ColourFunctionEntry& entry : m_entries) {
        TriState<std::uint8_t> level;
        for (const auto& [modelId, functionId] : entry.functions) {
            const auto model = positions.find(modelId);
            if (model == positions.end())
                continue;
            const auto function = model->second.find(functionId);
            if (function == model->second.end())
                continue;
            for (const std::int32_t position : function->second)
                level.take(levelOfPosition(functionId, position));
        }
        if (level.state == 2)
            m_values[entry.name] = level.value;
        else
            m_values.erase(entry.name);
    }
    emit valuesChanged(m_values);
}

void DirectColourEditor::setValue(const QString& name, std::uint8_t level)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&name](const auto& e) { return e.name == name; });
    if (entry == m_entries.end() || entry->functions.empty())
        return;
    bool changed = false;
    for (const auto& [modelId, functionId] : entry->functions)
        changed = (m_editor->setExtendedColourValue(modelId, functionId,
                                                    positionOfLevel(functionId, level)) &
                   1u) != 0 ||
                  changed;
    if (!changed)
        return;
    Positions positions;
    m_editor->colourValuesByModel(positions);
    computeValues(positions);
}

bool DirectColourEditor::isExtendedColourActive() const
{
    return m_editor && allTrue(m_editor->extendedColourState());
}

std::uint32_t DirectColourEditor::releaseAll()
{
    std::vector<std::int32_t> ids(m_functionIds.begin(), m_functionIds.end());
    return m_editor->releaseFunctions(ids);
}
