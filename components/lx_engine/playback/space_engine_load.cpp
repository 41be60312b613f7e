// The space engine's tables from the project: loading, clearing, the element masks of the
// space tree and the handling of project edits. Engine thread (or main thread while the engine
// is stopped).
#include "components/lx_engine/playback/space_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "project/fixture_element_lookup.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model_element.h"
#include "model/group.h"
#include "model/programming/cuelist.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "zelkor_core/assertions.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>
#include <typeinfo>

namespace {

const char* const spaceEngineSource = "components/lx_engine/playback/space_engine";

// The fixture-model element flags that make an element a colour element.
constexpr std::uint16_t colourElementFlags =
    FixtureModelElement::ColourMixing | FixtureModelElement::HueTables;

bool isStaticContent(std::uint8_t type)
{
    return type == Scene::Static || type == Scene::Off;
}

bool isCueContent(std::uint8_t type)
{
    return type == Scene::Dynamic || type == Scene::Timeline;
}

// Erases the number's entry when it names the id.
template <typename Map> void eraseNumber(Map& numbers, std::uint32_t number, std::uint32_t id)
{
    const auto it = numbers.find(number);
    if (it != numbers.end() && it->second == id)
        numbers.erase(it);
}

} // namespace

void SpaceEngine::reportSkip(const std::string& what, std::int64_t id, unsigned line)
{
    // One report per kind of fault and load, so a damaged project does not flood the log.
    if (m_reportedSkips.insert(what).second)
        reportError("Skipping " + what + " " + std::to_string(id), line, spaceEngineSource);
}

SpaceRecord& SpaceEngine::ensureRecord(std::uint32_t spaceId)
{
    std::unique_ptr<SpaceRecord>& slot = m_records[spaceId];
    if (!slot) {
        slot = std::make_unique<SpaceRecord>();
        m_recordOrder.push_back(spaceId);
    }
    return *slot;
}

void SpaceEngine::destroyRecord(std::uint32_t spaceId)
{
    std::unique_ptr<SpaceRecord>& slot = m_records[spaceId];
    if (!slot)
        return;
    // The playbacks' elements leave the play fixture elements before the playbacks go.
    if (slot->previousPlayback)
        slot->previousPlayback->stop();
    if (slot->currentPlayback)
        slot->currentPlayback->stop();
    forgetCover(slot->previousPlayback.get());
    forgetCover(slot->currentPlayback.get());
    m_recordOrder.erase(std::remove(m_recordOrder.begin(), m_recordOrder.end(), spaceId),
                        m_recordOrder.end());
    slot.reset();
}

// --- load and clear ---

void SpaceEngine::load()
{
    // A load always starts from cleared tables, so nothing is built twice.
    clear();
    m_reportedSkips.clear();
    for (Archive::ObjectIterator<Space> it; it.next();)
        loadSpace(it.id(), *it.get());
    for (Archive::ObjectIterator<Scene> it; it.next();)
        loadScene(it.id(), *it.get());
    for (Archive::ObjectIterator<TagSet> it; it.next();)
        loadTagSet(it.id(), *it.get());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Archive::ObjectIterator<Group> it; it.next();) {
            const Group& group = *it.get();
            if (group.isSpaceGroup() && group.getSpaceId() < spaceLimit)
                m_childGroupIds[group.getSpaceId()].push_back(it.id());
        }
    }
    rebuildMasks();
}

void SpaceEngine::clear()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.fill(SpaceState());
        for (auto& ids : m_childGroupIds)
            ids.clear();
        for (auto& ids : m_childSceneIds)
            ids.clear();
        m_spaceNumbers.clear();
        m_sceneNumbers.clear();
        m_tagSetNumbers.clear();
        while (!m_recordOrder.empty())
            destroyRecord(m_recordOrder.back());
        m_offScenes.fill(-1);
        m_activeScenes.clear();
    }
    m_staticContent.clear();
    m_cueContent.clear();
    m_setsBeforeEdit.clear();
    for (const std::size_t spaceId : Zelkor::setBitIds(m_endpoints)) {
        if (m_integrations)
            m_integrations->destroySpaceEndpoints(std::uint32_t(spaceId));
    }
    m_endpoints.reset();
}

