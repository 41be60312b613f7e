// The Editor's value edits, DALI levels, releases and live captures: each changes the states of
// the selected elements, collects the changed look elements and publishes them.
#include "editor/editor.h"

#include "editor/editor_playback.h"

#include "project/fixture_element_lookup.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/function.h"
#include "model/parameter.h"

#include "archive/object_iterator.h"

#include "components/lx_engine/playback/parameter_capture.h"

#include "protocols/dali_fade_times.h"
#include "protocols/dali_macro.h"

#include "zelkor_core/assertions.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* editSourceFile = "editor/editor.cpp";
constexpr std::uint8_t extendedKindBit = 0x80;

std::uint8_t categoryOf(std::int32_t functionId)
{
    const auto function =
        Archive::ConstObjectPtr<Function>::findCurrent(static_cast<Archive::ObjectId>(functionId));
    return function ? function->category() : 0;
}

bool setsEffect(const FunctionValue& v)
{
    return v.effect > 0 || v.period != -1 || v.effectSize != -1 || v.spreadMode != -1 ||
           v.effectSwitch != -1;
}

std::int32_t scaledPosition(std::int64_t steps, std::int64_t width)
{
    return width <= 0 ? 0 : std::int32_t(steps * 65536 / width);
}

std::uint8_t levelOfPosition(std::int32_t position)
{
    return std::uint8_t((std::int64_t(position) * 255 + 0x8000) >> 16);
}

// The parameter range of the element whose name is the merged range's.
const ParamRange* namedRange(const FixtureElementLookup& lookup, std::int32_t functionId,
                             const Parameter& parameter, const EditableParamRange& merged,
                             int* index = nullptr)
{
    for (std::size_t i = 0; i < parameter.ranges.size(); ++i) {
        if (lookup.element->displayRangeName(std::uint32_t(functionId), std::uint32_t(i)) ==
            merged.name) {
            if (index)
                *index = int(i);
            return &parameter.ranges[i];
        }
    }
    return nullptr;
}

// The effect members a function takes when it first gets an effect.
void effectDefaults(std::int32_t functionId, bool inverted, FunctionState& state)
{
    const bool position = functionId == 8 || functionId == 9;
    state.effectSize = position ? 8192 : 32768;
    state.period = position ? 800 : 200;
    state.offset = 0;
    state.length = position ? 800 : 200;
    state.spreadMode = 0;
    state.steps = 0;
    state.firstSwitch = (functionId >= 1 && functionId <= 3 && inverted) ? 1 : 0;
    state.secondSwitch = 0;
}

void copyEffect(const FunctionState& from, FunctionState& to)
{
    to.effectSize = from.effectSize;
    to.period = from.period;
    to.offset = from.offset;
    to.length = from.length;
    to.spreadMode = from.spreadMode;
    to.steps = from.steps;
    to.firstSwitch = from.firstSwitch;
    to.secondSwitch = from.secondSwitch;
}

// A running effect of a partner function, or null: Cyan -> Magenta -> Yellow -> Cyan, then the
// remaining one; Pan and Tilt with each other.
const FunctionState* effectPartner(const DmxCacheEntry& entry, std::int32_t functionId)
{
    std::vector<std::int32_t> partners;
    if (functionId >= 1 && functionId <= 3)
        partners = {functionId % 3 + 1, (functionId + 1) % 3 + 1};
    else if (functionId == 8 || functionId == 9)
        partners = {functionId == 8 ? 9 : 8};
    for (const std::int32_t partner : partners) {
        const auto state = entry.states.find(partner);
        if (state != entry.states.end() && (state->second.flags & FunctionState::HasEffect))
            return &state->second;
    }
    return nullptr;
}

// The kind masks of the functions one edit meets, each looked up once.
class CategoryTable
{
public:
    std::uint8_t of(std::int32_t functionId)
    {
        if (functionId < 0 || functionId >= 256)
            return categoryOf(functionId);
        const auto index = std::size_t(functionId);
        if (!m_known[index]) {
            m_categories[index] = categoryOf(functionId);
            m_known[index] = true;
        }
        return m_categories[index];
    }

private:
    std::array<std::uint8_t, 256> m_categories{};
    std::array<bool, 256> m_known{};
};

