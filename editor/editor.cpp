#include "editor/editor.h"

#include "editor/editor_playback.h"
#include "editor/look_provider.h"

#include "project/fixture_element_lookup.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/function.h"

#include "archive/object_iterator.h"

#include "zelkor_core/app/id_change_set.h"
#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/debug_print.h"

#include <algorithm>
#include <utility>

namespace {

constexpr Archive::ArrayId fixtureElementArray = 3;

std::unique_ptr<Editor>& editorInstance()
{
    static std::unique_ptr<Editor> editor;
    return editor;
}

// Cyan, Magenta and Yellow are left out of an element whose colour mixing adds them itself.
bool skipsMixedColours(const FixtureModelElement& modelElement, std::int32_t functionId)
{
    return functionId >= 1 && functionId <= 3 && (modelElement.flags & 0x1004) == 0x0004;
}

bool isDaliFixture(const Fixture& fixture)
{
    return fixture.daliType() != Fixture::notDali;
}

// The look's elements ordered by element id and then function id, as the loads walk them.
std::vector<Lkel> sortedLookElements(const Look& look)
{
    std::vector<Lkel> lkels = look.lkels;
    std::stable_sort(lkels.begin(), lkels.end(), [](const Lkel& a, const Lkel& b) {
        if (a.getElementId() != b.getElementId())
            return a.getElementId() < b.getElementId();
        return a.getParamIndex() < b.getParamIndex();
    });
    return lkels;
}

const FixtureModelElement* modelElementAt(const FixtureModel* model, std::size_t index)
{
    if (!model || index >= model->elements().size())
        return nullptr;
    return &model->elements()[index];
}

// An extended colour function: any kind of 7 or above.
bool isExtendedColourFunction(std::int32_t functionId)
{
    const auto function =
        Archive::ConstObjectPtr<Function>::findCurrent(static_cast<Archive::ObjectId>(functionId));
    return function && (function->category() & 0x80) != 0;
}

// Moves a level value to the same relative place in the range of the same index of the new
// definition; false when the value can not be placed (the state is then reset).
bool convertLevel(const Parameter* oldParameter, const Parameter* newParameter,
                  std::uint16_t& value)
{
    if (!oldParameter || !newParameter)
        return false;
    const int index = oldParameter->rangeIndexFor(value, false);
    if (index < 0 || std::size_t(index) >= newParameter->ranges.size())
        return false;
    const std::uint32_t fraction = oldParameter->ranges[std::size_t(index)].fractionOf(value);
    value = newParameter->ranges[std::size_t(index)].valueOf(fraction);
    return true;
}

// The old and new definitions of the fixture that owns the elements of a cache walk.
struct ModelPair
{
    std::uint32_t fixtureId = Archive::INVALID_OBJECT;
    Archive::ConstObjectPtr<FixtureModel> newModel;
    Archive::ConstObjectPtr<FixtureModel> oldModel;