void SpaceEngine::loadSpace(std::uint32_t spaceId, const Space& space)
{
    if (spaceId >= spaceLimit) {
        reportSkip("space beyond the engine's 30 spaces: id", spaceId, __LINE__);
        return;
    }
    const std::uint32_t parent = space.getLocation().spaceId;
    const bool parentOutside = parent != Archive::INVALID_OBJECT && parent >= spaceLimit;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_spaceNumbers.emplace(space.userId().number(), spaceId);
        SpaceRecord& record = ensureRecord(spaceId);
        if (parent < spaceLimit) {
            if (space.getType() == SpaceType::Dependent)
                record.dependencyParent = std::int32_t(parent);
            ensureRecord(parent).childSpaces.set(spaceId);
        }
    }
    if (parentOutside)
        reportSkip("parent beyond the engine's 30 spaces of space", spaceId, __LINE__);
    if (!m_endpoints.test(spaceId)) {
        m_endpoints.set(spaceId);
        if (m_integrations)
            m_integrations->createSpaceEndpoints(spaceId);
    }
}

void SpaceEngine::loadScene(std::uint32_t sceneId, const Scene& scene)
{
    if (sceneId >= sceneLimit) {
        reportSkip("scene beyond the engine's 500 scenes: id", sceneId, __LINE__);
        return;
    }
    const std::uint32_t spaceId = scene.location().spaceId;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sceneNumbers.emplace(scene.userObjectId().number(), sceneId);
        if (spaceId < spaceLimit)
            addSceneEntries(sceneId, scene);
    }
    if (spaceId >= spaceLimit && spaceId != Archive::INVALID_OBJECT)
        reportSkip("scene in a space beyond the engine's 30 spaces: id", sceneId, __LINE__);
}

void SpaceEngine::addSceneEntries(std::uint32_t sceneId, const Scene& scene)
{
    const std::uint32_t spaceId = scene.location().spaceId;
    if (spaceId >= spaceLimit)
        return;
    m_childSceneIds[spaceId].push_back(sceneId);
    if (scene.type() == Scene::Off)
        m_offScenes[spaceId] = std::int32_t(sceneId);
    const std::uint32_t content = scene.content();
    if (content == Archive::INVALID_OBJECT)
        return;
    if (isStaticContent(scene.type()))
        m_staticContent.emplace(content, spaceId);
    else if (isCueContent(scene.type()))
        m_cueContent.emplace(content, spaceId);
}

void SpaceEngine::removeSceneEntries(std::uint32_t sceneId, const Scene& scene)
{
    const std::uint32_t spaceId = scene.location().spaceId;
    if (spaceId >= spaceLimit)
        return;
    std::vector<std::uint32_t>& scenes = m_childSceneIds[spaceId];
    scenes.erase(std::remove(scenes.begin(), scenes.end(), sceneId), scenes.end());
    if (scene.type() == Scene::Off && m_offScenes[spaceId] == std::int32_t(sceneId))
        m_offScenes[spaceId] = -1;
    const std::uint32_t content = scene.content();
    if (content == Archive::INVALID_OBJECT)
        return;
    if (isStaticContent(scene.type()))
        eraseNumber(m_staticContent, content, spaceId);
    else if (isCueContent(scene.type()))
        eraseNumber(m_cueContent, content, spaceId);
}

void SpaceEngine::loadTagSet(std::uint32_t tagSetId, const TagSet& tagSet)
{
    if (tagSetId >= tagSetLimit) {
        reportSkip("tag set beyond the engine's 40 tag sets: id", tagSetId, __LINE__);
        return;
    }
    reportSkippedTags(tagSet);
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint32_t number = tagSet.userObjectId().number();
    auto entry = m_tagSetNumbers.find(number);
    if (entry == m_tagSetNumbers.end())
        entry = m_tagSetNumbers.emplace(number, TagSetNumbers{std::int32_t(tagSetId), {}}).first;
    fillTagNumbers(entry->second, tagSet);
}