struct EditTarget
{
    std::int32_t functionId = -1;
    FunctionValue value;
    const EditableParamRange* range = nullptr;
    const Parameter* parameter = nullptr;
    const ParamRange* target = nullptr;
    int targetIndex = -1;
    std::int32_t position = -1;
};

std::vector<std::int32_t>
functionsWhere(const std::function<bool(std::int32_t, std::uint8_t)>& test)
{
    std::vector<std::int32_t> ids;
    Archive::ObjectIterator<Function> functions;
    while (functions.next())
        if (test(std::int32_t(functions.id()), functions.get()->category()))
            ids.push_back(std::int32_t(functions.id()));
    return ids;
}

} // namespace

void Editor::readLiveState(std::int32_t elementId, std::int32_t functionId, FunctionState& state)
{
    ParameterCapture capture;
    EditorPlayback::current().captureParameterState(elementId, std::uint32_t(functionId), capture);
    if (!capture.found)
        return;
    state.value = capture.level;
    state.flags = FunctionState::InLook;
    if (capture.fxTable != 0) {
        state.flags |= FunctionState::HasEffect;
        state.effect = capture.fxTable;
        state.effectSize = capture.fxSize;
        state.period = std::int32_t(capture.fxPeriod);
        state.offset = capture.fxOffset;
        state.steps = std::int16_t(capture.fxShots);
    }
}

void Editor::addState(LkelSet& set, std::int32_t elementId, DmxCacheEntry& entry,
                      std::int32_t functionId, FunctionState& state)
{
    Lkel lkel;
    state.toLkel(std::uint32_t(elementId), std::uint32_t(functionId), lkel);
    set.insertOrReplace(lkel);
    if (!(state.flags & FunctionState::InLook))
        ++m_dmxCache.activeStateCount;
    state.flags = std::uint16_t((state.flags & FunctionState::HasEffect) | FunctionState::InLook);
    entry.untouched = false;
}