    void load(std::uint32_t fixture)
    {
        if (fixture == fixtureId)
            return;
        fixtureId = fixture;
        newModel = Archive::ConstObjectPtr<FixtureModel>();
        oldModel = Archive::ConstObjectPtr<FixtureModel>();
        if (const auto current = Archive::ConstObjectPtr<Fixture>::findCurrent(fixture))
            newModel =
                Archive::ConstObjectPtr<FixtureModel>::findCurrent(current->fixtureModelId());
        if (const auto committed = Archive::ConstObjectPtr<Fixture>::find(fixture))
            oldModel = Archive::ConstObjectPtr<FixtureModel>::find(committed->fixtureModelId());
    }
};

// Converts a state read from the committed definition to the edited one.
void convertState(const ModelPair& models, std::uint16_t elementIndex, std::int32_t functionId,
                  FunctionState& state)
{
    if (state.flags & FunctionState::Released)
        return;
    const FixtureModelElement* oldElement = modelElementAt(models.oldModel.get(), elementIndex);
    const FixtureModelElement* newElement = modelElementAt(models.newModel.get(), elementIndex);
    const Parameter* oldParameter =
        oldElement ? oldElement->parameter(std::uint32_t(functionId)) : nullptr;
    const Parameter* newParameter =
        newElement ? newElement->parameter(std::uint32_t(functionId)) : nullptr;
    if (functionId < 4) {
        if (!convertLevel(oldParameter, newParameter, state.value))
            state.reset();
        return;
    }
    if (!oldParameter || !newParameter || *oldParameter != *newParameter)
        state.reset();
}

// The look elements of a DMX cache's states into a buffer, each with the fade and delay of
// `timing`. The buffer keeps its elements from the last build: a look rebuilt again and again
// allocates once, and the elements are written over in place through a pointer. It grows only
// by what an entry could add beyond it and is cut to what was written at the end.
void writeLookElements(const DmxCache& cache, const Lkel& timing, std::vector<Lkel>& lkels)
{
    lkels.reserve(cache.activeStateCount);
    Lkel* next = lkels.data();
    Lkel* end = next + lkels.size();
    for (const auto& [elementId, entry] : cache.entries) {
        if (entry.untouched)
            continue;
        if (next + entry.states.size() > end) {
            const std::size_t written = std::size_t(next - lkels.data());
            lkels.resize(written + entry.states.size());
            next = lkels.data() + written;
            end = lkels.data() + lkels.size();
        }
        const std::uint32_t element = std::uint32_t(elementId);
        for (const auto& [functionId, state] : entry.states)
            if (state.flags & FunctionState::InLook)
                state.toLkel(element, std::uint32_t(functionId), timing, *next++);
    }
    lkels.resize(std::size_t(next - lkels.data()));
}

} // namespace

// The static-scene operations' table over a cache of its own.
class Editor::ValueTable : public LookValueTable
{
public:
    void rebuild() override { Editor::buildDmxCache(m_cache); }
    void loadLook(const Look& look) override { Editor::loadLookIntoDmxCache(m_cache, look, true); }
    void storeLook(Look& look) override
    {
        // The DALI entries are no value slots: they pass through unchanged.
        auto daliEls = std::move(look.daliEls);
        Editor::buildLookFromDmxCache(m_cache, look);
        look.daliEls = std::move(daliEls);
    }
    void clearValues() override { Editor::resetDmxStates(m_cache); }

private:
    DmxCache m_cache;
};

Editor::Editor(SelectionManager* selectionManager, ElementOrder elementOrder)
    : QObject(nullptr), m_selectionManager(selectionManager),
      m_elementOrder(std::move(elementOrder)), m_valueTable(std::make_unique<ValueTable>())
{
    clear();
    m_selectedDmx.resize(initialElementBits);
    m_selectedDali.resize(initialElementBits);
}

Editor::~Editor() = default;

Editor* Editor::createInstance(SelectionManager* selectionManager, ElementOrder elementOrder)
{
    // A relaunch builds the next engine before the last one goes: the one editor stays (the
    // last engine's service may still call it) and follows the new engine's selection.
    std::unique_ptr<Editor>& editor = editorInstance();
    if (editor) {
        editor->m_selectionManager = selectionManager;
        editor->m_elementOrder = std::move(elementOrder);
    } else {
        editor = std::make_unique<Editor>(selectionManager, std::move(elementOrder));
    }
    return editor.get();
}

Editor* Editor::instance()
{
    return editorInstance().get();
}

LookValueTable& Editor::valueTable()
{
    return *m_valueTable;
}

// ---- Lifecycle ----

void Editor::clear()
{
    m_elements.forget();
    m_dmxCache.entries.clear();
    m_daliCache.clear();
    m_editableFunctions.clear();
    m_modelFunctions.reset();
    m_selectedDmx.reset();
    m_selectedDali.reset();
    m_fadeTime = noFadeTime;
    m_lookWords.fill(0xFFFF);
    if (m_lookProvider) {
        disconnect(m_lookProvider.get(), nullptr, this, nullptr);
        m_lookProvider.reset();
    }
}

