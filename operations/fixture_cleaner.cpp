#include "operations/fixture_cleaner.h"

#include "operations/id_set_walks.h"
#include "operations/static_scene_looks.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/programming/static_scene.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <vector>

namespace PendaxOperations {

namespace {

constexpr std::size_t cleanerFixtureBits = 2000;
constexpr std::size_t cleanerSceneBits = 500;

// Whether the look keeps DALI values for an element of the set.
bool daliValuesUseAny(const Look& look, const bitvector& elements)
{
    for (const auto& entry : look.daliEls)
        if (entry.first < elements.size() && elements.test(entry.first))
            return true;
    return false;
}

void dropDaliValuesOf(Look& look, const bitvector& elements)
{
    for (auto it = look.daliEls.begin(); it != look.daliEls.end();) {
        if (it->first < elements.size() && elements.test(it->first))
            it = look.daliEls.erase(it);
        else
            ++it;
    }
}

void markScene(bitvector& scenes, std::uint32_t id)
{
    if (id >= scenes.size())
        scenes.resize(id + 1);
    scenes.set(id);
}

} // namespace

void FixtureCleaner::removeFromScenesAndMatrices(const bitvector& fixtures,
                                                 TimelineBuilder::OperationsMap& operations)
{
    bitvector elements(cleanerFixtureBits);
    elementsOfFixtures(fixtures, elements);
    if (fixtures.none() && elements.none())
        return;

    {
        std::vector<Archive::ConstObjectPtr<PixelMatrix>> matrices;
        auto it = Archive::ObjectIterator<PixelMatrix>::withPendingEdits();
        while (it.next())
            matrices.push_back(it.get());
        for (const auto& matrix : matrices) {
            PixelMatrixCells removed =
                removeFixturesFromPixelMatrix(*matrix, fixtures, elements, operations);
            // A second run of the same cleaner adds to what the first took out.
            if (!removed.empty())
                removedMatrixCells[matrix.id()].insert(removed.begin(), removed.end());
        }
    }

    bitvector changedScenes(cleanerSceneBits);
    {
        std::vector<Archive::ConstObjectPtr<StaticScene>> scenes;
        auto it = Archive::ObjectIterator<StaticScene>::withPendingEdits();
        while (it.next())
            scenes.push_back(it.get());
        for (const auto& scene : scenes) {
            const Look& look = scene->look();
            const bool usesElements = look.usesAnyElement(elements);
            const bool usesDaliValues = daliValuesUseAny(look, elements);
            if (!usesElements && !usesDaliValues)
                continue;
            const std::uint32_t sceneId = scene.id();
            auto writable = Archive::editObject<StaticScene>(sceneId);
            savedStaticSceneLooks.emplace(sceneId, look);
            if (usesElements)
                writable->removeElements(elements);
            if (usesDaliValues)
                dropDaliValuesOf(writable->look(), elements);
            markScene(changedScenes, sceneId);
        }
    }
    collectStaticScenesTimelineOperations(changedScenes, operations);

    if (fixtures.none())
        return;
    std::vector<Archive::ConstObjectPtr<DaliScene>> daliScenes;
    auto it = Archive::ObjectIterator<DaliScene>::withPendingEdits();
    while (it.next())
        daliScenes.push_back(it.get());
    for (const auto& scene : daliScenes) {
        DaliScene::Levels reduced = scene->levels();
        for (auto level = reduced.begin(); level != reduced.end();) {
            if (level->first < fixtures.size() && fixtures.test(level->first))
                level = reduced.erase(level);
            else
                ++level;
        }
        if (reduced.size() == scene->levels().size())
            continue;
        // The first saved map is the one before any run of this cleaner.
        savedDaliScenes.emplace(scene.id(), scene->levels());
        Archive::editObject<DaliScene>(scene.id())->setLevels(reduced);
    }
}

void FixtureCleaner::removeFromSpaceGroups(const bitvector& fixtures,
                                           TimelineBuilder::OperationsMap& operations)
{
    if (fixtures.none())
        return;
    std::vector<FixOrGroupKey> keys;
    for (auto id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id))
        if (const auto fixture = Archive::findCurrentObject<Fixture>(std::uint32_t(id)))
            keys.push_back(FixOrGroupKey::fromValue(fixture->packedKey()));
    removeKeysFromGroups(keys, removedGroupMembers, operations,
                         [](const Group& group) { return group.kind() == Group::Space; });
}

void FixtureCleaner::restoreScenesAndMatrices(TimelineBuilder::OperationsMap& operations)
{
    if (!savedStaticSceneLooks.empty()) {
        bitvector restored(cleanerSceneBits);
        for (const auto& [sceneId, look] : savedStaticSceneLooks) {
            Archive::editObject<StaticScene>(sceneId)->setLook(look);
            markScene(restored, sceneId);
        }
        collectStaticScenesTimelineOperations(restored, operations);
    }
    for (const auto& [sceneId, levels] : savedDaliScenes)
        Archive::editObject<DaliScene>(sceneId)->setLevels(levels);
    restoreMatrices(operations);
}

void FixtureCleaner::restoreMatrices(TimelineBuilder::OperationsMap& operations)
{
    for (const auto& [matrixId, cells] : removedMatrixCells)
        restorePixelMatrixCells(matrixId, cells, operations);
}

void FixtureCleaner::restoreSpaceGroups(TimelineBuilder::OperationsMap& operations)
{
    restoreGroupMembers(removedGroupMembers, operations);
}

void FixtureCleaner::clear()
{
    savedDaliScenes.clear();
    removedMatrixCells.clear();
    savedStaticSceneLooks.clear();
    removedGroupMembers.clear();
}

bool FixtureCleaner::operator==(const FixtureCleaner& other) const
{
    return savedDaliScenes == other.savedDaliScenes &&
           removedMatrixCells == other.removedMatrixCells &&
           savedStaticSceneLooks == other.savedStaticSceneLooks &&
           removedGroupMembers == other.removedGroupMembers;
}

SavedFixtureOrder clearFixtureOrder(const bitvector& fixtures)
{
    SavedFixtureOrder saved;
    for (auto id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id)) {
        auto fixture = Archive::editObject<Fixture>(std::uint32_t(id));
        if (!fixture)
            continue;
        saved[unsigned(id)] = int(fixture->effectOrder());
        fixture->setEffectOrder(0xFFFFFFFFu);
    }
    return saved;
}

void restoreFixtureOrder(const SavedFixtureOrder& saved)
{
    for (const auto& [fixtureId, order] : saved)
        if (auto fixture = Archive::editObject<Fixture>(fixtureId))
            fixture->setEffectOrder(std::uint32_t(order));
}

} // namespace PendaxOperations