std::uint32_t Editor::applyValue(LkelSet& set, std::int32_t b, const FunctionValue& firstValue,
                                 const EditableParamRange* firstRange, std::int32_t c,
                                 const FunctionValue& secondValue,
                                 const EditableParamRange* secondRange, std::int32_t d,
                                 const FunctionValue& thirdValue,
                                 const EditableParamRange* thirdRange)
{
    const std::size_t n = m_selectedDmx.count();
    bitvector working = firstRange ? firstRange->elements : m_selectedDmx;
    if (working.none())
        return 0;
    std::uint32_t result = 0;
    for (auto e = m_selectedDmx.find_first(); e != bitvector::npos; e = m_selectedDmx.find_next(e))
        if (e >= working.size() || !working.test(e))
            result |= 1;

    CategoryTable categories;
    std::uint8_t editedKinds = categories.of(b);
    if (b == 0 && m_intensityIsColour)
        editedKinds |= Function::CategoryColour;
    const bool spreadsKinds = (editedKinds & 0x07) != 0;

    ElementLookupCache::Walk elements(m_elements);
    // The elements come in ascending order, as the cache keeps its entries: the next entry is
    // mostly a step or two on from the last one, searched for only when it is not.
    auto entries = m_dmxCache.entries.begin();
    for (auto e = working.find_first(); e != bitvector::npos; e = working.find_next(e)) {
        auto found = entries;
        for (int step = 0;
             step < 4 && found != m_dmxCache.entries.end() && found->first < std::int32_t(e);
             ++step)
            ++found;
        if (found == m_dmxCache.entries.end() || found->first != std::int32_t(e))
            found = m_dmxCache.entries.find(std::int32_t(e));
        if (found == m_dmxCache.entries.end()) {
            reportError("editor error - edited fixture is not in dmx cache", 1569, editSourceFile);
            return 0;
        }
        entries = found;
        DmxCacheEntry& entry = found->second;
        const FixtureElementLookup& lookup = elements.load(std::uint32_t(e));
        const FixtureModelElement* modelElement = lookup.modelElement();
        if (!modelElement || !lookup.element)
            continue;
        std::array<EditTarget, 3> edits{{{b, firstValue, firstRange},
                                         {c, secondValue, secondRange},
                                         {d, thirdValue, thirdRange}}};
        bool complete = true;
        for (EditTarget& edit : edits) {
            if (edit.functionId == -1)
                continue;
            edit.parameter = modelElement->parameter(std::uint32_t(edit.functionId));
            complete = complete && edit.parameter;
        }
        if (!complete)
            continue;
        for (std::size_t i = 0; i < edits.size(); ++i) {
            EditTarget& edit = edits[i];
            if (edit.functionId == -1 || !edit.range)
                continue;
            edit.position = edit.value.position;
            edit.target = namedRange(lookup, edit.functionId, *edit.parameter, *edit.range,
                                     &edit.targetIndex);
            if (i > 0)
                continue;
            if (!edit.target) {
                if (!(b == 11 || b == 13 || b == 15 || b == 19))
                    reportError("editor error - inconsistency when matching param ranges", 1693,
                                editSourceFile);
                continue;
            }
            const auto& ranges = edit.parameter->ranges;
            const bool lowerWrapPart = edit.targetIndex == 0 && ranges.size() > 1 &&
                                       ranges.back().hasFlag(ParamRange::Wraps);
            if (lowerWrapPart && edit.position != -1) {
                const std::int64_t span = edit.range->span;
                const std::int64_t step = (span * edit.position + 0x7FFF) / 65536;
                const std::int64_t width = std::int64_t(edit.target->to) - edit.target->from;
                if (step < span - width) {
                    edit.target = &ranges.back();
                    edit.targetIndex = int(ranges.size() - 1);
                    edit.position =
                        scaledPosition(step, std::int64_t(ranges.back().to) - ranges.back().from);
                } else {
                    edit.position = scaledPosition(step - span + width, width);
                }
            }
        }
        for (EditTarget& edit : edits)
            if (edit.functionId != -1 && !edit.range)
                edit.position = edit.value.position;

        // One edited function: its value, range, option and effect, then its look element.
        const auto applyEdit = [&](std::int32_t r, FunctionState& state, const Parameter* parameter,
                                   const EditTarget* edit) {
            const FunctionValue& v = edit->value;
            if (!(state.flags & FunctionState::InLook)) {
                state.value = parameter->defaultValue;
                state.option = 0;
                state.effect = 0;
                state.effectSize = 0;
                result |= 2;
            }
            if (state.effect == 0 && setsEffect(v)) {
                if (const FunctionState* partner = effectPartner(entry, r))
                    copyEffect(*partner, state);
                else
                    effectDefaults(r, edit->target && edit->target->isInverted(), state);
                state.flags |= FunctionState::HasEffect;
                result |= 1;
            }
            if (edit->position != -1) {
                if ((r == 10 || r == 12 || r == 14 || r == 18) &&
                    updatePairedRanges(lookup, *modelElement, r, std::int32_t(state.value),
                                       edit->target ? std::int32_t(edit->target->from) : -1)) {
                    result |= 4;
                    keepPairedValueInRange(set, std::int32_t(e), entry, *modelElement,
                                           pairedFunction(r));
                }
                state.value = edit->target
                                  ? edit->target->valueOf(std::uint32_t(edit->position))
                                  : std::uint16_t((std::int64_t(edit->position) * 255) >> 16);
            }
            if (v.option != -1)
                state.option = v.option;
            if (v.effect == 0) {
                state.effect = 0;
                state.effectSize = 0;
            } else if (!(v.effect == -1 && state.effect == 0)) {
                if (v.effect != -1)
                    state.effect = v.effect;
                if (v.effectSize != -1)
                    state.effectSize = v.effectSize;
                if (v.period != -1)
                    state.period = v.period;
                if (v.spreadMode != -1)
                    state.spreadMode = std::int16_t(v.spreadMode);
                if (v.period != -1 || v.spreadMode != -1) {
                    std::uint32_t order = m_elementOrder ? m_elementOrder(std::uint32_t(e)) : 0;
                    if (order == 0xFFFFFFFFu)
                        order = 0;
                    const std::int64_t count = n ? std::int64_t(n) : 1;
                    const std::int32_t spreadOffset =
                        std::int32_t(std::int64_t(order) * state.period / count);
                    const std::int32_t mode = state.spreadMode;
                    state.offset = (mode == 1 || mode == 2 || mode == 4) ? spreadOffset : 0;
                    state.length = (mode == 2 || mode == 4) ? std::int32_t(state.period / count)
                                                            : state.period;
                    state.steps = (mode == 3 || mode == 4) ? 1 : 0;
                }
                if (v.effectSwitch != -1)
                    state.secondSwitch = v.effectSwitch == 1 ? 1 : 0;
            }
            addState(set, std::int32_t(e), entry, r, state);
        };

        if (!spreadsKinds && !entry.extendedColour) {
            // Only the edited functions change: each is found directly, in the function order
            // the walk below meets them (an edit may move a paired function's value first).
            // The distinct edited functions, ascending; the first edit of a function counts.
            std::array<const EditTarget*, 3> order{};
            std::size_t count = 0;
            for (const EditTarget& edit : edits) {
                if (edit.functionId == -1)
                    continue;
                std::size_t at = 0;
                while (at < count && order[at]->functionId < edit.functionId)
                    ++at;
                if (at < count && order[at]->functionId == edit.functionId)
                    continue;
                std::move_backward(order.begin() + std::ptrdiff_t(at),
                                   order.begin() + std::ptrdiff_t(count),
                                   order.begin() + std::ptrdiff_t(count + 1));
                order[at] = &edit;
                ++count;
            }
            for (std::size_t i = 0; i < count; ++i) {
                const auto state = entry.states.find(order[i]->functionId);
                if (state != entry.states.end())
                    applyEdit(state->first, state->second, order[i]->parameter, order[i]);
            }
            continue;
        }

        // States and parameters are both ordered by function id: one walk over each.
        auto definition = modelElement->parameters.begin();
        for (auto& [r, state] : entry.states) {
            while (definition != modelElement->parameters.end() &&
                   std::int32_t(definition->first) < r)
                ++definition;
            if (definition == modelElement->parameters.end() ||
                std::int32_t(definition->first) != r)
                continue;
            const Parameter* parameter = &definition->second;
            const auto edit =
                std::find_if(edits.begin(), edits.end(),
                             [r = r](const EditTarget& t) { return t.functionId == r; });
            if (edit == edits.end()) {
                if (spreadsKinds && !(state.flags & FunctionState::InLook) &&
                    (categories.of(r) & editedKinds) != 0) {
                    state.value = parameter->defaultValue;
                    result |= 2;
                } else if (!(entry.extendedColour && (state.flags & FunctionState::InLook))) {
                    continue;
                }
                addState(set, std::int32_t(e), entry, r, state);
                continue;
            }
            applyEdit(r, state, parameter, &*edit);
        }
    }
    return result;
}