void Editor::setEditedFunction(std::int32_t functionId)
{
    if (functionId == m_editedFunction)
        return;
    m_editedFunction = functionId;
    ++m_sequenceNum;
}

void Editor::reloadProject()
{
    m_elements.watch();
    m_dmxCache.entries.clear();
    m_dmxCache.activeStateCount = 0;
    m_modelFunctions.reset();
    auto fixtures = Archive::ObjectIterator<Fixture>::withPendingEdits();
    while (fixtures.next()) {
        const Fixture& fixture = *fixtures.get();
        const bool dmx = !isDaliFixture(fixture);
        const auto model =
            Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture.fixtureModelId());
        const std::vector<std::uint32_t>& elements = fixture.elementIds();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            DmxCacheEntry* entry = dmx ? &m_dmxCache.entries[std::int32_t(elements[i])] : nullptr;
            const FixtureModelElement* modelElement = modelElementAt(model.get(), i);
            if (!modelElement)
                continue;
            if (entry)
                entry->states.reserve(modelElement->parameters.size());
            for (const auto& function : modelElement->parameters) {
                const auto id = std::int32_t(function.first);
                if (!skipsMixedColours(*modelElement, id) && id < 64)
                    m_modelFunctions.set(std::size_t(id));
                if (entry)
                    entry->states.emplace(id, FunctionState());
            }
        }
    }
    rebuildSelection();
    reload();
    emit rebuildEditorRequest();
}

void Editor::onFixturesChanged(const Archive::ArrayChange<Fixture>& changes)
{
    bool reloadNeeded = !changes.added.empty() || !changes.removed.empty();
    for (const auto& pair : changes.changed) {
        if (reloadNeeded)
            break;
        reloadNeeded = pair.first->fixtureModelId() != pair.second->fixtureModelId();
    }
    if (reloadNeeded)
        reloadProject();
}

void Editor::onFixtureElementsChanged(const Archive::ArrayChange<FixtureElement>& changes)
{
    for (const auto& pair : changes.changed) {
        const std::size_t id = pair.second.id();
        if (id >= m_selectedDmx.size() || !m_selectedDmx.test(id))
            continue;
        if (pair.first->rangeNames() != pair.second->rangeNames()) {
            reloadProject();
            return;
        }
    }
}

void Editor::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (!deselected.contains(fixtureElementArray) && !selected.contains(fixtureElementArray))
        return;
    rebuildSelection();
    ++m_sequenceNum;
    emit rebuildEditorRequest();
}

// ---- Look source and look ----

void Editor::setLookProvider(std::shared_ptr<LookProvider> provider)
{
    if (provider == m_lookProvider)
        return;
    if (m_lookProvider)
        disconnect(m_lookProvider.get(), nullptr, this, nullptr);
    m_lookProvider = std::move(provider);
    if (m_lookProvider)
        connect(m_lookProvider.get(), &LookProvider::lookChanged, this, &Editor::reload);
    reload();
    emit rebuildEditorRequest();
}

void Editor::reload()
{
    EditorPlayback& playback = EditorPlayback::current();
    playback.releaseOverrideLook();
    playback.setPreviewSpace(m_lookProvider ? m_lookProvider->spaceId() : -1);
    if (m_lookProvider) {
        {
            const LookReference reference = m_lookProvider->getLook();
            if (reference.look())
                loadLook(*reference.look());
        }
        if (!m_dynamicMode) {
            Look look;
            getLook(look);
            playback.startOverrideLook(look, true);
        }
    } else {
        resetDmxStates(m_dmxCache);
        m_dmxCache.activeStateCount = 0;
        m_daliCache.clear();
    }
    ++m_sequenceNum;
}

void Editor::reloadAndNotify()
{
    reload();
    emit reloaded();
}

