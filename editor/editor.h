// The application's one look editor. A look handed over through a LookProvider is kept as the
// function states of every DMX fixture element (the DMX cache) and the levels of DALI elements
// (the DALI cache); edits change the states of the selected elements, the changed look elements
// go to the playback engine as the live override look, and `lookModified` tells the scene editor
// to read the complete look back with `getLook`. The editor cards and their adapters call it;
// the application engine creates it once (`createInstance`) and reloads and clears it with the
// project.
//
// It also serves the static-scene operations as their LookValueTable, on a cache of its own.
#pragma once

#include "editor/dmx_cache.h"
#include "editor/editable_function.h"
#include "editor/element_lookup_cache.h"
#include "editor/function_value.h"
#include "editor/lkel_set.h"

#include "operations/look_value_table.h"

#include "model/dali_el.h"
#include "model/programming/look.h"

#include "archive/array_change.h"

#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class Fixture;
class FixtureElement;
class FixtureElementLookup;
class FixtureModelElement;
class IdChangeSet;
class LookProvider;
class Parameter;
class SelectionManager;

class Editor : public QObject
{
    Q_OBJECT
public:
    // The effect-order number of the fixture owning an element; all ones when none.
    using ElementOrder = std::function<std::uint32_t(std::uint32_t)>;
    using DaliCache = std::map<std::int32_t, DaliEl>;
    static constexpr std::int32_t noFadeTime = 0x7FFFFFFF;
    static constexpr std::size_t initialElementBits = 2000;

    Editor(SelectionManager* selectionManager, ElementOrder elementOrder);
    ~Editor() override;

    // Creates the one editor (a later call hands the same one the new selection manager and
    // element order); `instance` is null before.
    static Editor* createInstance(SelectionManager* selectionManager, ElementOrder elementOrder);
    static Editor* instance();

    // ---- Lifecycle ----
    // Project deactivation: empties the caches and the selection, drops the provider.
    void clear();
    void setEditedFunction(std::int32_t functionId);
    std::int32_t editedFunction() const { return m_editedFunction; }
    std::int32_t sequenceNum() const { return m_sequenceNum; }
    void reloadProject();
    // Reloads once when a fixture appeared, vanished or changed its model.
    void onFixturesChanged(const Archive::ArrayChange<Fixture>& changes);
    // Reloads once when a selected element's range names changed.
    void onFixtureElementsChanged(const Archive::ArrayChange<FixtureElement>& changes);
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // ---- Look source and look ----
    void setLookProvider(std::shared_ptr<LookProvider> provider);
    bool hasLookProvider() const { return m_lookProvider != nullptr; }
    void reload();
    void reloadAndNotify();
    void loadLook(const Look& look);
    void getLook(Look& out) const;
    void swapLook(Look& look);
    void setDynamicMode(bool on);
    bool dynamicMode() const { return m_dynamicMode; }
    void setFadeTime(std::int32_t centisecs);
    std::int32_t fadeTime() const { return m_fadeTime; }
    void setLookWords(std::uint16_t first, std::uint16_t second);
    const std::array<std::uint16_t, 4>& lookWords() const { return m_lookWords; }
    // The tail of every edit: the set's elements into the look (its DALI map kept), then the
    // scratch look to the preview and `lookModified`.
    void fillLook(const LkelSet& set, Look& look) const;
    void publishEdit();

    // ---- Edits (result words: bit 0 an effect was initialised or a selected element lies
    // outside the edited range, bit 1 a state entered the look at its default, bit 2 the ranges
    // of a paired function changed) ----
    std::uint32_t setFunctionValue(std::int32_t functionId, const FunctionValue& value);
    std::uint32_t setPairedFunctionValues(std::int32_t first, const FunctionValue& firstValue,
                                          std::int32_t second, const FunctionValue& secondValue);
    std::uint32_t setTripleFunctionValues(std::int32_t first, const FunctionValue& firstValue,
                                          std::int32_t second, const FunctionValue& secondValue,
                                          std::int32_t third, const FunctionValue& thirdValue);
    std::uint32_t setColour(const ColourValue& value, bool withCmy, bool withTemperature);
    std::uint32_t setExtendedColourValue(std::uint32_t modelKey, std::int32_t functionId,
                                         std::int32_t position);
    void setDaliLevels(const DaliEl& levels);
    std::uint32_t releaseFunction(std::int32_t functionId);
    std::uint32_t releaseFunctions(const std::vector<std::int32_t>& functionIds);
    std::uint32_t releaseFunctionKind(std::int32_t kind);
    std::uint32_t captureLiveFunctionKind(std::int32_t kind);