void Editor::keepPairedValueInRange(LkelSet& set, std::int32_t elementId, DmxCacheEntry& entry,
                                    const FixtureModelElement& modelElement,
                                    std::int32_t functionId)
{
    const auto state = entry.states.find(functionId);
    const Parameter* parameter = modelElement.parameter(std::uint32_t(functionId));
    if (state == entry.states.end() || !parameter || parameter->ranges.empty() ||
        !(state->second.flags & FunctionState::InLook))
        return;
    const int index = parameter->rangeIndexFor(state->second.value, true);
    if (index < 0 || parameter->ranges[std::size_t(index)].contains(state->second.value))
        return;
    state->second.value = parameter->ranges[std::size_t(index)].from;
    addState(set, elementId, entry, functionId, state->second);
}

std::uint32_t Editor::setValues(const std::vector<std::pair<std::int32_t, FunctionValue>>& values,
                                unsigned firstLine)
{
    std::array<const EditableParamRange*, 3> ranges{{nullptr, nullptr, nullptr}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const FunctionValue& v = values[i].second;
        if (v.rangeIndex == -1)
            continue;
        const EditableFunction* group = findEditableFunction(values[i].first);
        if (!group || v.rangeIndex < 0 || std::size_t(v.rangeIndex) >= group->ranges.size()) {
            // The two- and three-function forms report at their own lines.
            const unsigned line = values.size() == 1 ? firstLine : firstLine + unsigned(i) * 7;
            reportError("editor error - function being edited is not in current function cache",
                        line, editSourceFile);
            return 0;
        }
        ranges[i] = &group->ranges[std::size_t(v.rangeIndex)];
    }
    LkelSet set;
    const FunctionValue none;
    const auto at = [&](std::size_t i) { return i < values.size() ? values[i].first : -1; };
    const auto valueAt = [&](std::size_t i) -> const FunctionValue& {
        return i < values.size() ? values[i].second : none;
    };
    const std::uint32_t result = applyValue(set, at(0), valueAt(0), ranges[0], at(1), valueAt(1),
                                            ranges[1], at(2), valueAt(2), ranges[2]);
    fillLook(set, m_scratchLook);
    if (values.front().first != m_editedFunction) {
        m_editedFunction = values.front().first;
        ++m_sequenceNum;
    }
    publishEdit();
    return result;
}