void Editor::loadLook(const Look& look)
{
    const std::vector<Lkel> lkels = sortedLookElements(look);
    m_dmxCache.activeStateCount = 0;
    ElementLookupCache::Walk elements(m_elements);
    std::size_t p = 0;
    for (auto& [elementId, entry] : m_dmxCache.entries) {
        entry.untouched = true;
        entry.extendedColour = false;
        while (p < lkels.size() && std::int32_t(lkels[p].getElementId()) < elementId)
            ++p;
        const bool selected =
            std::size_t(elementId) < m_selectedDmx.size() && m_selectedDmx.test(elementId);
        const FixtureElementLookup* lookup = nullptr;
        const auto loadElement = [&, id = elementId] {
            if (!lookup)
                lookup = &elements.load(std::uint32_t(id));
        };
        for (auto& [functionId, state] : entry.states) {
            const std::int32_t old = state.flags == FunctionState::InLook ? state.value : -1;
            const bool inRun = p < lkels.size() && lkels[p].getElementId() == elementId;
            if (inRun && lkels[p].getParamIndex() == functionId) {
                const Lkel& lkel = lkels[p];
                state.fromLkel(lkel);
                const bool release = lkel.getType() == LKEL_RELEASE;
                loadElement();
                const FixtureModelElement* modelElement = lookup->modelElement();
                if (selected && modelElement)
                    updatePairedRanges(*lookup, *modelElement, functionId, old,
                                       release ? -1 : std::int32_t(state.value));
                if (!release && !entry.extendedColour && modelElement &&
                    ((modelElement->flags & 0x1001) != 0 ||
                     (lookup->fixture && lookup->fixture->daliType() == 3)))
                    entry.extendedColour = isExtendedColourFunction(functionId);
                ++m_dmxCache.activeStateCount;
                entry.untouched = false;
                ++p;
            } else {
                state.reset();
                if (selected) {
                    loadElement();
                    if (const FixtureModelElement* modelElement = lookup->modelElement())
                        updatePairedRanges(*lookup, *modelElement, functionId, old, -1);
                }
            }
        }
    }
    m_fadeTime = look.getFadeTime();
    m_lookWords = {{look.skewType, look.skewDirection, look.skewSteps, look.skewGroupSize}};
    m_daliCache.clear();
    for (const auto& [key, el] : look.daliEls)
        m_daliCache.emplace(std::int32_t(key), el);
}

void Editor::getLook(Look& out) const
{
    std::vector<Lkel> lkels = std::move(out.lkels);
    out.clear();
    out.setFadeTime(m_fadeTime);
    out.skewType = m_lookWords[0];
    out.skewDirection = m_lookWords[1];
    out.skewSteps = m_lookWords[2];
    out.skewGroupSize = m_lookWords[3];
    // Without skew each element is written with its times, which leaves normalise nothing to do.
    const bool uniform = out.hasUniformTiming();
    writeLookElements(m_dmxCache, uniform ? out.uniformTiming() : Lkel(), lkels);
    out.lkels = std::move(lkels);
    if (!uniform)
        out.normalise();
    for (const auto& [key, el] : m_daliCache)
        out.daliEls.emplace(std::uint32_t(key), el);
}

void Editor::swapLook(Look& look)
{
    const std::int32_t fadeBefore = m_fadeTime;
    Look replaced;
    getLook(replaced);
    loadLook(look);
    std::swap(look, replaced);
    if (m_fadeTime != fadeBefore)
        emit fadeTimeChanged(m_fadeTime);
    if (!m_dynamicMode) {
        EditorPlayback::current().releaseOverrideLook();
        EditorPlayback::current().startOverrideLook(replaced, true);
    }
}

void Editor::setDynamicMode(bool on)
{
    if (on == m_dynamicMode)
        return;
    m_dynamicMode = on;
    if (!m_lookProvider)
        return;
    EditorPlayback::current().releaseOverrideLook();
    if (!on) {
        Look look;
        getLook(look);
        EditorPlayback::current().startOverrideLook(look, true);
    }
}

void Editor::setFadeTime(std::int32_t centisecs)
{
    if (centisecs == m_fadeTime)
        return;
    m_fadeTime = centisecs;
    emit fadeTimeChanged(centisecs);
    ++m_sequenceNum;
    publishEdit();
}