    // One pass over the elements of the first range (or the selection) writing up to three
    // functions' values; c and d -1 when unused.
    std::uint32_t applyValue(LkelSet& set, std::int32_t b, const FunctionValue& firstValue,
                             const EditableParamRange* firstRange, std::int32_t c = -1,
                             const FunctionValue& secondValue = {},
                             const EditableParamRange* secondRange = nullptr, std::int32_t d = -1,
                             const FunctionValue& thirdValue = {},
                             const EditableParamRange* thirdRange = nullptr);
    // 2 when the element's DALI entry was created, else 0.
    std::int32_t applyDaliLevels(std::int32_t elementId, const DaliEl& levels, bool markExtended);
    void captureLiveState(LkelSet& set, std::int32_t elementId, DmxCacheEntry& entry,
                          const FixtureModelElement& modelElement);
    std::uint32_t releaseInto(const std::vector<std::int32_t>& functionIds, LkelSet& set);
    bool dropExtendedColour(LkelSet& set);

    // ---- Queries of the editor cards ----
    using ColourPositions = std::map<std::uint32_t, std::map<std::int32_t, std::set<std::int32_t>>>;
    void distinctValues(std::int32_t functionId, std::vector<FunctionValue>& out) const;
    void distinctValues(std::int32_t first, std::int32_t second,
                        std::vector<std::pair<FunctionValue, FunctionValue>>& out) const;
    void distinctValues(std::int32_t first, std::int32_t second, std::int32_t third,
                        std::vector<std::array<FunctionValue, 3>>& out) const;
    void distinctColourValues(std::vector<ColourValue>& out, bool withIntensity) const;
    void colourValuesByModel(ColourPositions& out) const;
    void liveColourValuesByModel(ColourPositions& out) const;
    TriState<bool> colourCapableState() const;
    TriState<bool> extendedColourState() const;
    bool hasSelectedFunctionOfKind(std::int32_t kind) const;
    bool fixtureHasValues(std::uint32_t fixtureId) const;
    bitvector selectedElements() const;
    static bool daliFunctionValue(const DaliEl& entry, std::int32_t functionId, FunctionValue& out);
    static std::int32_t positionOfDaliLevel(std::uint8_t level) { return level * 65536 / 255; }
    void daliLevelsOfSelection(std::vector<DaliEl>& out) const;

    // ---- Editable functions ----
    void rebuildSelection();
    // The group of the function, created when missing; null for an element of a DALI fixture.
    EditableFunction* editableFunction(const FixtureElementLookup& element,
                                       std::int32_t functionId);
    bool addParamRanges(const FixtureElementLookup& element, std::int32_t functionId,
                        const Parameter& parameter);
    bool addNamedOption(const FixtureElementLookup& element, std::int32_t functionId,
                        const QString& name);
    bool removeElementFromRanges(std::uint32_t elementId, std::int32_t functionId);
    // 4 when the paired function's ranges changed, else 0.
    std::int32_t updatePairedRanges(const FixtureElementLookup& element,
                                    const FixtureModelElement& modelElement,
                                    std::int32_t modeFunctionId, std::int32_t oldValue,
                                    std::int32_t newValue);
    static std::int32_t pairedFunction(std::int32_t functionId);
    void functionIdsForKinds(std::uint32_t kindMask, std::bitset<64>& out) const;
    void functionRanges(std::int32_t functionId, std::vector<FunctionRange>& out) const;
    static std::int32_t defaultRangeIndex(const std::vector<FunctionRange>& ranges);
    bool currentValue(const DmxCacheEntry& entry, const FixtureModelElement& modelElement,
                      std::int32_t functionId, FunctionValue& out) const;
    // The position of a value in a wrapping range of span `span`, and back.
    static std::int32_t wrapPosition(const Parameter& parameter, std::uint16_t value,
                                     std::int32_t span);
    static std::uint16_t wrapValue(const Parameter& parameter, std::int32_t position,
                                   std::int32_t span);