std::uint32_t Editor::setFunctionValue(std::int32_t functionId, const FunctionValue& value)
{
    return setValues({{functionId, value}}, 2068);
}

std::uint32_t Editor::setPairedFunctionValues(std::int32_t first, const FunctionValue& firstValue,
                                              std::int32_t second, const FunctionValue& secondValue)
{
    return setValues({{first, firstValue}, {second, secondValue}}, 2099);
}

std::uint32_t Editor::setTripleFunctionValues(std::int32_t first, const FunctionValue& firstValue,
                                              std::int32_t second, const FunctionValue& secondValue,
                                              std::int32_t third, const FunctionValue& thirdValue)
{
    return setValues({{first, firstValue}, {second, secondValue}, {third, thirdValue}}, 2138);
}

std::uint32_t Editor::setColour(const ColourValue& value, bool withCmy, bool withTemperature)
{
    LkelSet set;
    const bool wait = dropExtendedColour(set);
    std::uint32_t result = 0;
    const auto usable = [&](std::int32_t id) -> const EditableFunction* {
        const EditableFunction* group = findEditableFunction(id);
        return group && !(group->daliState == 2 && group->isDali) ? group : nullptr;
    };
    const auto rangeOf = [](const EditableFunction* group,
                            const FunctionValue& v) -> const EditableParamRange* {
        if (!group || v.rangeIndex < 0 || std::size_t(v.rangeIndex) >= group->ranges.size())
            return nullptr;
        return &group->ranges[std::size_t(v.rangeIndex)];
    };
    const auto& v = value.functions;
    if (const EditableFunction* intensity = usable(0);
        intensity && v[0].rangeIndex != -1 && rangeOf(intensity, v[0]))
        result |= applyValue(set, 0, v[0], rangeOf(intensity, v[0]));
    if (withCmy) {
        const EditableFunction* cyan = usable(1);
        const EditableFunction* magenta = usable(2);
        const EditableFunction* yellow = usable(3);
        if (rangeOf(cyan, v[1]) && rangeOf(magenta, v[2]) && rangeOf(yellow, v[3]))
            result |= applyValue(set, 1, v[1], rangeOf(cyan, v[1]), 2, v[2], rangeOf(magenta, v[2]),
                                 3, v[3], rangeOf(yellow, v[3]));
    }
    if (withTemperature)
        if (const EditableFunction* temperature = usable(4))
            result |= applyValue(set, 4, v[4], rangeOf(temperature, v[4]));

    bool publishing = false;
    if (m_selectedDali.any()) {
        DaliEl levels;
        if (v[0].position != -1)
            levels.set(0, levelOfPosition(v[0].position));
        if (withCmy && v[1].position != -1 && v[2].position != -1 && v[3].position != -1)
            for (std::uint8_t f = 1; f <= 3; ++f)
                levels.set(f, levelOfPosition(v[f].position));
        if (withTemperature && v[4].position != -1)
            levels.set(4, levelOfPosition(v[4].position));
        for (auto e = m_selectedDali.find_first(); e != bitvector::npos;
             e = m_selectedDali.find_next(e))
            applyDaliLevels(std::int32_t(e), levels, false);
        publishing = true;
    }
    if (!set.empty()) {
        fillLook(set, m_scratchLook);
        if (m_editedFunction != 0) {
            m_editedFunction = 0;
            ++m_sequenceNum;
        }
        publishing = true;
    }
    if (publishing)
        publish(wait);
    return result;
}