void SpaceEngine::fillTagNumbers(TagSetNumbers& entry, const TagSet& tagSet)
{
    for (const std::uint32_t tagId : tagSet.tagIds()) {
        if (tagId >= tagLimit)
            continue;
        if (const auto tag = Archive::findObject<Tag>(tagId))
            entry.tags[tag->userObjectId().number()] = tagId;
    }
}

void SpaceEngine::reportSkippedTags(const TagSet& tagSet)
{
    for (const std::uint32_t tagId : tagSet.tagIds()) {
        if (tagId >= tagLimit)
            reportSkip("tag beyond the engine's 800 tags: id", tagId, __LINE__);
    }
}

// --- masks ---

void SpaceEngine::rebuildMasks()
{
    // A move of fixtures between spaces (an edit of their instances) changes the sets too.
    keepSetsBeforeEdit();
    collectElements();
    propagateElements();
    dropElementsLeftBehind();
}

void SpaceEngine::collectElements()
{
    for (const std::uint32_t spaceId : m_recordOrder) {
        SpaceRecord& record = *m_records[spaceId];
        record.dependants.reset();
        record.offDependants.reset();
        // The shared mask stays the same object: the playbacks holding it see the new set.
        record.mask->reset();
        for (bitvector* set :
             {&record.daliElements, &record.intensityElements, &record.colourElements,
              &record.temperatureElements, &record.offMask, &record.offDaliElements})
            set->reset();
    }
    // Each fixture counts in the space of its first instance (lowest id) only.
    bitvector taken(fixtureLimit);
    FixtureElementLookup lookup;
    for (Archive::ObjectIterator<FixtureInstance> it; it.next();) {
        const std::uint32_t fixtureId = it.get()->getFixtureId();
        if (fixtureId >= taken.size()) {
            reportSkip("fixture beyond the engine's 2,000 fixtures: id", fixtureId, __LINE__);
            continue;
        }
        if (taken.test(fixtureId))
            continue;
        taken.set(fixtureId);
        SpaceRecord* record = recordOf(it.get()->getSpaceId());
        const auto fixture = Archive::findObject<Fixture>(fixtureId);
        if (record == nullptr || !fixture)
            continue;
        const bool dali = fixture->daliType() != Fixture::notDali;
        for (const std::uint32_t elementId : fixture->elementIds()) {
            if (elementId >= SpaceRecord::elementBits) {
                reportSkip("fixture element beyond the engine's 2,000 elements: id", elementId,
                           __LINE__);
                continue;
            }
            if (dali) {
                record->daliElements.set(elementId);
                record->offDaliElements.set(elementId);
            } else {
                record->mask->set(elementId);
                record->offMask.set(elementId);
            }
            lookup.load(elementId);
            const FixtureModelElement* model = lookup.modelElement();
            if (model == nullptr)
                continue;
            // Intensity elements are those with an intensity and neither colour nor colour
            // temperature: the ones that only an intensity override reaches.
            const bool hasIntensity = model->hasParameter(0);
            const bool hasTemperature = model->hasParameter(4);
            const bool colour = (model->flags & colourElementFlags) != 0;
            if (hasIntensity && !hasTemperature && !colour)
                record->intensityElements.set(elementId);
            if (colour)
                record->colourElements.set(elementId);
            if (hasTemperature)
                record->temperatureElements.set(elementId);
        }
    }
}

