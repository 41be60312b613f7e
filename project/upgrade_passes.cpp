#include "project/upgrade_passes.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/group.h"
#include "model/legacy_streamed_data.h"
#include "model/pixel_matrix.h"
#include "model/pixture_container.h"
#include "model/programming/abstract_tab_bar_state.h"
#include "model/programming/cuelist.h"
#include "model/programming/dali_view_state.h"
#include "model/programming/frame_array.h"
#include "model/programming/interface_manager_state.h"
#include "model/programming/layout_manager_state.h"
#include "model/programming/look.h"
#include "model/programming/pixel_matrix_view_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_view_state.h"
#include "model/programming/trigger_view_state.h"
#include "model/universe.h"

#include "archive/edit_iterator.h"
#include "archive/object_iterator.h"
#include "zelkor_core/containers/bitvector.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The frame-array id sets of the split hold this many ids; others count as absent.
constexpr std::size_t upgradeFrameArrayIdCount = 1000;

bool frameArrayIdInSet(const bitvector& set, std::uint32_t id)
{
    return id < set.size() && set.test(id);
}

void setFrameArraySourceRecords(int dbId)
{
    Archive::ObjectIterator<Timeline> timelines =
        Archive::ObjectIterator<Timeline>::withPendingEdits(dbId);
    while (timelines.next()) {
        timelines.get()->forEachElement([dbId](const TimelineFragment& element) {
            if (element.frameArray == TimelineFragment::noFrameArray)
                return;
            auto frameArray = Archive::ObjectPtr<FrameArray>::edit(element.frameArray, dbId);
            if (frameArray)
                frameArray->setUsedObject(FrameArray::pixelMatrixKind,
                                          std::uint32_t(element.element.getPixelMatrixId()));
        });
    }
}

void splitSharedFrameArrays(int dbId)
{
    bitvector used(upgradeFrameArrayIdCount);
    Archive::ObjectIterator<Timeline> timelines =
        Archive::ObjectIterator<Timeline>::withPendingEdits(dbId);
    while (timelines.next())
        used |= timelines.get()->getFrameArrayMask(upgradeFrameArrayIdCount);

    bitvector existing(upgradeFrameArrayIdCount);
    std::set<std::uint32_t> spare;
    Archive::ObjectIterator<FrameArray> frameArrays =
        Archive::ObjectIterator<FrameArray>::withPendingEdits(dbId);
    while (frameArrays.next()) {
        const std::uint32_t id = frameArrays.id();
        if (id >= upgradeFrameArrayIdCount)
            continue;
        existing.set(id);
        if (!used.test(id))
            spare.insert(id);
    }

    bitvector assigned(upgradeFrameArrayIdCount);
    Archive::EditIterator<Timeline> editing(dbId);
    while (editing.next()) {
        // Element ids first: the timeline is taken for editing on its first change.
        std::vector<std::uint32_t> playing;
        editing.get()->forEachElement([&playing](const TimelineFragment& element) {
            if (element.element.usesFrameArray())
                playing.push_back(element.getId());
        });
        Archive::ObjectPtr<Timeline> writable;
        for (const std::uint32_t elementId : playing) {
            const TimelineFragment* element = editing.get()->findElement(elementId);
            const std::uint32_t current = element->frameArray;
            if (frameArrayIdInSet(existing, current) && !frameArrayIdInSet(assigned, current)) {
                assigned.set(current);
                continue;
            }
            Archive::ObjectId replacement = Archive::INVALID_OBJECT;
            if (!spare.empty()) {
                replacement = *spare.begin();
                spare.erase(spare.begin());
            } else {
                Archive::addObject(
                    getArrayIdForType<FrameArray>(), replacement,
                    Archive::ObjectPtr<FrameArray>::create(element->element.getUsedObject()), dbId);
            }
            if (replacement < upgradeFrameArrayIdCount)
                assigned.set(replacement);
            if (!writable)
                writable = editing.edit();
            writable->setElementFrameArray(elementId, replacement);
        }
    }

    for (const std::uint32_t id : spare)
        Archive::removeObject(getArrayIdForType<FrameArray>(),
                              Archive::findCurrentObject(getArrayIdForType<FrameArray>(), id, dbId),
                              dbId);
}

// The tabs of the state whose objects exist, in order, and the current tab that follows.
void prunedTabs(int dbId, const AbstractTabBarState& state, Archive::ArrayId arrayId,
                std::vector<std::uint32_t>& kept, std::uint32_t& current)
{
    const auto exists = [dbId, arrayId](std::uint32_t id) {
        return bool(Archive::findCurrentObject(arrayId, id, dbId));
    };
    kept.clear();
    for (const std::uint32_t id : state.tabs())
        if (exists(id))
            kept.push_back(id);
    current = state.currentTab();
    if (!exists(current))
        current = kept.empty() ? AbstractTabBarState::noTab : kept.front();
}

} // namespace

