// Recording the committed project edits and applying them on the engine thread.
#include "components/lx_engine/playback/playback_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/abstract_text_generator.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/override_playback.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"
#include "model/programming/static_scene.h"
#include "model/programming/text_slot_values.h"
#include "model/programming/timeline.h"
#include "model/project_properties.h"
#include "model/universe.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <type_traits>

namespace {

// Change bits by typed array, and whether the kind's changed objects are kept.
struct ChangeKind
{
    Archive::ArrayId arrayId;
    std::uint32_t bit;
    bool keepsSet;
};

constexpr ChangeKind changeKinds[] = {
    {19, 0x1, true},        {30, 0x2, true},       {15, 0x4, true},      {3, 0x8, true},
    {14, 0x10, true},       {5, 0x20, true},       {6, 0x40, true},      {2, 0x80, true},
    {32, 0x100, false},     {31, 0x200, false},    {33, 0x400, false},   {9, 0x800, false},
    {38, 0x2000, false},    {36, 0x4000, false},   {23, 0x8000, false},  {8, 0x10000, true},
    {43, 0x20000, false},   {45, 0x40000, true},   {48, 0x80000, true},  {46, 0x100000, true},
    {47, 0x200000, true},   {52, 0x400000, false}, {4, 0x800000, false}, {53, 0x2000000, true},
    {54, 0x4000000, false},
};

constexpr Archive::ArrayId projectArray = 0;
constexpr Archive::ObjectId projectPropertiesId = 0;
constexpr std::uint32_t projectPropertiesBit = 0x1000000;
constexpr Archive::ArrayId singletonArray = 37;
constexpr std::uint32_t singletonBit = 0x1000;

constexpr std::uint32_t controllersBit = 0x1;
constexpr std::uint32_t universesBit = 0x2;
constexpr std::uint32_t cuelistsBit = 0x4;
constexpr std::uint32_t fixtureElementsBit = 0x8;
constexpr std::uint32_t timelinesBit = 0x10;
constexpr std::uint32_t groupsBit = 0x20;
constexpr std::uint32_t staticScenesBit = 0x40;
constexpr std::uint32_t fixturesBit = 0x80;
constexpr std::uint32_t pathsBit = 0x100;
constexpr std::uint32_t curvesBit = 0x200;
constexpr std::uint32_t fxTablesBit = 0x400;
constexpr std::uint32_t frameArraysBit = 0x800;
constexpr std::uint32_t pixelMatricesBit = 0x10000;
constexpr std::uint32_t spacesBit = 0x40000;
constexpr std::uint32_t scenesBit = 0x80000;
constexpr std::uint32_t tagSetsBit = 0x100000;
constexpr std::uint32_t tagsBit = 0x200000;
constexpr std::uint32_t scheduleEventsBit = 0x400000;
constexpr std::uint32_t fixtureInstancesBit = 0x800000;
constexpr std::uint32_t playbackGroupsBit = 0x4000000;

constexpr Archive::ArrayId spaceArray = 45;
constexpr Archive::ArrayId sceneArray = 48;
constexpr Archive::ArrayId tagSetArray = 46;
constexpr Archive::ArrayId tagArray = 47;
constexpr Archive::ArrayId bindingArray = 53;

const ChangeKind* changeKindOf(Archive::ArrayId arrayId)
{
    for (const ChangeKind& kind : changeKinds) {
        if (kind.arrayId == arrayId)
            return &kind;
    }
    return nullptr;
}

// The user number of an object of a class with userId(); nothing for an absent object.
template <class T> std::optional<std::uint32_t> numberOf(const Archive::ConstObjectPtr<T>& object)
{
    if (!object)
        return std::nullopt;
    return object->userId().number();
}

// Keeps number -> id up to date for a change set (the excluded id has no entry). Every old
// number leaves before the new ones go in, so numbers exchanged within one edit find their new
// objects; as at loading, a number another object holds keeps its first object.
template <class T>
void updateNumbers(NumberMap& numbers, const Archive::ArrayObjectChanges& changes,
                   Archive::ObjectId excluded = Archive::INVALID_OBJECT)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto before = numberOf(Archive::ConstObjectPtr<T>(change.oldVersion));
        if (change.objectId == excluded || !before)
            continue;
        const auto it = numbers.find(*before);
        if (it != numbers.end() && it->second == change.objectId)
            numbers.erase(it);
    }
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto after = numberOf(Archive::ConstObjectPtr<T>(change.newVersion));
        if (change.objectId != excluded && after)
            numbers.emplace(*after, change.objectId);
    }
}

} // namespace