void SpaceEngine::propagateElements()
{
    // The tree as the Space objects give it; a parent outside the engine ends a walk.
    struct TreeEntry
    {
        bool known = false;
        std::uint32_t parent = Archive::INVALID_OBJECT;
        SpaceType type = SpaceType::Dependent;
    };
    std::array<TreeEntry, spaceCount> tree{};
    for (Archive::ObjectIterator<Space> it; it.next();) {
        if (it.id() < spaceLimit)
            tree[it.id()] = {true, it.get()->getLocation().spaceId, it.get()->getType()};
    }
    // Each space passes on its own elements, so the result does not depend on the order.
    struct OwnSets
    {
        bitvector mask, dali, intensity, colour, temperature, offMask, offDali;
    };
    std::array<OwnSets, spaceCount> own;
    for (const std::uint32_t spaceId : m_recordOrder) {
        const SpaceRecord& record = *m_records[spaceId];
        own[spaceId] = {*record.mask,          record.daliElements,        record.intensityElements,
                        record.colourElements, record.temperatureElements, record.offMask,
                        record.offDaliElements};
    }
    for (std::uint32_t spaceId = 0; spaceId < spaceLimit; ++spaceId) {
        const SpaceRecord* source = recordOf(spaceId);
        if (source == nullptr || !tree[spaceId].known)
            continue;
        const OwnSets& sets = own[spaceId];
        bool offOnly = false;
        // At most 30 steps, each space once: a cycle in the tree ends the walk.
        bitvector visited(spaceCount);
        visited.set(spaceId);
        for (std::uint32_t left = spaceId; tree[left].known;) {
            if (tree[left].type == SpaceType::Independent)
                break;
            if (tree[left].type == SpaceType::IndependentExceptOff)
                offOnly = true;
            const std::uint32_t ancestor = tree[left].parent;
            if (ancestor >= spaceLimit || visited.test(ancestor))
                break;
            visited.set(ancestor);
            if (SpaceRecord* target = recordOf(ancestor)) {
                const bool direct = source->dependencyParent == std::int32_t(ancestor);
                if (!offOnly) {
                    if (direct)
                        target->dependants.set(spaceId);
                    *target->mask |= sets.mask;
                    target->intensityElements |= sets.intensity;
                    target->colourElements |= sets.colour;
                    target->temperatureElements |= sets.temperature;
                    target->daliElements |= sets.dali;
                }
                if (direct)
                    target->offDependants.set(spaceId);
                target->offMask |= sets.offMask;
                target->offDaliElements |= sets.offDali;
            }
            left = ancestor;
        }
    }
}

void SpaceEngine::keepSetsBeforeEdit()
{
    // Kept for the mask build that follows, which compares the new sets with these; the first
    // step of an edit keeps them.
    if (!m_setsBeforeEdit.empty())
        return;
    for (const std::uint32_t spaceId : m_recordOrder) {
        const SpaceRecord& record = *m_records[spaceId];
        m_setsBeforeEdit.push_back(
            {spaceId, *record.mask, record.offMask, record.daliElements, record.offDaliElements});
    }
}

void SpaceEngine::dropElementsLeftBehind()
{
    std::vector<SetsBeforeEdit> before;
    before.swap(m_setsBeforeEdit);
    bitvector letGo(SpaceRecord::elementBits);
    for (const SetsBeforeEdit& sets : before) {
        SpaceRecord* record = recordOf(sets.spaceId);
        if (record == nullptr)
            continue;
        // The DALI elements too: a ballast let go shows, and is sent, what lies under. A released
        // scene holds its off targets on the off set's ballasts, so those that leave it go too.
        const bitvector offDaliLeft = sets.offDaliElements - record->offDaliElements;
        const bitvector left =
            (sets.mask - *record->mask) | (sets.daliElements - record->daliElements) | offDaliLeft;
        const bitvector offLeft = (sets.offMask - record->offMask) | offDaliLeft;
        if (left.none() && offLeft.none())
            continue;
        letGo |= left | offLeft;
        for (PlaybackBase* playback :
             {record->currentPlayback.get(), record->previousPlayback.get()}) {
            if (playback == nullptr)
                continue;
            // An off scene's playback holds the off set; scenes and overrides the mask.
            const bool off = typeid(*playback) == typeid(PlaybackBase);
            for (const std::size_t elementId : Zelkor::setBitIds(off ? offLeft : left)) {
                if (PlayFixElement* element = m_engine.playFixElement(std::int64_t(elementId)))
                    element->removePlayback(*playback);
            }
        }
    }
    // A ballast with nothing left on its lists shows their defaults on the plan; it is sent
    // them too, not left at the scene of the space that let it go.
    for (const std::size_t elementId : Zelkor::setBitIds(letGo)) {
        if (auto* dali =
                dynamic_cast<DaliPlayFixElement*>(m_engine.playFixElement(std::int64_t(elementId))))
            dali->letGo();
    }
}