void Editor::setLookWords(std::uint16_t first, std::uint16_t second)
{
    m_lookWords[0] = first;
    m_lookWords[1] = second;
    ++m_sequenceNum;
    publishEdit();
}

void Editor::fillLook(const LkelSet& set, Look& look) const
{
    auto daliEls = std::move(look.daliEls);
    look.clear();
    look.setFadeTime(0);
    look.lkels.reserve(set.size());
    for (const Lkel& lkel : set)
        look.appendLkel(lkel);
    look.normalise();
    look.daliEls = std::move(daliEls);
}

void Editor::publishEdit()
{
    publish(false);
}

void Editor::publish(bool waitForEngine)
{
    Look edit = std::move(m_scratchLook);
    m_scratchLook = Look();
    if (!m_dynamicMode)
        EditorPlayback::current().startOverrideLook(edit, false);
    if (waitForEngine)
        EditorPlayback::current().waitForEngine();
    emit lookModified(m_sequenceNum);
}

// ---- DMX cache operations ----

void Editor::clearDmxCache(DmxCache& cache)
{
    cache.entries.clear();
}

void Editor::resetDmxStates(DmxCache& cache)
{
    for (auto& entry : cache.entries)
        for (auto& state : entry.second.states)
            state.second.reset();
}

void Editor::buildDmxCache(DmxCache& cache)
{
    cache.entries.clear();
    auto fixtures = Archive::ObjectIterator<Fixture>::withPendingEdits();
    while (fixtures.next()) {
        const Fixture& fixture = *fixtures.get();
        if (isDaliFixture(fixture))
            continue;
        const auto model =
            Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture.fixtureModelId());
        const std::vector<std::uint32_t>& elements = fixture.elementIds();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const FixtureModelElement* modelElement = modelElementAt(model.get(), i);
            if (!modelElement) {
                // A damaged model: the element keeps no states rather than stopping the walk.
                _gDebugPrint("editor: fixture %u has no model element %zu\n", fixtures.id(), i);
                continue;
            }
            DmxCacheEntry& entry = cache.entries[std::int32_t(elements[i])];
            entry.states.reserve(modelElement->parameters.size());
            for (const auto& function : modelElement->parameters)
                entry.states.emplace(std::int32_t(function.first), FunctionState());
        }
    }
}

void Editor::loadLookIntoDmxCache(DmxCache& cache, const Look& look, bool convert)
{
    const std::vector<Lkel> lkels = sortedLookElements(look);
    ModelPair models;
    std::size_t p = 0;
    for (auto& [elementId, entry] : cache.entries) {
        entry.untouched = true;
        const auto element =
            Archive::ConstObjectPtr<FixtureElement>::findCurrent(std::uint32_t(elementId));
        if (element)
            models.load(element->fixtureId());
        const bool hasRun = p < lkels.size() && lkels[p].getElementId() == elementId;
        if (!hasRun) {
            for (auto& state : entry.states)
                state.second.reset();
            continue;
        }
        auto state = entry.states.begin();
        while (state != entry.states.end() && p < lkels.size() &&
               lkels[p].getElementId() == elementId) {
            const std::int32_t functionId = lkels[p].getParamIndex();
            if (functionId < state->first) {
                ++p;
            } else if (functionId > state->first) {
                state->second.reset();
                ++state;
            } else {
                state->second.fromLkel(lkels[p]);
                if (convert && element)
                    convertState(models, element->elementIndex(), functionId, state->second);
                ++cache.activeStateCount;
                entry.untouched = false;
                ++state;
                ++p;
            }
        }
        for (; state != entry.states.end(); ++state)
            state->second.reset();
        while (p < lkels.size() && lkels[p].getElementId() == elementId)
            ++p;
    }
}

void Editor::buildLookFromDmxCache(const DmxCache& cache, Look& out)
{
    std::vector<Lkel> lkels = std::move(out.lkels);
    out.clear();
    writeLookElements(cache, Lkel(), lkels);
    out.lkels = std::move(lkels);
}