std::uint32_t Editor::setExtendedColourValue(std::uint32_t modelKey, std::int32_t functionId,
                                             std::int32_t position)
{
    LkelSet set;
    std::uint32_t result = 0;
    bool dmxWritten = false;
    ElementLookupCache::Walk lookups(m_elements);
    const auto elements = m_colourElementsByModel.find(modelKey);
    if (elements != m_colourElementsByModel.end()) {
        for (const std::int32_t e : elements->second) {
            if (std::size_t(e) < m_selectedDmx.size() && m_selectedDmx.test(std::size_t(e))) {
                const auto found = m_dmxCache.entries.find(e);
                if (found == m_dmxCache.entries.end()) {
                    reportError("editor error - selected fixture element is not in dmx cache", 2320,
                                editSourceFile);
                    return 0;
                }
                DmxCacheEntry& entry = found->second;
                const FixtureModelElement* modelElement =
                    lookups.load(std::uint32_t(e)).modelElement();
                if (!modelElement)
                    continue;
                if (entry.extendedColour) {
                    for (auto& [f, state] : entry.states)
                        if (state.flags & FunctionState::InLook)
                            addState(set, e, entry, f, state);
                } else {
                    captureLiveState(set, e, entry, *modelElement);
                    entry.extendedColour = true;
                    result |= 2;
                }
                const Parameter* parameter = modelElement->parameter(std::uint32_t(functionId));
                const auto state = entry.states.find(functionId);
                if (!parameter || state == entry.states.end())
                    continue;
                const ParamRange* range = parameter->defaultRange();
                state->second.value =
                    range ? range->valueOf(std::uint32_t(std::max(position, 0))) : 0;
                addState(set, e, entry, functionId, state->second);
                state->second.flags = FunctionState::InLook;
                result |= 1;
                dmxWritten = true;
            } else if (std::size_t(e) < m_selectedDali.size() &&
                       m_selectedDali.test(std::size_t(e))) {
                DaliEl levels;
                levels.set(std::uint8_t(functionId), levelOfPosition(position));
                if (applyDaliLevels(e, levels, true) == 2)
                    result |= 2;
            }
        }
    }
    if (dmxWritten || !set.empty()) {
        fillLook(set, m_scratchLook);
        if (functionId != m_editedFunction) {
            m_editedFunction = functionId;
            ++m_sequenceNum;
        }
    }
    publishEdit();
    return result;
}

void Editor::captureLiveState(LkelSet& set, std::int32_t elementId, DmxCacheEntry& entry,
                              const FixtureModelElement& modelElement)
{
    std::int32_t intensityPosition = -1;
    for (auto& [a, state] : entry.states) {
        const Parameter* p = modelElement.parameter(std::uint32_t(a));
        if (!p)
            continue;
        const bool ranged = p->ranges.size() > 1;
        if (!ranged) {
            readLiveState(elementId, a, state);
            const EditableFunction* group = findEditableFunction(a);
            if (group && group->kindBit == 7) {
                state.option = 0;
                state.effect = 5;
                state.effectSize = 65536;
                state.period = 0;
                state.thirdSwitch = 1;
            }
            if (p->colourScaled && intensityPosition >= 0 && state.value != FunctionState::noValue)
                state.value =
                    std::uint16_t((std::int64_t(state.value) * intensityPosition + 0x8000) / 65536);
            addState(set, elementId, entry, a, state);
        } else if (a != 0) {
            if (state.flags & FunctionState::InLook) {
                state.flags = FunctionState::Released;
                Lkel release;
                makeReleaseLkel(std::uint32_t(elementId), std::uint32_t(a), release);
                set.insertOrReplace(release);
            }
        } else {
            if (const ParamRange* range = p->rangeContaining(state.value))
                intensityPosition = std::int32_t(range->fractionOf(state.value));
            state.value = p->fullScale();
            addState(set, elementId, entry, a, state);
        }
    }
}

