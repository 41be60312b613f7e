// The Editor's read-only queries for the editor cards: distinct values and colours of the
// selection, extended colour positions and the tri-state summaries.
#include "editor/editor.h"

#include "editor/editor_playback.h"

#include "project/fixture_element_lookup.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/function.h"
#include "model/parameter.h"

#include "protocols/dali_macro.h"

#include "zelkor_core/assertions.h"

#include <algorithm>

namespace {

constexpr const char* querySourceFile = "editor/editor.cpp";

template <class T> void appendDistinct(std::vector<T>& out, const T& value)
{
    if (std::find(out.begin(), out.end(), value) == out.end())
        out.push_back(value);
}

bool hasColourFlags(const FixtureModelElement* modelElement)
{
    return modelElement && (modelElement->flags & 0x1001) != 0;
}

} // namespace

bool Editor::forEachSelectedEntry(const char* message, unsigned line, const EntryVisit& visit) const
{
    ElementLookupCache::Walk elements(m_elements);
    for (auto e = m_selectedDmx.find_first(); e != bitvector::npos;
         e = m_selectedDmx.find_next(e)) {
        const auto entry = m_dmxCache.entries.find(std::int32_t(e));
        if (entry == m_dmxCache.entries.end()) {
            reportError(message, line, querySourceFile);
            return false;
        }
        visit(std::int32_t(e), entry->second, elements.load(std::uint32_t(e)));
    }
    return true;
}

bool Editor::forEachSelectedEntry(const char* message, unsigned line,
                                  const MutableEntryVisit& visit)
{
    return static_cast<const Editor*>(this)->forEachSelectedEntry(
        message, line,
        [&](std::int32_t e, const DmxCacheEntry& entry, const FixtureElementLookup& lookup) {
            visit(e, const_cast<DmxCacheEntry&>(entry), lookup);
        });
}

void Editor::distinctValues(std::int32_t functionId, std::vector<FunctionValue>& out) const
{
    out.clear();
    forEachSelectedEntry(
        "editor error - selected fixture is not in dmx cache", 1116,
        [&](std::int32_t, const DmxCacheEntry& entry, const FixtureElementLookup& lookup) {
            FunctionValue v;
            if (lookup.modelElement() && currentValue(entry, *lookup.modelElement(), functionId, v))
                appendDistinct(out, v);
        });
}

void Editor::distinctValues(std::int32_t first, std::int32_t second,
                            std::vector<std::pair<FunctionValue, FunctionValue>>& out) const
{
    out.clear();
    forEachSelectedEntry(
        "editor error - selected fixture is not in dmx cache", 1150,
        [&](std::int32_t, const DmxCacheEntry& entry, const FixtureElementLookup& lookup) {
            std::pair<FunctionValue, FunctionValue> v;
            const FixtureModelElement* m = lookup.modelElement();
            if (m && currentValue(entry, *m, first, v.first) &&
                currentValue(entry, *m, second, v.second))
                appendDistinct(out, v);
        });
}

void Editor::distinctValues(std::int32_t first, std::int32_t second, std::int32_t third,
                            std::vector<std::array<FunctionValue, 3>>& out) const
{
    out.clear();
    forEachSelectedEntry(
        "editor error - selected fixture element is not in dmx cache", 1187,
        [&](std::int32_t, const DmxCacheEntry& entry, const FixtureElementLookup& lookup) {
            std::array<FunctionValue, 3> v;
            const FixtureModelElement* m = lookup.modelElement();
            if (m && currentValue(entry, *m, first, v[0]) &&
                currentValue(entry, *m, second, v[1]) && currentValue(entry, *m, third, v[2]))
                appendDistinct(out, v);
        });
}

void Editor::distinctColourValues(std::vector<ColourValue>& out, bool withIntensity) const
{
    out.clear();
    const bool complete = forEachSelectedEntry(
        "editor error - selected fixture element is not in dmx cache", 1284,
        [&](std::int32_t, const DmxCacheEntry& entry, const FixtureElementLookup& lookup) {
            const FixtureModelElement* m = lookup.modelElement();
            if (entry.extendedColour || !m)
                return;
            ColourValue cv;
            bool found = withIntensity && currentValue(entry, *m, 0, cv.functions[0]);
            if (hasColourFlags(m))
                for (std::int32_t f = 1; f <= 3; ++f)
                    found = currentValue(entry, *m, f, cv.functions[std::size_t(f)]) || found;
            if (m->hasParameter(4))
                found = currentValue(entry, *m, 4, cv.functions[4]) || found;
            if (found)
                appendDistinct(out, cv);
        });
    if (!complete)
        return;
    ElementLookupCache::Walk elements(m_elements);
    for (auto e = m_selectedDali.find_first(); e != bitvector::npos;
         e = m_selectedDali.find_next(e)) {
        const auto entry = m_daliCache.find(std::int32_t(e));
        if (entry == m_daliCache.end() || entry->second.hasExtraComponents())
            continue;
        const FixtureModelElement* m = elements.load(std::uint32_t(e)).modelElement();
        ColourValue cv;
        bool found = false;
        const auto read = [&](std::int32_t f) {
            found = daliFunctionValue(entry->second, f, cv.functions[std::size_t(f)]) || found;
        };
        if (withIntensity)
            read(0);
        if (hasColourFlags(m))
            for (std::int32_t f = 1; f <= 3; ++f)
                read(f);
        if (m && m->hasParameter(4))
            read(4);
        if (found)
            appendDistinct(out, cv);
    }
}

