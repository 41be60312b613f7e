// The editable functions of the selection and their merged ranges (the Editor's selection
// half; the lifecycle, looks and caches are in editor.cpp).
#include "editor/editor.h"

#include "project/fixture_element_lookup.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/function.h"
#include "model/parameter.h"

#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/assertions.h"

#include <algorithm>

namespace {

constexpr const char* editorSourceFile = "editor/editor.cpp";
constexpr Archive::ArrayId selectedElementArray = 3;
constexpr std::uint16_t optionModeBits = 0x1C;
constexpr std::uint8_t daliColourKind = 3;

bool isPairedFunction(std::int32_t functionId)
{
    return functionId == 11 || functionId == 13 || functionId == 15 || functionId == 19;
}

bool isModeFunction(std::int32_t functionId)
{
    return functionId == 10 || functionId == 12 || functionId == 14 || functionId == 18;
}

bool namesOption(const ParamRange* range)
{
    return range && (range->mode.bits & optionModeBits) != 0;
}

std::uint8_t mergedRangeFlags(std::uint16_t flags)
{
    std::uint8_t merged = 0;
    if (flags & ParamRange::SingleValue)
        merged |= EDIT_SINGLE_VALUE;
    if (flags & ParamRange::Centred)
        merged |= EDIT_CENTRED;
    if (flags & ParamRange::Proportional)
        merged |= EDIT_DEFAULT;
    if (flags & ParamRange::NameMarker)
        merged |= EDIT_NAME_MARKER;
    return merged;
}

void setElementBit(bitvector& bits, std::uint32_t elementId)
{
    if (elementId >= bits.size())
        bits.resize(elementId + 1);
    bits.set(elementId);
}

bool colourCapable(const FixtureElementLookup& element)
{
    const FixtureModelElement* modelElement = element.modelElement();
    return (modelElement && (modelElement->flags & 0x1001) != 0) ||
           (element.fixture && element.fixture->daliType() == daliColourKind);
}

// The range's name as the element shows it.
QString elementRangeName(const FixtureElementLookup& element, std::int32_t functionId, int index)
{
    return element.element
               ? element.element->displayRangeName(std::uint32_t(functionId), std::uint32_t(index))
               : QString();
}

std::int32_t fractionWithin(std::int64_t steps, std::int64_t width)
{
    return width <= 0 ? 0 : std::int32_t(steps * 65536 / width);
}

} // namespace

void Editor::rebuildSelection()
{
    m_editableFunctions.clear();
    m_colourFunctionsByModel.clear();
    m_colourElementsByModel.clear();
    m_selectedDali.reset();
    m_intensityIsColour = false;
    if (m_selectionManager)
        m_selectedDmx = m_selectionManager->selection(selectedElementArray);
    else
        m_selectedDmx.reset();
    if (m_selectedDali.size() < m_selectedDmx.size())
        m_selectedDali.resize(m_selectedDmx.size());

    FixtureElementLookup lookup;
    for (auto h = m_selectedDmx.find_first(); h != bitvector::npos; h = m_selectedDmx.find_next(h))
        visitSelectedElement(lookup, lookup.load(std::uint32_t(h)));
}