std::uint8_t currentFixtureDaliType(int dbId, std::uint32_t fixtureId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId, dbId);
    return fixture ? fixture->daliType() : Fixture::notDali;
}

void upgradeDaliFixtures(quint16 archiveVersion, int dbId, const LegacyStreamedData& legacy)
{
    if (archiveVersion <= 379) {
        for (const std::uint32_t fixtureId : legacy.daliFixtures) {
            auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId, dbId);
            if (!fixture)
                continue;
            const auto model =
                Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture->fixtureModelId(), dbId);
            if (model)
                fixture->setDaliType(model->daliColourKind());
        }
    }
    if (archiveVersion <= 737) {
        DaliFixtureProperties upgraded;
        upgraded.fadeRate = 1;
        Archive::EditIterator<Fixture> fixtures(dbId);
        while (fixtures.next()) {
            if (fixtures.get()->daliType() == Fixture::notDali)
                continue;
            fixtures.edit()->setDaliProperties(upgraded);
        }
    }
}

void upgradePixtureContainers(quint16 archiveVersion, int dbId, const LegacyStreamedData& legacy)
{
    if (archiveVersion > 71)
        return;
    std::map<std::uint32_t, std::uint32_t> capacities;
    Archive::ObjectIterator<Controller> controllers =
        Archive::ObjectIterator<Controller>::withPendingEdits(dbId);
    while (controllers.next()) {
        const Controller& controller = *controllers.get();
        if (controller.kind() == 4)
            capacities[controller.videoPatchId()] = PixtureContainer::type4Capacity;
        else if (controller.kind() == 5)
            capacities[controller.videoPatchId()] = PixtureContainer::type5Capacity;
    }
    Archive::EditIterator<PixtureContainer> containers(dbId);
    while (containers.next()) {
        const std::uint32_t id = containers.id();
        auto container = containers.edit();
        const auto capacity = capacities.find(id);
        container->setCapacity(capacity == capacities.end() ? PixtureContainer::type4Capacity
                                                            : capacity->second);
        const auto records = legacy.legacyPixtures.find(id);
        // At most the records present: a short table places what it holds.
        if (records != legacy.legacyPixtures.end())
            container->restoreLegacyPixtures(records->second, archiveVersion, dbId);
    }
}

void upgradeFrameArrays(quint16 archiveVersion, int dbId)
{
    if (archiveVersion < 112 || (archiveVersion >= 120 && archiveVersion <= 124))
        setFrameArraySourceRecords(dbId);
    if (archiveVersion <= 502)
        splitSharedFrameArrays(dbId);
}

bool rebuildLookKeys(int dbId, const Look& source, Look& target)
{
    const std::vector<LookFragment> fragments = source.fragments;
    if (&source != &target)
        target = source;
    target.fragments.clear();
    bool daliKeyMet = false;
    for (const LookFragment& fragment : fragments) {
        LookFragment rebuilt = fragment;
        std::set<FixOrGroupKey> keys;
        for (const FixOrGroupKey& key : fragment.element.linkedRows) {
            if (key.kind() != FixOrGroupKey::DaliFixture) {
                keys.insert(key);
                continue;
            }
            daliKeyMet = true;
            keys.insert(
                FixOrGroupKey::daliFixture(key.id(), currentFixtureDaliType(dbId, key.id())));
        }
        rebuilt.element.linkedRows = std::move(keys);
        target.fragments.push_back(std::move(rebuilt));
    }
    return daliKeyMet;
}

void rebuildStaticSceneAndCueLookKeys(quint16 archiveVersion, int dbId)
{
    if (archiveVersion > 149)
        return;
    Archive::EditIterator<StaticScene> scenes(dbId);
    while (scenes.next()) {
        Look rebuilt;
        if (rebuildLookKeys(dbId, scenes.get()->look(), rebuilt))
            scenes.edit()->setLook(rebuilt);
    }
    Archive::EditIterator<Cuelist> cuelists(dbId);
    while (cuelists.next()) {
        std::map<std::size_t, Look> rebuiltLooks;
        const Cuelist::Cues& cues = cuelists.get()->cues();
        for (std::size_t i = 0; i < cues.size(); ++i) {
            Look rebuilt;
            if (rebuildLookKeys(dbId, cues[i].look, rebuilt))
                rebuiltLooks.emplace(i, std::move(rebuilt));
        }
        if (rebuiltLooks.empty())
            continue;
        auto cuelist = cuelists.edit();
        for (auto& entry : rebuiltLooks)
            cuelist->cues()[entry.first].look = std::move(entry.second);
    }
}