void Editor::forEachColourElement(const ColourElementVisit& visit) const
{
    for (const auto& [model, functions] : m_colourFunctionsByModel) {
        const auto elements = m_colourElementsByModel.find(model);
        if (elements == m_colourElementsByModel.end())
            continue;
        for (const std::int32_t e : elements->second)
            if (!visit(model, functions, e))
                return;
    }
}

void Editor::colourValuesByModel(ColourPositions& out) const
{
    out.clear();
    ElementLookupCache::Walk elements(m_elements);
    forEachColourElement([&](std::uint32_t model, const std::set<std::int32_t>& functions,
                             std::int32_t e) {
        if (std::size_t(e) < m_selectedDmx.size() && m_selectedDmx.test(std::size_t(e))) {
            const auto entry = m_dmxCache.entries.find(e);
            if (entry == m_dmxCache.entries.end()) {
                reportError("editor error - selected fixture element is not in dmx cache", 1234,
                            querySourceFile);
                return false;
            }
            const FixtureElementLookup& lookup = elements.load(std::uint32_t(e));
            if (!lookup.modelElement())
                return true;
            for (const std::int32_t f : functions) {
                FunctionValue v;
                if (currentValue(entry->second, *lookup.modelElement(), f, v))
                    out[model][f].insert(v.position);
            }
        } else if (std::size_t(e) < m_selectedDali.size() && m_selectedDali.test(std::size_t(e))) {
            const auto entry = m_daliCache.find(e);
            if (entry == m_daliCache.end()) {
                reportError("editor error - selected dali fixture is not in dali cache", 1252,
                            querySourceFile);
                return false;
            }
            for (const std::int32_t f : functions)
                if (entry->second.has(std::uint8_t(f)))
                    out[model][f].insert(positionOfDaliLevel(entry->second.value(std::uint8_t(f))));
        }
        return true;
    });
}

void Editor::liveColourValuesByModel(ColourPositions& out) const
{
    out.clear();
    EditorPlayback& playback = EditorPlayback::current();
    playback.waitForEngine();
    ElementLookupCache::Walk elements(m_elements);
    forEachColourElement(
        [&](std::uint32_t model, const std::set<std::int32_t>& functions, std::int32_t e) {
            const FixtureElementLookup& lookup = elements.load(std::uint32_t(e));
            const FixtureModelElement* m = lookup.modelElement();
            if (!m || !lookup.fixture)
                return true;
            if (lookup.fixture->daliType() == Fixture::notDali) {
                std::int32_t scale = -1;
                const Parameter* intensity = m->parameter(0);
                if (!m->parameters.empty() && m->parameters.begin()->first == 0 &&
                    intensity->ranges.size() > 1) {
                    std::uint16_t level = 0;
                    playback.getParameterLevel(e, 0, level);
                    if (const ParamRange* r = intensity->rangeContaining(level))
                        scale = std::int32_t(r->fractionOf(level));
                }
                for (const std::int32_t f : functions) {
                    const Parameter* p = m->parameter(std::uint32_t(f));
                    std::uint16_t level = 0;
                    if (!p || !playback.getParameterLevel(e, std::uint32_t(f), level))
                        continue;
                    const ParamRange* r = p->rangeContaining(level);
                    if (!r)
                        continue;
                    std::int64_t position = r->fractionOf(level);
                    if (scale >= 0)
                        position = (position * scale + 0x8000) / 65536;
                    out[model][f].insert(std::int32_t(position));
                }
                return true;
            }
            const auto entry = m_daliCache.find(e);
            if (entry == m_daliCache.end()) {
                reportError("editor error - selected dali fixture element is not in dali cache",
                            1477, querySourceFile);
                return false;
            }
            const DaliEl& levels = entry->second;
            const bool wantsWhite = functions.count(6) && !levels.has(6);
            const bool wantsAmber = functions.count(5) && !levels.has(5);
            if (wantsWhite || wantsAmber) {
                const bool onlyIntensity = levels.isLevelOnly();
                std::uint8_t red = onlyIntensity ? 255 : std::uint8_t(255 - levels.value(1));
                std::uint8_t green = onlyIntensity ? 255 : std::uint8_t(255 - levels.value(2));
                std::uint8_t blue = onlyIntensity ? 255 : std::uint8_t(255 - levels.value(3));
                std::uint8_t white = 0, amber = 0;
                extractCommonComponent(red, green, blue, white, amber,
                                       lookup.model && lookup.model->hasFunction(6));
                const std::map<std::int32_t, std::uint8_t> derived{{0, levels.value(0)},
                                                                   {1, std::uint8_t(255 - red)},
                                                                   {2, std::uint8_t(255 - green)},
                                                                   {3, std::uint8_t(255 - blue)},
                                                                   {5, amber},
                                                                   {6, white}};
                for (const std::int32_t f : functions) {
                    const auto value = derived.find(f);
                    if (value != derived.end() && lookup.model &&
                        lookup.model->hasFunction(std::uint32_t(f)))
                        out[model][f].insert(positionOfDaliLevel(value->second));
                }
            } else {
                for (const std::int32_t f : functions)
                    if (levels.has(std::uint8_t(f)))
                        out[model][f].insert(positionOfDaliLevel(levels.value(std::uint8_t(f))));
            }
            return true;
        });
}