void PlaybackEngine::onArrayChanged(Archive::ArrayId arrayId,
                                    const Archive::ArrayObjectChanges& changes)
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    m_recordedChangeBits |= batchOpenBit;
    if (arrayId == projectArray) {
        for (const Archive::ArrayObjectChange& change : changes) {
            if (change.objectId == projectPropertiesId)
                m_recordedChangeBits |= projectPropertiesBit;
        }
        return;
    }
    const ChangeKind* kind = changeKindOf(arrayId);
    if (kind == nullptr)
        return;
    m_recordedChangeBits |= kind->bit;
    if (kind->keepsSet)
        Archive::mergeArrayChanges(m_recordedObjects[arrayId], changes);
}

void PlaybackEngine::onObjectChanged(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                     const ObjectSlot& current, const ObjectSlot& previous)
{
    {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        m_recordedChangeBits |= batchOpenBit;
        if (arrayId == singletonArray && objectId == 1) {
            m_recordedChangeBits |= singletonBit;
        } else if (arrayId == projectArray && objectId == projectPropertiesId) {
            // What the project properties feed is used by the engine thread: it is applied
            // there, with the other changes, instead of on the committing thread.
            m_recordedChangeBits |= projectPropertiesPendingBit;
        }
    }
    // The text generator has its own lock; the record's mutex is held for no other lock.
    if (arrayId == projectArray && objectId == TextSlotValues::fixedId && m_textGenerator) {
        const Archive::ConstObjectPtr<TextSlotValues> now(current);
        const Archive::ConstObjectPtr<TextSlotValues> before(previous);
        m_textGenerator->onTextSlotValuesChange(before.get(), now.get());
    }
}

void PlaybackEngine::onEditEnded()
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    m_recordedChangeBits &= ~batchOpenBit;
}

std::uint32_t PlaybackEngine::pendingChanges() const
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    return m_recordedChangeBits;
}

bool PlaybackEngine::takeRecordedChanges()
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    if (m_recordedChangeBits == 0 || (m_recordedChangeBits & batchOpenBit) != 0)
        return false;
    m_pendingChangeBits = m_recordedChangeBits;
    m_changedObjects.swap(m_recordedObjects);
    m_recordedChangeBits = 0;
    m_recordedObjects.clear();
    return true;
}

Archive::ArrayObjectChanges PlaybackEngine::takeChangedObjects(Archive::ArrayId arrayId)
{
    Archive::ArrayObjectChanges changes;
    const auto it = m_changedObjects.find(arrayId);
    if (it != m_changedObjects.end()) {
        changes.swap(it->second);
        m_changedObjects.erase(it);
    }
    return changes;
}

void PlaybackEngine::applyPendingChanges()
{
    runPendingEdits();
    std::lock_guard<std::mutex> lock(m_changeMutex);
    if (!takeRecordedChanges())
        return;
    const std::uint32_t bits = m_pendingChangeBits;
    // Output sets of deleted controllers, kept until their universes were unbound.
    std::map<std::int64_t, std::unique_ptr<ControllerOutputs>> keptAside;
    if (bits & controllersBit)
        applyControllerChanges(keptAside);
    if (bits & fixtureElementsBit)
        applyFixtureElementChanges();
    if (bits & universesBit)
        applyUniverseChanges(keptAside);
    keptAside.clear();
    if (bits & fixturesBit)
        applyFixtureChanges();
    if (bits & groupsBit)
        applyGroupChanges();
    applyPlaybackChanges();
    applyObjectTableChanges(bits);
    applyServiceChanges(bits);
    m_pendingChangeBits = 0;
    m_changedObjects.clear();
}