void Editor::visitSelectedElement(const FixtureElementLookup& element, bool fixtureChanged)
{
    if (!element.element || !element.fixture)
        return;
    const std::uint32_t elementId = element.element.id();
    if (element.fixture->daliType() != Fixture::notDali) {
        m_selectedDmx.reset(elementId);
        m_selectedDali.set(elementId);
    }
    const FixtureModelElement* modelElement = element.modelElement();
    if (!modelElement)
        return;
    if (fixtureChanged && modelElement->hasColourMixedIntensity())
        m_intensityIsColour = true;
    const std::uint32_t modelId = element.model.id();
    const bool colour = colourCapable(element);
    if (colour)
        m_colourElementsByModel[modelId].insert(std::int32_t(elementId));

    for (const auto& [function, parameter] : modelElement->parameters) {
        const auto t = std::int32_t(function);
        if (t >= 23 && t <= 27)
            continue;
        if (isPairedFunction(t)) {
            const auto entry = m_dmxCache.entries.find(std::int32_t(elementId));
            if (entry == m_dmxCache.entries.end())
                break;
            const std::int32_t mode = pairedFunction(t);
            const auto modeState = entry->second.states.find(mode);
            const Parameter* modeParameter = modelElement->parameter(std::uint32_t(mode));
            if (modeState != entry->second.states.end() &&
                (modeState->second.flags & FunctionState::InLook) && modeParameter) {
                const int index = modeParameter->rangeIndexFor(modeState->second.value, false);
                if (index >= 0 && namesOption(&modeParameter->ranges[std::size_t(index)])) {
                    addNamedOption(element, t, elementRangeName(element, mode, index));
                    continue;
                }
            }
        }
        if (t >= 1 && t <= 3 && (modelElement->flags & 0x1004) == 0x0004)
            continue;
        if (colour && parameter.ranges.size() <= 1 &&
            ((element.model && element.model->hasHueTable(function)) ||
             element.fixture->daliType() == daliColourKind || (m_intensityIsColour && t == 0)))
            m_colourFunctionsByModel[modelId].insert(t);
        addParamRanges(element, t, parameter);
    }
}

EditableFunction* Editor::editableFunction(const FixtureElementLookup& element,
                                           std::int32_t functionId)
{
    auto group = std::lower_bound(
        m_editableFunctions.begin(), m_editableFunctions.end(), functionId,
        [](const EditableFunction& f, std::int32_t id) { return f.functionId < id; });
    if (group == m_editableFunctions.end() || group->functionId != functionId) {
        EditableFunction created;
        created.functionId = functionId;
        const auto function = Archive::ConstObjectPtr<Function>::findCurrent(
            static_cast<Archive::ObjectId>(functionId));
        if (function && function->category() != 0) {
            std::uint32_t mask = function->category();
            created.kindBit = 0;
            while (!(mask & 1u)) {
                mask >>= 1;
                ++created.kindBit;
            }
        }
        group = m_editableFunctions.insert(group, std::move(created));
    }
    const bool dali = element.fixture && element.fixture->daliType() != Fixture::notDali;
    if (group->daliState == 0) {
        group->isDali = dali;
        group->daliState = 2;
    } else if (group->daliState == 2 && group->isDali != dali) {
        group->daliState = 1;
    }
    return dali ? nullptr : &*group;
}

bool Editor::addParamRanges(const FixtureElementLookup& element, std::int32_t functionId,
                            const Parameter& parameter)
{
    EditableFunction* group = editableFunction(element, functionId);
    if (!group)
        return false;
    const std::uint32_t elementId = element.element.id();
    bool appended = false;
    for (std::size_t i = 0; i < parameter.ranges.size(); ++i) {
        const ParamRange& range = parameter.ranges[i];
        const QString name = elementRangeName(element, functionId, int(i));
        auto merged = std::find_if(group->ranges.begin(), group->ranges.end(),
                                   [&](const EditableParamRange& r) { return r.name == name; });
        appended = merged == group->ranges.end();
        if (appended) {
            group->ranges.push_back(EditableParamRange{name, 0, mergedRangeFlags(range.flags),
                                                       bitvector(initialElementBits)});
            merged = group->ranges.end() - 1;
        } else if (range.hasFlag(ParamRange::Wraps)) {
            merged->flags |= EDIT_WRAP | EDIT_CENTRED;
            merged->span = std::int32_t(parameter.ranges.front().to) - range.from + 256;
        }
        const std::int32_t width = std::int32_t(range.to) - range.from;
        if (merged->span < width) {
            merged->span = width;
            merged->flags &= std::uint8_t(~EDIT_SINGLE_VALUE);
        }
        setElementBit(merged->elements, elementId);
    }
    return appended;
}

bool Editor::addNamedOption(const FixtureElementLookup& element, std::int32_t functionId,
                            const QString& name)
{
    EditableFunction* group = editableFunction(element, functionId);
    if (!group)
        return false;
    auto merged = std::find_if(group->ranges.begin(), group->ranges.end(),
                               [&](const EditableParamRange& r) { return r.name == name; });
    const bool appended = merged == group->ranges.end();
    if (appended) {
        group->ranges.push_back(EditableParamRange{name, 255, 0, bitvector(initialElementBits)});
        merged = group->ranges.end() - 1;
    }
    setElementBit(merged->elements, element.element.id());
    return appended;
}