// --- project changes ---

void SpaceEngine::processChanges(Archive::ArrayId arrayId,
                                 const Archive::ArrayObjectChanges& changes)
{
    if (arrayId == getArrayIdForType<Space>())
        spacesChanged(changes);
    else if (arrayId == getArrayIdForType<Scene>())
        scenesChanged(changes);
    else if (arrayId == getArrayIdForType<TagSet>())
        tagSetsChanged(changes);
    else if (arrayId == getArrayIdForType<Tag>())
        tagsChanged(changes);
    else if (arrayId == getArrayIdForType<StaticScene>())
        staticScenesChanged(changes);
    else if (arrayId == getArrayIdForType<Timeline>())
        timelinesChanged(changes);
    else if (arrayId == getArrayIdForType<Cuelist>())
        cueListsChanged(changes);
    else if (arrayId == getArrayIdForType<Group>())
        groupsChanged(changes);
}

void SpaceEngine::spacesChanged(const Archive::ArrayObjectChanges& changes)
{
    keepSetsBeforeEdit();
    // The engine has detached every space master and attaches each again after the mask build,
    // on the new dependants: the spaces forget the old ones, so no record keeps a master that
    // no longer reaches it.
    for (const std::uint32_t spaceId : m_recordOrder)
        m_records[spaceId]->groupFaders.clear();
    for (const Archive::ArrayObjectChange& change : changes) {
        const Archive::ConstObjectPtr<Space> now(change.newVersion);
        const Archive::ConstObjectPtr<Space> old(change.oldVersion);
        if (now && !old)
            loadSpace(change.objectId, *now);
        else if (!now && old)
            removeSpace(change.objectId, *old);
        else if (now && old)
            modifySpace(change.objectId, *now, *old);
    }
    deliverActiveScenes();
}

void SpaceEngine::removeSpace(std::uint32_t spaceId, const Space& old)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        eraseNumber(m_spaceNumbers, old.userId().number(), spaceId);
        if (spaceId >= spaceLimit)
            return;
        m_states[spaceId] = SpaceState();
        m_childSceneIds[spaceId].clear();
        m_offScenes[spaceId] = -1;
        destroyRecord(spaceId);
        // No other space keeps the deleted one as child or holder.
        for (const std::uint32_t other : m_recordOrder) {
            SpaceRecord& record = *m_records[other];
            record.childSpaces.reset(spaceId);
        }
        bitvector held(spaceCount);
        for (const std::uint32_t other : m_recordOrder) {
            if (m_records[other]->holders.test(spaceId))
                held.set(other);
        }
        clearOverrideOfDependants(spaceId, held);
    }
    if (m_endpoints.test(spaceId)) {
        m_endpoints.reset(spaceId);
        if (m_integrations)
            m_integrations->destroySpaceEndpoints(spaceId);
    }
}

void SpaceEngine::modifySpace(std::uint32_t spaceId, const Space& now, const Space& old)
{
    if (spaceId >= spaceLimit)
        return;
    const std::uint32_t parent = now.getLocation().spaceId;
    const std::uint32_t oldParent = old.getLocation().spaceId;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint32_t number = now.userId().number();
    const std::uint32_t oldNumber = old.userId().number();
    if (number != oldNumber) {
        eraseNumber(m_spaceNumbers, oldNumber, spaceId);
        m_spaceNumbers.emplace(number, spaceId);
    }
    SpaceRecord& record = ensureRecord(spaceId);
    if (parent != oldParent) {
        // A space moved in the tree leaves its old parent's children for the new one's.
        if (SpaceRecord* before = recordOf(oldParent))
            before->childSpaces.reset(spaceId);
        if (parent < spaceLimit)
            ensureRecord(parent).childSpaces.set(spaceId);
    }
    const bool dependent = now.getType() == SpaceType::Dependent;
    const bool wasDependent = old.getType() == SpaceType::Dependent;
    if (dependent)
        record.dependencyParent = parent < spaceLimit ? std::int32_t(parent) : -1;
    if (wasDependent && (!dependent || parent != oldParent)) {
        if (!dependent)
            record.dependencyParent = -1;
        // The ancestors that held the space through its old link let it and its dependent
        // subtree go; a Dependent space moved within a holder's subtree stays held by it.
        bitvector releasing = record.holders;
        if (dependent)
            releasing -= dependentAncestorsFrom(parent);
        bitvector self(spaceCount);
        self.set(spaceId);
        for (const std::size_t holder : Zelkor::setBitIds(releasing))
            clearOverrideOfDependants(std::uint32_t(holder), self);
    }
}