void PlaybackEngine::applyControllerChanges(
    std::map<std::int64_t, std::unique_ptr<ControllerOutputs>>& keptAside)
{
    for (const Archive::ArrayObjectChange& change : takeChangedObjects(19)) {
        const std::int64_t id = change.objectId;
        if (!OutputSetTable::inRange(id))
            continue;
        const Archive::ConstObjectPtr<Controller> current(change.newVersion);
        const Archive::ConstObjectPtr<Controller> previous(change.oldVersion);
        if (!current) {
            // Taken out of the table but kept, so step 3 can unbind the moved universes.
            std::unique_ptr<ControllerOutputs> outputs = m_outputSets.take(id);
            if (outputs)
                keptAside[id] = std::move(outputs);
        } else if (m_outputSets.at(id) == nullptr) {
            m_outputSets.set(id, std::make_unique<ControllerOutputs>(std::int32_t(id)));
        } else if (previous && current->dmxRefreshRate() != previous->dmxRefreshRate()) {
            m_outputSets.at(id)->resetDrivers();
        }
    }
}

void PlaybackEngine::applyFixtureElementChanges()
{
    for (const Archive::ArrayObjectChange& change : takeChangedObjects(3)) {
        const std::int64_t id = change.objectId;
        if (!PlayFixElementTable::inRange(id))
            continue;
        const Archive::ConstObjectPtr<FixtureElement> current(change.newVersion);
        if (current) {
            if (PlayFixElement* element = m_playFixElements.at(id))
                element->update(current);
            else
                createPlayFixElement(current);
        } else {
            destroyPlayFixElement(std::uint32_t(id));
        }
    }
}

void PlaybackEngine::destroyPlayFixElement(std::uint32_t elementId)
{
    // The faders outlive the element: their use counts drop with it.
    if (PlayFixElement* element = m_playFixElements.at(elementId))
        element->clearMasters();
    m_playFixElements.remove(elementId);
}

void PlaybackEngine::recreatePlayFixElement(std::uint32_t elementId)
{
    std::vector<GroupFader*> masters;
    if (PlayFixElement* old = m_playFixElements.at(elementId)) {
        masters = old->masters;
        old->clearMasters();
    }
    // The new element takes the old one's place in the refresh order.
    PlayFixElement* made = createPlayFixElement(Archive::findObject<FixtureElement>(elementId));
    if (made == nullptr) {
        m_playFixElements.remove(elementId);
        return;
    }
    // Added at the front each: in reverse, the list keeps its order.
    for (auto it = masters.rbegin(); it != masters.rend(); ++it)
        made->addMaster(**it);
}

void PlaybackEngine::applyUniverseChanges(
    std::map<std::int64_t, std::unique_ptr<ControllerOutputs>>& keptAside)
{
    // The output set of a controller id: kept aside first, else the table's.
    const auto setOf = [&](std::uint32_t controllerId) -> ControllerOutputs* {
        const auto it = keptAside.find(std::int32_t(controllerId));
        if (it != keptAside.end())
            return it->second.get();
        return outputSet(std::int32_t(controllerId));
    };
    const auto detach = [&](const Universe& universe) {
        if (ControllerOutputs* outputs = setOf(universe.controllerId())) {
            std::vector<OutputChannel> none;
            outputs->unbindChannels(universe, none);
            outputs->removeUniverse(universe);
        }
    };
    const auto attach = [&](const Universe& universe) {
        if (ControllerOutputs* outputs = universeOutputSet(universe))
            outputs->addUniverse(universe, false);
    };
    std::vector<UniversePatchRecord> binds;
    const auto bind = [&binds](const Archive::ConstObjectPtr<Universe>& universe,
                               std::vector<PatchRecord> entries) {
        if (!entries.empty())
            binds.push_back({universe, std::move(entries)});
    };
    const auto entriesOf = [](const Universe& universe) {
        return std::vector<PatchRecord>(universe.patchRecords().begin(),
                                        universe.patchRecords().end());
    };
    // The entries of one patch that the other lacks (both sets are ordered alike).
    const auto missingFrom = [](const std::set<PatchRecord>& from,
                                const std::set<PatchRecord>& in) {
        std::vector<PatchRecord> missing;
        std::set_difference(from.begin(), from.end(), in.begin(), in.end(),
                            std::back_inserter(missing));
        return missing;
    };
    for (const Archive::ArrayObjectChange& change : takeChangedObjects(30)) {
        const Archive::ConstObjectPtr<Universe> current(change.newVersion);
        const Archive::ConstObjectPtr<Universe> previous(change.oldVersion);
        const bool dali = [&] {
            const Archive::ConstObjectPtr<Universe>& any = current ? current : previous;
            return any && any->address().type() == OutputDriverType::Dali;
        }();
        if (current && !previous) {
            // DALI universes have no driver; their entries go to the DALI elements.
            if (!dali)
                attach(*current);
            bind(current, entriesOf(*current));
        } else if (!current && previous) {
            if (dali) {
                for (const PatchRecord& entry : previous->patchRecords())
                    unbindChannelPatchEntry(*previous, entry);
            } else {
                detach(*previous);
            }
        } else if (current && previous) {
            const bool moved = !dali && current->controllerId() != previous->controllerId();
            if (moved) {
                detach(*previous);
                attach(*current);
                bind(current, entriesOf(*current));
            }
            if (current->patchRecords() != previous->patchRecords() && !moved) {
                for (const PatchRecord& entry :
                     missingFrom(previous->patchRecords(), current->patchRecords()))
                    unbindChannelPatchEntry(*previous, entry);
                bind(current, missingFrom(current->patchRecords(), previous->patchRecords()));
            }
        }
    }
    patchUniverses(binds);
}