std::function<bool(const FixOrGroupKey&)> isStaleFixtureKey(int dbId)
{
    return [dbId](const FixOrGroupKey& key) {
        if (key.kind() != FixOrGroupKey::Fixture)
            return false;
        const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(key.id(), dbId);
        return !fixture || fixture->daliType() != Fixture::notDali;
    };
}

Archive::ObjectId addGroupPixelMatrix(int dbId, Group& group)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<PixelMatrix>(), id,
                       Archive::ObjectPtr<PixelMatrix>::create(), dbId);
    Archive::ObjectId samplerId = id;
    Archive::addObject(getArrayIdForType<FixtureSampler>(), samplerId,
                       Archive::ObjectPtr<FixtureSampler>::create(), dbId);
    group.setPixelMatrixId(id);
    return id;
}

Archive::ObjectId addControllerUniverse(int dbId, Archive::ObjectId controllerId,
                                        std::uint32_t number)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<Universe>(), id,
                       Archive::ObjectPtr<Universe>::create(
                           controllerId, UniverseAddress(OutputDriverType::Dvi, number)),
                       dbId);
    return id;
}

void addMissingControllerUniverses(quint16 archiveVersion, int dbId)
{
    if (archiveVersion > 271)
        return;
    std::set<std::uint32_t> withDvi;
    Archive::ObjectIterator<Universe> universes =
        Archive::ObjectIterator<Universe>::withPendingEdits(dbId);
    while (universes.next())
        if (universes.get()->address().type() == OutputDriverType::Dvi)
            withDvi.insert(universes.get()->controllerId());
    std::vector<std::pair<Archive::ObjectId, std::uint32_t>> wanted;
    Archive::ObjectIterator<Controller> controllers =
        Archive::ObjectIterator<Controller>::withPendingEdits(dbId);
    while (controllers.next()) {
        const Archive::ObjectId id = controllers.id();
        if (id > 39 || withDvi.count(id) != 0)
            continue;
        const Controller& controller = *controllers.get();
        if (controller.kind() == 2 && controller.pixelMatrixId() != Archive::INVALID_OBJECT &&
            archiveVersion <= 152)
            wanted.emplace_back(id, 0);
        else if (controller.kind() == 5 && controller.kind45Flag())
            wanted.emplace_back(id, 1);
    }
    for (const auto& entry : wanted)
        addControllerUniverse(dbId, entry.first, entry.second);
}

void removeTagsFromScenes(const std::vector<std::uint32_t>& tagIds, int dbId)
{
    Archive::EditIterator<Scene> scenes(dbId);
    while (scenes.next()) {
        const Scene& scene = *scenes.get();
        const bool carries = std::any_of(tagIds.begin(), tagIds.end(),
                                         [&scene](std::uint32_t tag) { return scene.hasTag(tag); });
        if (!carries)
            continue;
        auto writable = scenes.edit();
        for (const std::uint32_t tag : tagIds)
            writable->setTag(tag, false);
    }
}

void pruneTabBarState(int dbId, AbstractTabBarState& state, Archive::ArrayId arrayId)
{
    std::vector<std::uint32_t> kept;
    std::uint32_t current = state.currentTab();
    prunedTabs(dbId, state, arrayId, kept, current);
    state.setTabs(kept);
    state.setCurrentTab(current);
}

void pruneTabBarStates(int dbId)
{
    const std::pair<Archive::ObjectId, Archive::ArrayId> states[] = {
        {LayoutManagerState::singletonId, 23},    {DaliViewState::singletonId, 12},
        {PixelMatrixViewState::singletonId, 8},   {TimelineViewState::singletonId, 14},
        {InterfaceManagerState::singletonId, 22}, {TriggerViewState::singletonId, 29}};
    for (const auto& entry : states) {
        if (Archive::getArray(entry.second, dbId) == nullptr)
            continue;
        const auto state =
            Archive::ConstObjectPtr<AbstractTabBarState>::findCurrent(entry.first, dbId);
        if (!state)
            continue;
        std::vector<std::uint32_t> kept;
        std::uint32_t current = state->currentTab();
        prunedTabs(dbId, *state, entry.second, kept, current);
        if (kept == state->tabs() && current == state->currentTab())
            continue;
        auto writable = Archive::ObjectPtr<AbstractTabBarState>::edit(entry.first, dbId);
        writable->setTabs(kept);
        writable->setCurrentTab(current);
    }
}