bitvector SpaceEngine::dependentAncestorsFrom(std::uint32_t parent) const
{
    // The tree as the Space objects give it now, as the mask build reads it.
    bitvector reached(spaceCount);
    for (std::uint32_t at = parent; at < spaceLimit && !reached.test(at);) {
        reached.set(at);
        const auto space = Archive::findObject<Space>(at);
        if (!space || space->getType() != SpaceType::Dependent)
            break;
        at = space->getLocation().spaceId;
    }
    return reached;
}

void SpaceEngine::scenesChanged(const Archive::ArrayObjectChanges& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const Archive::ConstObjectPtr<Scene> now(change.newVersion);
        const Archive::ConstObjectPtr<Scene> old(change.oldVersion);
        const std::uint32_t sceneId = change.objectId;
        if (now && !old) {
            loadScene(sceneId, *now);
            continue;
        }
        if (sceneId >= sceneLimit || !old)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!now) {
            eraseNumber(m_sceneNumbers, old->userObjectId().number(), sceneId);
            const std::uint32_t spaceId = old->location().spaceId;
            // The state forgets the scene; what it played keeps running.
            if (spaceId < spaceLimit && m_states[spaceId].sceneId == std::int32_t(sceneId))
                m_states[spaceId] = SpaceState();
            removeSceneEntries(sceneId, *old);
            continue;
        }
        if (now->userObjectId().number() != old->userObjectId().number()) {
            eraseNumber(m_sceneNumbers, old->userObjectId().number(), sceneId);
            m_sceneNumbers.emplace(now->userObjectId().number(), sceneId);
        }
        // A scene moved to another space, or of another kind or content, is listed anew.
        if (now->location().spaceId != old->location().spaceId || now->type() != old->type() ||
            now->content() != old->content()) {
            removeSceneEntries(sceneId, *old);
            addSceneEntries(sceneId, *now);
        }
    }
}

void SpaceEngine::tagSetsChanged(const Archive::ArrayObjectChanges& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const Archive::ConstObjectPtr<TagSet> now(change.newVersion);
        const Archive::ConstObjectPtr<TagSet> old(change.oldVersion);
        const std::uint32_t tagSetId = change.objectId;
        if (now && !old) {
            loadTagSet(tagSetId, *now);
            continue;
        }
        if (tagSetId >= tagSetLimit || !old)
            continue;
        if (now)
            reportSkippedTags(*now);
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::uint32_t oldNumber = old->userObjectId().number();
        auto entry = m_tagSetNumbers.find(oldNumber);
        const bool owned =
            entry != m_tagSetNumbers.end() && entry->second.tagSetId == std::int32_t(tagSetId);
        if (!now) {
            if (owned)
                m_tagSetNumbers.erase(entry);
            continue;
        }
        const std::uint32_t number = now->userObjectId().number();
        if (!owned) {
            lock.unlock();
            loadTagSet(tagSetId, *now);
            continue;
        }
        if (number != oldNumber) {
            TagSetNumbers moved = std::move(entry->second);
            m_tagSetNumbers.erase(entry);
            entry = m_tagSetNumbers.emplace(number, std::move(moved)).first;
        }
        if (now->tagIds() != old->tagIds() && entry->second.tagSetId == std::int32_t(tagSetId)) {
            entry->second.tags.clear();
            fillTagNumbers(entry->second, *now);
        }
    }
}