void PlaybackEngine::setElementPatchLookup(ElementPatchLookup lookup)
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    m_elementPatchLookup = std::move(lookup);
}

std::vector<PlaybackEngine::UniversePatchRecord>
PlaybackEngine::elementPatches(std::uint32_t elementId) const
{
    if (m_elementPatchLookup)
        return m_elementPatchLookup(elementId);
    // Without the patch cache's index the universes' own patches are searched: the records
    // of a refreshed element must not keep reading the parameters it dropped.
    std::vector<UniversePatchRecord> found;
    for (Archive::ObjectIterator<Universe> it; it.next();) {
        std::vector<PatchRecord> entries;
        for (const PatchRecord& entry : it.get()->patchRecords()) {
            if (entry.elementId == elementId)
                entries.push_back(entry);
        }
        if (!entries.empty())
            found.push_back({it.get(), std::move(entries)});
    }
    return found;
}

void PlaybackEngine::applyFixtureChanges()
{
    const Archive::ArrayObjectChanges changes = takeChangedObjects(2);
    updateNumbers<Fixture>(m_lookups.fixtureNumbers, changes);
    std::vector<UniversePatchRecord> rebinds;
    // The patch cache's records of the elements, one record per universe.
    const auto addRebind = [&rebinds](UniversePatchRecord record) {
        if (!record.universe)
            return;
        const auto same = std::find_if(rebinds.begin(), rebinds.end(),
                                       [&record](const UniversePatchRecord& known) {
                                           return known.universe.id() == record.universe.id();
                                       });
        if (same == rebinds.end())
            rebinds.push_back(std::move(record));
        else
            same->entries.insert(same->entries.end(), record.entries.begin(), record.entries.end());
    };
    for (const Archive::ArrayObjectChange& change : changes) {
        const Archive::ConstObjectPtr<Fixture> current(change.newVersion);
        const Archive::ConstObjectPtr<Fixture> previous(change.oldVersion);
        if (!current || !previous)
            continue;
        const bool modelChanged = current->fixtureModelId() != previous->fixtureModelId();
        const bool flagsChanged = current->invertPan() != previous->invertPan() ||
                                  current->invertTilt() != previous->invertTilt() ||
                                  current->swapPanTilt() != previous->swapPanTilt();
        const auto refreshAll = [&] {
            for (std::uint32_t id : current->elementIds()) {
                PlayFixElement* element = m_playFixElements.at(id);
                const auto fixtureElement = Archive::findObject<FixtureElement>(id);
                if (element != nullptr && fixtureElement)
                    element->update(fixtureElement);
            }
        };
        if (modelChanged) {
            // A DALI element is built from its model's DALI record: it is made anew.
            for (std::uint32_t id : current->elementIds()) {
                const auto element = Archive::findObject<FixtureElement>(id);
                if (element && daliIndex(current.get(), *element) >= 0)
                    recreatePlayFixElement(id);
            }
        }
        if (current->maximumIntensity() != previous->maximumIntensity())
            refreshAll();
        if (flagsChanged || modelChanged)
            refreshAll();
        if (current->getDimmerCurve() != previous->getDimmerCurve()) {
            for (std::uint32_t id : current->elementIds()) {
                if (PlayFixElement* element = m_playFixElements.at(id))
                    element->setCurve(current->getDimmerCurve());
            }
        }
        if (modelChanged) {
            for (std::uint32_t id : current->elementIds()) {
                for (UniversePatchRecord& record : elementPatches(id))
                    addRebind(std::move(record));
            }
        }
    }
    patchUniverses(rebinds);
}