std::int32_t Editor::applyDaliLevels(std::int32_t elementId, const DaliEl& levels,
                                     bool markExtended)
{
    std::int32_t result = 0;
    auto found = m_daliCache.find(elementId);
    if (found == m_daliCache.end()) {
        DaliEl created;
        created.setFadeTimeCode(std::uint8_t(daliFadeTimeCode(m_fadeTime)));
        found = m_daliCache.emplace(elementId, created).first;
        result = 2;
    }
    DaliEl& entry = found->second;
    if (levels.fadeTimeCode() != DaliEl::noFadeTime)
        entry.setFadeTimeCode(levels.fadeTimeCode());
    if (!levels.components().empty()) {
        if (markExtended && !entry.hasExtraComponents()) {
            FixtureElementLookup lookup;
            lookup.load(std::uint32_t(elementId));
            const FixtureModelElement* modelElement = lookup.modelElement();
            const bool hasWhite = modelElement && modelElement->hasParameter(6);
            const bool hasAmber = modelElement && modelElement->hasParameter(5);
            if ((hasWhite && !entry.has(6)) || (hasAmber && !entry.has(5))) {
                const auto inverse = [&](std::uint8_t f) {
                    return std::uint8_t(255 - (entry.has(f) ? entry.value(f) : 255));
                };
                std::uint8_t red = inverse(1), green = inverse(2), blue = inverse(3);
                bool bringsColour = false;
                for (std::uint8_t f : {1, 2, 3, 5, 6})
                    bringsColour = bringsColour || levels.has(f);
                const bool onlyIntensity =
                    entry.isLevelOnly() || (entry.components().empty() && levels.has(0));
                if (!bringsColour && onlyIntensity)
                    red = green = blue = 255;
                std::uint8_t white = 0, amber = 0;
                extractCommonComponent(red, green, blue, white, amber, hasWhite);
                const auto put = [&](std::uint8_t f, std::uint8_t level) {
                    if (modelElement->hasParameter(f))
                        entry.set(f, level);
                };
                put(1, std::uint8_t(255 - red));
                put(2, std::uint8_t(255 - green));
                put(3, std::uint8_t(255 - blue));
                put(6, white);
                put(5, amber);
            }
        }
        entry.setHasExtraComponents(markExtended);
        for (const auto& [f, level] : levels.components())
            entry.set(f, level);
        DaliEl copy = entry;
        copy.setFadeTimeCode(0);
        m_scratchLook.setDaliEl(std::uint32_t(elementId), std::move(copy));
    }
    return result;
}

void Editor::setDaliLevels(const DaliEl& levels)
{
    for (auto e = m_selectedDali.find_first(); e != bitvector::npos;
         e = m_selectedDali.find_next(e))
        applyDaliLevels(std::int32_t(e), levels, false);
    fillLook(LkelSet(), m_scratchLook);
    publishEdit();
}

std::uint32_t Editor::releaseInto(const std::vector<std::int32_t>& functionIds, LkelSet& set)
{
    std::uint32_t result = 2;
    Lkel release;
    bool failed = false;
    const bool complete = forEachSelectedEntry(
        "editor error - selected fixture is not in dmx cache", 2602,
        [&](std::int32_t e, DmxCacheEntry& entry, const FixtureElementLookup& lookup) {
            const FixtureModelElement* modelElement = lookup.modelElement();
            if (failed || !modelElement)
                return;
            for (const std::int32_t f : functionIds) {
                if (!modelElement->hasParameter(std::uint32_t(f)))
                    continue;
                const auto state = entry.states.find(f);
                if (state == entry.states.end()) {
                    reportError("editor error - edited fixture does not have function in cache",
                                2617, editSourceFile);
                    failed = true;
                    return;
                }
                if (!(state->second.flags & FunctionState::InLook))
                    continue;
                result |= std::uint32_t(updatePairedRanges(lookup, *modelElement, f,
                                                           std::int32_t(state->second.value), -1));
                state->second.flags = FunctionState::Released;
                if (entry.extendedColour && (categoryOf(f) & extendedKindBit))
                    entry.extendedColour = false;
                makeReleaseLkel(std::uint32_t(e), std::uint32_t(f), release);
                set.insertOrReplace(release);
            }
            entry.untouched =
                std::none_of(entry.states.begin(), entry.states.end(), [](const auto& s) {
                    return (s.second.flags & FunctionState::InLook) != 0;
                });
        });
    if (!complete || failed)
        return 0;
    for (auto e = m_selectedDali.find_first(); e != bitvector::npos;
         e = m_selectedDali.find_next(e)) {
        const auto found = m_daliCache.find(std::int32_t(e));
        if (found == m_daliCache.end())
            continue;
        for (const std::int32_t f : functionIds) {
            if (!found->second.has(std::uint8_t(f)))
                continue;
            makeReleaseLkel(std::uint32_t(e), std::uint32_t(f), release);
            set.insertOrReplace(release);
        }
        m_daliCache.erase(found);
    }
    return result;
}