TriState<bool> Editor::colourCapableState() const
{
    TriState<bool> result;
    const bitvector selected = selectedElements();
    ElementLookupCache::Walk elements(m_elements);
    for (auto e = selected.find_first(); e != bitvector::npos; e = selected.find_next(e)) {
        const FixtureElementLookup& lookup = elements.load(std::uint32_t(e));
        const bool capable = hasColourFlags(lookup.modelElement()) ||
                             (lookup.fixture && lookup.fixture->daliType() == 3);
        result.take(capable);
    }
    return result;
}

TriState<bool> Editor::extendedColourState() const
{
    TriState<bool> result;
    for (auto e = m_selectedDmx.find_first(); e != bitvector::npos;
         e = m_selectedDmx.find_next(e)) {
        const auto entry = m_dmxCache.entries.find(std::int32_t(e));
        if (entry != m_dmxCache.entries.end())
            result.take(entry->second.extendedColour);
    }
    for (auto e = m_selectedDali.find_first(); e != bitvector::npos;
         e = m_selectedDali.find_next(e)) {
        const auto entry = m_daliCache.find(std::int32_t(e));
        if (entry != m_daliCache.end())
            result.take(entry->second.hasExtraComponents());
    }
    return result;
}

bool Editor::hasSelectedFunctionOfKind(std::int32_t kind) const
{
    if (kind == 8) {
        for (const auto& entry : m_daliCache)
            if (std::size_t(entry.first) < m_selectedDali.size() &&
                m_selectedDali.test(std::size_t(entry.first)))
                return true;
        return false;
    }
    std::uint32_t mask = kind >= 0 && kind < 8 ? (1u << kind) : 0;
    if (kind == 2)
        mask |= 0x80;
    for (auto e = m_selectedDmx.find_first(); e != bitvector::npos;
         e = m_selectedDmx.find_next(e)) {
        const auto entry = m_dmxCache.entries.find(std::int32_t(e));
        if (entry == m_dmxCache.entries.end())
            continue;
        for (const auto& [f, state] : entry->second.states) {
            if (!(state.flags & FunctionState::InLook))
                continue;
            const auto function =
                Archive::ConstObjectPtr<Function>::findCurrent(static_cast<Archive::ObjectId>(f));
            std::uint32_t kinds = function ? function->category() : 0;
            if (f == 0 && m_intensityIsColour)
                kinds |= Function::CategoryColour;
            if (kinds & mask)
                return true;
        }
    }
    return false;
}

bool Editor::fixtureHasValues(std::uint32_t fixtureId) const
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId);
    if (!fixture)
        return false;
    const bool dali = fixture->daliType() != Fixture::notDali;
    for (const std::uint32_t e : fixture->elementIds()) {
        if (dali) {
            if (m_daliCache.count(std::int32_t(e)))
                return true;
            continue;
        }
        const auto entry = m_dmxCache.entries.find(std::int32_t(e));
        if (entry != m_dmxCache.entries.end())
            for (const auto& state : entry->second.states)
                if (state.second.flags & FunctionState::InLook)
                    return true;
    }
    return false;
}

bitvector Editor::selectedElements() const
{
    bitvector selected = m_selectedDmx;
    bitvector dali = m_selectedDali;
    const std::size_t size = std::max(selected.size(), dali.size());
    selected.resize(size);
    dali.resize(size);
    return selected | dali;
}

bool Editor::daliFunctionValue(const DaliEl& entry, std::int32_t functionId, FunctionValue& out)
{
    if (!entry.has(std::uint8_t(functionId)))
        return false;
    out.rangeIndex = 0;
    out.position = positionOfDaliLevel(entry.value(std::uint8_t(functionId)));
    return true;
}

void Editor::daliLevelsOfSelection(std::vector<DaliEl>& out) const
{
    out.clear();
    for (const auto& [e, levels] : m_daliCache)
        if (std::size_t(e) < m_selectedDali.size() && m_selectedDali.test(std::size_t(e)))
            out.push_back(levels);
}