void SpaceEngine::tagsChanged(const Archive::ArrayObjectChanges& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const Archive::ConstObjectPtr<Tag> now(change.newVersion);
        const Archive::ConstObjectPtr<Tag> old(change.oldVersion);
        const std::uint32_t tagId = change.objectId;
        if (!now || !old || tagId >= tagLimit)
            continue;
        const std::uint32_t number = now->userObjectId().number();
        const std::uint32_t oldNumber = old->userObjectId().number();
        if (number == oldNumber)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Archive::ObjectIterator<TagSet> it; it.next();) {
            const std::vector<std::uint32_t>& tags = it.get()->tagIds();
            if (it.id() >= tagSetLimit || std::find(tags.begin(), tags.end(), tagId) == tags.end())
                continue;
            auto entry = m_tagSetNumbers.find(it.get()->userObjectId().number());
            if (entry == m_tagSetNumbers.end())
                entry = m_tagSetNumbers.emplace(it.get()->userObjectId().number(), TagSetNumbers{})
                            .first;
            eraseNumber(entry->second.tags, oldNumber, tagId);
            entry->second.tags[number] = tagId;
        }
    }
}

void SpaceEngine::staticScenesChanged(const Archive::ArrayObjectChanges& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto found = m_staticContent.find(change.objectId);
        if (found == m_staticContent.end())
            continue;
        SpaceRecord* record = recordOf(found->second);
        if (record == nullptr)
            continue;
        const Archive::ConstObjectPtr<StaticScene> now(change.newVersion);
        const auto playsIt = [&change](const std::unique_ptr<PlaybackBase>& playback) {
            auto* scene = dynamic_cast<StaticScenePlayback*>(playback.get());
            return scene != nullptr && scene->id == std::int32_t(change.objectId) ? scene : nullptr;
        };
        if (now) {
            if (StaticScenePlayback* playback = playsIt(record->currentPlayback))
                playback->setScene(now);
            continue;
        }
        for (std::unique_ptr<PlaybackBase>* slot :
             {&record->previousPlayback, &record->currentPlayback}) {
            if (StaticScenePlayback* playback = playsIt(*slot)) {
                playback->stop();
                forgetCover(playback);
                slot->reset();
            }
        }
    }
}

void SpaceEngine::timelinesChanged(const Archive::ArrayObjectChanges& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto found = m_cueContent.find(change.objectId);
        if (found == m_cueContent.end())
            continue;
        SpaceRecord* record = recordOf(found->second);
        if (record == nullptr)
            continue;
        const Archive::ConstObjectPtr<Timeline> now(change.newVersion);
        const auto playsIt = [&change](const std::unique_ptr<PlaybackBase>& playback) {
            auto* timeline = dynamic_cast<TimelinePlayback*>(playback.get());
            return timeline != nullptr && timeline->id == std::int32_t(change.objectId) ? timeline
                                                                                        : nullptr;
        };
        if (now) {
            if (TimelinePlayback* playback = playsIt(record->currentPlayback))
                playback->updateTimelineProperties(*now);
            continue;
        }
        for (std::unique_ptr<PlaybackBase>* slot :
             {&record->previousPlayback, &record->currentPlayback}) {
            if (TimelinePlayback* playback = playsIt(*slot)) {
                playback->stop();
                forgetCover(playback);
                slot->reset();
            }
        }
    }
}

void SpaceEngine::cueListsChanged(const Archive::ArrayObjectChanges& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const Archive::ConstObjectPtr<Cuelist> now(change.newVersion);
        const auto found = m_cueContent.find(change.objectId);
        if (!now || found == m_cueContent.end())
            continue;
        SpaceRecord* record = recordOf(found->second);
        if (record == nullptr)
            continue;
        auto* timeline = dynamic_cast<TimelinePlayback*>(record->currentPlayback.get());
        if (timeline != nullptr && timeline->id == std::int32_t(change.objectId))
            timeline->setCuelist(now);
    }
}