void PlaybackEngine::applyGroupChanges()
{
    const Archive::ArrayObjectChanges changes = takeChangedObjects(5);
    // Group 0 is the all-fixtures group and has no number entry.
    updateNumbers<Group>(m_lookups.groupNumbers, changes, 0);
    // The spaces list their space groups.
    if (m_spaceEngine)
        m_spaceEngine->processChanges(5, changes);
}

void PlaybackEngine::applyPlaybackChanges()
{
    const std::uint32_t bits = m_pendingChangeBits;
    if (bits & cuelistsBit) {
        const Archive::ArrayObjectChanges changes = takeChangedObjects(15);
        for (const Archive::ArrayObjectChange& change : changes) {
            const std::int64_t id = change.objectId;
            if (!TimelineTable::inRange(id))
                continue;
            const Archive::ConstObjectPtr<Cuelist> current(change.newVersion);
            if (current) {
                if (TimelinePlayback* playback = m_timelines.at(id))
                    playback->setCuelist(current);
                else
                    m_timelines.set(id, std::make_unique<TimelinePlayback>(*this, current));
            } else if (TimelinePlayback* playback = m_timelines.at(id)) {
                playback->stop();
                m_timelines.remove(id);
            }
        }
        if (m_spaceEngine)
            m_spaceEngine->processChanges(15, changes);
    }
    if (bits & timelinesBit) {
        const Archive::ArrayObjectChanges changes = takeChangedObjects(14);
        for (const Archive::ArrayObjectChange& change : changes) {
            m_lookups.timelines.erase(change.objectId);
            const Archive::ConstObjectPtr<Timeline> current(change.newVersion);
            if (!current)
                continue;
            const std::uint32_t number = current->userObjectId().number();
            m_lookups.timelines.insert(
                {change.objectId, number, displayName(14, change.objectId, number)});
            if (TimelinePlayback* playback = m_timelines.at(change.objectId))
                playback->updateTimelineProperties(*current);
        }
        if (m_spaceEngine)
            m_spaceEngine->processChanges(14, changes);
    }
    if (bits & staticScenesBit) {
        const Archive::ArrayObjectChanges changes = takeChangedObjects(6);
        // The container first loses every changed scene, so exchanged numbers find their scenes.
        for (const Archive::ArrayObjectChange& change : changes)
            m_lookups.staticScenes.eraseId(change.objectId);
        for (const Archive::ArrayObjectChange& change : changes) {
            const Archive::ConstObjectPtr<StaticScene> current(change.newVersion);
            if (current)
                m_lookups.staticScenes.insert({current->userObjectId().number(), change.objectId});
        }
        for (const Archive::ArrayObjectChange& change : changes) {
            const std::int64_t id = change.objectId;
            if (!StaticSceneTable::inRange(id))
                continue;
            const Archive::ConstObjectPtr<StaticScene> current(change.newVersion);
            if (current) {
                if (StaticScenePlayback* playback = m_staticScenes.at(id))
                    playback->setScene(current);
                else
                    m_staticScenes.set(id, std::make_unique<StaticScenePlayback>(*this, current));
            } else if (StaticScenePlayback* playback = m_staticScenes.at(id)) {
                playback->stop();
                m_staticScenes.remove(id);
            }
        }
        if (m_spaceEngine)
            m_spaceEngine->processChanges(6, changes);
    }
}