bool Editor::removeElementFromRanges(std::uint32_t elementId, std::int32_t functionId)
{
    auto group =
        std::find_if(m_editableFunctions.begin(), m_editableFunctions.end(),
                     [&](const EditableFunction& f) { return f.functionId == functionId; });
    if (group == m_editableFunctions.end()) {
        reportError("Editor unable to remove editable param ranges", 824, editorSourceFile);
        return false;
    }
    const auto before = group->ranges.size();
    group->ranges.erase(std::remove_if(group->ranges.begin(), group->ranges.end(),
                                       [&](EditableParamRange& range) {
                                           if (elementId >= range.elements.size() ||
                                               !range.elements.test(elementId))
                                               return false;
                                           range.elements.reset(elementId);
                                           return range.elements.none();
                                       }),
                        group->ranges.end());
    return group->ranges.size() != before;
}

std::int32_t Editor::updatePairedRanges(const FixtureElementLookup& element,
                                        const FixtureModelElement& modelElement,
                                        std::int32_t modeFunctionId, std::int32_t oldValue,
                                        std::int32_t newValue)
{
    if (!isModeFunction(modeFunctionId))
        return 0;
    const Parameter* mode = modelElement.parameter(std::uint32_t(modeFunctionId));
    if (!mode)
        return 0;
    const auto rangeOf = [&](std::int32_t value) {
        return mode->rangeIndexFor(value == -1 ? mode->defaultValue : std::uint16_t(value), false);
    };
    const int from = rangeOf(oldValue);
    const int to = rangeOf(newValue);
    if (from == to)
        return 0;
    const std::int32_t paired = pairedFunction(modeFunctionId);
    removeElementFromRanges(element.element.id(), paired);
    const Parameter* pairedParameter = modelElement.parameter(std::uint32_t(paired));
    if (!pairedParameter)
        return 4;
    if (to >= 0 && namesOption(&mode->ranges[std::size_t(to)]))
        addNamedOption(element, paired, elementRangeName(element, modeFunctionId, to));
    else
        addParamRanges(element, paired, *pairedParameter);
    return 4;
}

std::int32_t Editor::pairedFunction(std::int32_t functionId)
{
    if (isModeFunction(functionId))
        return functionId + 1;
    if (isPairedFunction(functionId))
        return functionId - 1;
    reportError("Trying to match non paired function", 2831, editorSourceFile);
    return -1;
}

void Editor::functionIdsForKinds(std::uint32_t kindMask, std::bitset<64>& out) const
{
    out.reset();
    const bool dali = (kindMask & 0x100) != 0;
    if (dali)
        kindMask |= 0x4;
    if (!m_lookProvider)
        return;
    for (const EditableFunction& group : m_editableFunctions) {
        bool wanted = group.kindBit >= 0 && (kindMask & (1u << group.kindBit)) != 0;
        if (group.functionId == 0 && (m_intensityIsColour || dali))
            wanted = (kindMask & 0x4) != 0 || (!(kindMask & 0x1) && wanted);
        const bool counted = dali ? !(group.daliState == 2 && !group.isDali)
                                  : !(group.daliState == 2 && group.isDali);
        if (counted && wanted && group.functionId >= 0 && group.functionId < 64)
            out.set(std::size_t(group.functionId));
    }
}

void Editor::functionRanges(std::int32_t functionId, std::vector<FunctionRange>& out) const
{
    out.clear();
    if (const EditableFunction* group = findEditableFunction(functionId))
        for (const EditableParamRange& range : group->ranges)
            out.push_back(FunctionRange{range.name, range.span, range.flags});
}

std::int32_t Editor::defaultRangeIndex(const std::vector<FunctionRange>& ranges)
{
    if (ranges.empty())
        return -1;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].flags & EDIT_DEFAULT)
            return std::int32_t(i);
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (!(ranges[i].flags & EDIT_SINGLE_VALUE) || ranges[i].name.isEmpty())
            return std::int32_t(i);
    return 0;
}