std::uint32_t Editor::releaseFunctions(const std::vector<std::int32_t>& functionIds)
{
    LkelSet set;
    const std::uint32_t result = releaseInto(functionIds, set);
    if (result == 0)
        return 0;
    fillLook(set, m_scratchLook);
    ++m_sequenceNum;
    publishEdit();
    return result;
}

std::uint32_t Editor::releaseFunction(std::int32_t functionId)
{
    return releaseFunctions({functionId});
}

std::uint32_t Editor::releaseFunctionKind(std::int32_t kind)
{
    std::uint32_t mask = kind >= 0 && kind < 32 ? (1u << kind) : 0;
    if (kind == 8)
        mask |= 0x4;
    if (mask & 0x4)
        mask |= extendedKindBit;
    std::vector<std::int32_t> ids = functionsWhere(
        [mask](std::int32_t, std::uint8_t category) { return (category & mask) != 0; });
    if ((kind == 8 || (kind == 2 && m_intensityIsColour)) &&
        std::find(ids.begin(), ids.end(), 0) == ids.end())
        ids.insert(ids.begin(), 0);
    return releaseFunctions(ids);
}

bool Editor::dropExtendedColour(LkelSet& set)
{
    bool dropped = false;
    for (auto e = m_selectedDmx.find_first(); e != bitvector::npos;
         e = m_selectedDmx.find_next(e)) {
        const auto found = m_dmxCache.entries.find(std::int32_t(e));
        if (found != m_dmxCache.entries.end() && found->second.extendedColour) {
            found->second.extendedColour = false;
            dropped = true;
        }
    }
    for (auto e = m_selectedDali.find_first(); e != bitvector::npos;
         e = m_selectedDali.find_next(e)) {
        const auto found = m_daliCache.find(std::int32_t(e));
        if (found != m_daliCache.end() && found->second.hasExtraComponents()) {
            found->second.setHasExtraComponents(false);
            dropped = true;
        }
    }
    if (!dropped)
        return false;
    releaseInto(functionsWhere([](std::int32_t, std::uint8_t category) {
                    return (category & extendedKindBit) != 0;
                }),
                set);
    return true;
}

std::uint32_t Editor::captureLiveFunctionKind(std::int32_t kind)
{
    const std::vector<std::int32_t> ids =
        functionsWhere([kind](std::int32_t id, std::uint8_t category) {
            if (id >= 64 || (id <= 6 && id != 4))
                return false;
            int lowest = -1;
            for (int bit = 0; bit < 8; ++bit)
                if (category & (1u << bit)) {
                    lowest = bit;
                    break;
                }
            return lowest == kind;
        });
    LkelSet set;
    std::uint32_t result = 0;
    const bool complete = forEachSelectedEntry(
        "editor error - selected fixture is not in dmx cache", 2878,
        [&](std::int32_t e, DmxCacheEntry& entry, const FixtureElementLookup& lookup) {
            const FixtureModelElement* modelElement = lookup.modelElement();
            for (const std::int32_t id : ids) {
                const auto state = entry.states.find(id);
                if (state == entry.states.end() ||
                    ((state->second.flags & FunctionState::InLook) &&
                     !(state->second.flags & FunctionState::Released)))
                    continue;
                readLiveState(e, id, state->second);
                if (modelElement)
                    result |= std::uint32_t(updatePairedRanges(lookup, *modelElement, id, -1,
                                                               std::int32_t(state->second.value)));
                addState(set, e, entry, id, state->second);
            }
        });
    if (!complete)
        return 0;
    if (!set.empty()) {
        fillLook(set, m_scratchLook);
        ++m_sequenceNum;
        publishEdit();
        result |= 2;
    }
    return result;
}