void PlaybackEngine::applyObjectTableChanges(std::uint32_t bits)
{
    // Slots of deleted objects keep their last object: playbacks may still point to it.
    const auto refill = [](auto& table, auto tag) {
        using T = typename decltype(tag)::type;
        for (Archive::ObjectIterator<T> it; it.next();) {
            if (it.id() < table.size())
                table[it.id()] = it.get();
        }
    };
    if (bits & pathsBit)
        refill(m_crossfadePaths, std::common_type<CrossfadePath>());
    if (bits & curvesBit)
        refill(m_dimmerCurves, std::common_type<DimmerCurve>());
    if (bits & fxTablesBit)
        refill(m_fxTables, std::common_type<FxTable>());
    if (bits & pixelMatricesBit) {
        for (const Archive::ArrayObjectChange& change : takeChangedObjects(8)) {
            const Archive::ConstObjectPtr<PixelMatrix> current(change.newVersion);
            m_lookups.pixelMatrices.erase(change.objectId);
            if (current)
                buildPixelMatrixIndex(*current);
        }
    }
    if (bits & playbackGroupsBit)
        rebuildPlaybackGroupMaps();
    if (bits & frameArraysBit) {
        // A running timeline drops its elements and walks its cues again, so the looks are
        // added anew from the new frame arrays.
        m_timelines.forEach([](TimelinePlayback& playback) {
            if (playback.cueRunning || playback.active)
                playback.kill();
        });
        if (m_spaceEngine)
            m_spaceEngine->refreshTimelinePlaybacks();
    }
}

void PlaybackEngine::applyServiceChanges(std::uint32_t bits)
{
    // An object change of the project properties: the slot-0 parameter, the sun-event site and
    // the schedule, in this order; an array change only moves the site.
    const bool propertiesEdited = (bits & projectPropertiesPendingBit) != 0;
    if (propertiesEdited) {
        if (const auto properties = Archive::findObject<ProjectProperties>(projectPropertiesId)) {
            if (m_overrides[0])
                m_overrides[0]->properties.value1 = properties->mainPlaybackValue();
        }
    }
    if (propertiesEdited || (bits & projectPropertiesBit))
        m_astronomicalEvents.setLocationFromProject();
    if (propertiesEdited && m_scheduleEngine)
        m_scheduleEngine->processProjectPropertiesChanges(m_engineTime);
    const auto toServices = [this](Archive::ArrayId arrayId, bool schedule) {
        const Archive::ArrayObjectChanges changes = takeChangedObjects(arrayId);
        if (m_spaceEngine)
            m_spaceEngine->processChanges(arrayId, changes);
        if (m_tagEngine)
            m_tagEngine->processChanges(arrayId, changes);
        if (schedule && m_scheduleEngine)
            m_scheduleEngine->processChanges(arrayId, changes);
    };
    if (bits & scenesBit)
        toServices(sceneArray, true);
    // Only the engine thread changes the fader table while running, so it is walked here
    // without faderMutex; the space masters follow the spaces' new members.
    const auto forEachSpaceMaster = [this](const auto& f) {
        for (auto& [key, fader] : m_groupFaders) {
            if (GroupFaderKeys::kind(key) == GroupFaderKeys::spaceKind)
                f(key, fader);
        }
    };
    // Detached through the space engine while it still knows the old members.
    if (bits & spacesBit) {
        forEachSpaceMaster(
            [this](GroupFaderKey key, GroupFader& fader) { removeGroupFader(key, fader); });
        toServices(spaceArray, true);
    }
    if (bits & tagSetsBit)
        toServices(tagSetArray, true);
    if (bits & tagsBit)
        toServices(tagArray, false);
    if ((bits & (spacesBit | fixtureInstancesBit)) && m_spaceEngine)
        m_spaceEngine->rebuildMasks();
    if (bits & spacesBit) {
        forEachSpaceMaster(
            [this](GroupFaderKey key, GroupFader& fader) { addGroupFader(key, fader); });
        // The spaces now under a master (a new Dependent child, say) take its level.
        const bitvector mastered = spacesWithMasters();
        if (m_spaceEngine && mastered.any())
            m_spaceEngine->setIntensityMastersChanged(mastered);
    }
    if (m_tagEngine)
        m_tagEngine->rebuildIfNeeded(m_engineTime);
    const Archive::ArrayObjectChanges bindings = takeChangedObjects(bindingArray);
    if (m_integrationEngine)
        m_integrationEngine->applyBindingChanges(bindings);
    if ((bits & scheduleEventsBit) && m_scheduleEngine)
        m_scheduleEngine->processScheduleChanges(m_engineTime);
}