    // ---- DMX cache operations ----
    static void clearDmxCache(DmxCache& cache);
    static void resetDmxStates(DmxCache& cache);
    static void buildDmxCache(DmxCache& cache);
    static void loadLookIntoDmxCache(DmxCache& cache, const Look& look, bool convert);
    static void buildLookFromDmxCache(const DmxCache& cache, Look& out);

    // The static-scene operations' value table: the cache operations above on a cache of its
    // own, never the edited one (its loadLook converts the values to the edited models).
    LookValueTable& valueTable();

    // ---- State ----
    const DmxCache& dmxCache() const { return m_dmxCache; }
    const DaliCache& daliCache() const { return m_daliCache; }
    const std::bitset<64>& modelFunctions() const { return m_modelFunctions; }
    const bitvector& selectedDmx() const { return m_selectedDmx; }
    const bitvector& selectedDali() const { return m_selectedDali; }
    const std::vector<EditableFunction>& editableFunctions() const { return m_editableFunctions; }
    const std::map<std::uint32_t, std::set<std::int32_t>>& colourFunctionsByModel() const
    {
        return m_colourFunctionsByModel;
    }
    const std::map<std::uint32_t, std::set<std::int32_t>>& colourElementsByModel() const
    {
        return m_colourElementsByModel;
    }
    bool intensityIsColour() const { return m_intensityIsColour; }

signals:
    void lookModified(int sequenceNum);
    void fadeTimeChanged(int fadeTime);
    void rebuildEditorRequest();
    void reloaded();

private:
    const EditableFunction* findEditableFunction(std::int32_t functionId) const;
    void visitSelectedElement(const FixtureElementLookup& element, bool fixtureChanged);
    // Visits the selected DMX elements in ascending id with their cache entries and the loaded
    // element; at the first element without an entry it reports the message and answers false.
    using EntryVisit =
        std::function<void(std::int32_t, const DmxCacheEntry&, const FixtureElementLookup&)>;
    using MutableEntryVisit =
        std::function<void(std::int32_t, DmxCacheEntry&, const FixtureElementLookup&)>;
    bool forEachSelectedEntry(const char* message, unsigned line, const EntryVisit& visit) const;
    bool forEachSelectedEntry(const char* message, unsigned line, const MutableEntryVisit& visit);
    // Visits every colour element of the selection's models with the model's colour
    // functions; a false answer stops the walk.
    using ColourElementVisit =
        std::function<bool(std::uint32_t, const std::set<std::int32_t>&, std::int32_t)>;
    void forEachColourElement(const ColourElementVisit& visit) const;
    // publishEdit, waiting for the engine between the preview and the signal when asked.
    void publish(bool waitForEngine);
    std::uint32_t setValues(const std::vector<std::pair<std::int32_t, FunctionValue>>& values,
                            unsigned firstLine);
    // The live state of a function as the engine plays it; unchanged when nothing plays.
    static void readLiveState(std::int32_t elementId, std::int32_t functionId,
                              FunctionState& state);
    // A paired function's value moved into its nearest range after the mode's range changed.
    void keepPairedValueInRange(LkelSet& set, std::int32_t elementId, DmxCacheEntry& entry,
                                const FixtureModelElement& modelElement, std::int32_t functionId);
    void addState(LkelSet& set, std::int32_t elementId, DmxCacheEntry& entry,
                  std::int32_t functionId, FunctionState& state);

    std::int32_t m_editedFunction = -1;
    std::int32_t m_sequenceNum = 0;
    SelectionManager* m_selectionManager = nullptr;
    ElementOrder m_elementOrder;
    std::bitset<64> m_modelFunctions;
    bitvector m_selectedDmx;
    bitvector m_selectedDali;
    std::vector<EditableFunction> m_editableFunctions;
    std::map<std::uint32_t, std::set<std::int32_t>> m_colourFunctionsByModel;
    std::map<std::uint32_t, std::set<std::int32_t>> m_colourElementsByModel;
    bool m_intensityIsColour = false;
    DmxCache m_dmxCache;
    DaliCache m_daliCache;
    Look m_scratchLook;
    std::shared_ptr<LookProvider> m_lookProvider;
    bool m_dynamicMode = false;
    std::int32_t m_fadeTime = noFadeTime;
    std::array<std::uint16_t, 4> m_lookWords{{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
    class ValueTable;
    std::unique_ptr<ValueTable> m_valueTable;
    // The walks' element, fixture and model, watched from the project's reload to its clear.
    mutable ElementLookupCache m_elements;
};