const EditableFunction* Editor::findEditableFunction(std::int32_t functionId) const
{
    for (const EditableFunction& group : m_editableFunctions) {
        if (group.functionId == functionId)
            return &group;
        if (group.functionId > functionId)
            break;
    }
    return nullptr;
}

bool Editor::currentValue(const DmxCacheEntry& entry, const FixtureModelElement& modelElement,
                          std::int32_t functionId, FunctionValue& out) const
{
    const auto found = entry.states.find(functionId);
    if (found == entry.states.end() || found->second.flags == 0 ||
        (found->second.flags & FunctionState::Released))
        return false;
    const FunctionState& state = found->second;
    out.option = state.option;
    out.effect = state.effect;
    if (state.effect != 0) {
        out.effectSize = state.effectSize;
        out.period = state.period;
        out.spreadMode = state.spreadMode;
        out.effectSwitch = state.secondSwitch;
    } else {
        out.effectSize = 0;
    }
    const EditableFunction* group = findEditableFunction(functionId);
    if (!group) {
        reportError("editor error - function being edited is not in current function cache", 1018,
                    editorSourceFile);
        return false;
    }
    const Parameter* parameter = modelElement.parameter(std::uint32_t(functionId));
    const int k = parameter ? parameter->rangeIndexFor(state.value, false) : -1;
    if (k >= 0) {
        const ParamRange& range = parameter->ranges[std::size_t(k)];
        for (std::size_t i = 0; i < group->ranges.size(); ++i) {
            const EditableParamRange& merged = group->ranges[i];
            const auto e = merged.elements.find_first();
            const auto element = e == bitvector::npos
                                     ? Archive::ConstObjectPtr<FixtureElement>()
                                     : Archive::ConstObjectPtr<FixtureElement>::find(
                                           static_cast<Archive::ObjectId>(e));
            const QString name =
                element ? element->displayRangeName(std::uint32_t(functionId), std::uint32_t(k))
                        : QString();
            if (merged.name != name)
                continue;
            out.rangeIndex = std::int32_t(i);
            out.position = (merged.flags & EDIT_WRAP)
                               ? wrapPosition(*parameter, state.value, merged.span)
                               : std::int32_t(range.fractionOf(state.value));
            return true;
        }
    }
    if (isPairedFunction(functionId)) {
        const auto mode = entry.states.find(pairedFunction(functionId));
        const Parameter* modeParameter =
            modelElement.parameter(std::uint32_t(pairedFunction(functionId)));
        const ParamRange* modeRange = (mode != entry.states.end() && modeParameter)
                                          ? modeParameter->rangeContaining(mode->second.value)
                                          : nullptr;
        if (modeRange) {
            for (std::size_t i = 0; i < group->ranges.size(); ++i) {
                if (group->ranges[i].name != modeRange->displayName())
                    continue;
                out.rangeIndex = std::int32_t(i);
                out.position = std::int32_t(std::int64_t(state.value) * 65536 / 255);
                return true;
            }
        }
    }
    reportError("editor error - unable to match param range with editable functions", 1095,
                editorSourceFile);
    return false;
}

std::int32_t Editor::wrapPosition(const Parameter& parameter, std::uint16_t value,
                                  std::int32_t span)
{
    if (parameter.ranges.empty())
        return 0;
    const ParamRange& last = parameter.ranges.back();
    const std::int64_t steps =
        value >= last.from ? value - last.from : std::int64_t(value) - last.from + 256;
    return fractionWithin(steps, span);
}

std::uint16_t Editor::wrapValue(const Parameter& parameter, std::int32_t position,
                                std::int32_t span)
{
    if (parameter.ranges.empty())
        return 0;
    const ParamRange& first = parameter.ranges.front();
    const ParamRange& last = parameter.ranges.back();
    const std::int64_t step = (std::int64_t(span) * position + 0x7FFF) / 65536;
    const std::int64_t lower = std::int64_t(first.to) - first.from;
    if (step < span - lower)
        return last.valueOf(std::uint32_t(fractionWithin(step, std::int64_t(last.to) - last.from)));
    // A one-value part reads as its start rather than dividing by its zero width.
    return first.valueOf(std::uint32_t(fractionWithin(step + lower - span, lower)));
}
