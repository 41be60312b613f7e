#include "commands/operations/fixture_relocation.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/programming/look.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"

#include "archive/object_access.h"

#include <set>
#include <utility>

namespace TovikOperations {

namespace {

constexpr std::size_t relocationSceneBits = 500;
constexpr std::size_t relocationElementBits = 2000;

bool holdsElementOf(const Look& look, const bitvector& elements)
{
    for (const auto& entry : look.daliEls)
        if (entry.first < elements.size() && elements.test(entry.first))
            return true;
    return false;
}

} // namespace

bitvector staticScenesInSpace(std::uint32_t spaceId)
{
    bitvector result(relocationSceneBits);
    const bitvector& scenes = UsageTracker::getScenesInSpace(spaceId);
    for (auto id = scenes.find_first(); id != bitvector::npos; id = scenes.find_next(id)) {
        const auto scene = Archive::findCurrentObject<Scene>(std::uint32_t(id));
        if (!scene || scene->type() != Scene::Static)
            continue;
        const std::uint32_t content = scene->content();
        if (content < result.size())
            result.set(content);
    }
    return result;
}

bitvector staticScenesInSpaceTree(std::uint32_t spaceId)
{
    bitvector result(relocationSceneBits);
    for (int step = 0; spaceId != Archive::INVALID_OBJECT && step < spaceTreeStepLimit; ++step) {
        result |= staticScenesInSpace(spaceId);
        const auto space = Archive::findCurrentObject<Space>(spaceId);
        if (!space)
            break;
        spaceId = space->getLocation().spaceId;
    }
    return result;
}

void removeFixtureFromStaticScenes(std::uint32_t fixtureId, const bitvector& staticScenes)
{
    bitvector elements(relocationElementBits);
    if (const auto fixture = Archive::findObject<Fixture>(fixtureId))
        for (const std::uint32_t elementId : fixture->elementIds())
            if (elementId < elements.size())
                elements.set(elementId);

    for (auto id = staticScenes.find_first(); id != bitvector::npos;
         id = staticScenes.find_next(id)) {
        const auto committed = Archive::findObject<StaticScene>(std::uint32_t(id));
        if (!committed)
            continue;
        Archive::ObjectPtr<StaticScene> writable;
        if (committed->look().usesAnyElement(elements)) {
            writable = Archive::editObject<StaticScene>(std::uint32_t(id));
            writable->removeElements(elements);
        }
        if (holdsElementOf(committed->look(), elements)) {
            if (!writable)
                writable = Archive::editObject<StaticScene>(std::uint32_t(id));
            Look copy = writable->look();
            for (auto entry = copy.daliEls.begin(); entry != copy.daliEls.end();) {
                if (entry->first < elements.size() && elements.test(entry->first))
                    entry = copy.daliEls.erase(entry);
                else
                    ++entry;
            }
            writable->look() = std::move(copy);
        }
    }
}

void cleanUpRelocatedFixtures(const std::vector<FixtureRelocation>& relocations)
{
    std::set<std::uint32_t> noted;
    for (const FixtureRelocation& relocation : relocations) {
        if (!noted.insert(relocation.fixtureId).second)
            continue;
        bitvector leftBehind = staticScenesInSpaceTree(relocation.oldSpaceId);
        leftBehind -= staticScenesInSpaceTree(relocation.newSpaceId);
        if (leftBehind.any())
            removeFixtureFromStaticScenes(relocation.fixtureId, leftBehind);
    }
}

} // namespace TovikOperations
