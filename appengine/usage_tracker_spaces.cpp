// Spaces and the layouts over them: what each space holds directly, the walk over sub-spaces,
// the space of each fixture and the layout that covers a top-level space.
#include "appengine/usage_tracker_access.h"

#include "model/fixture_instance.h"
#include "model/layout.h"
#include "model/space.h"

#include <functional>

using namespace UsageAccess;

namespace {

constexpr Archive::ArrayId instanceKind = 4;
constexpr Archive::ArrayId spaceKind = 45;
constexpr Archive::ArrayId sceneKind = 48;
constexpr Archive::ArrayId stationKind = 50;
constexpr std::size_t spaceSetSize = 30;
constexpr std::size_t fixtureSetSize = 2000;

// The default id limit of a kind placed in spaces.
std::size_t defaultMemberSetSize(Archive::ArrayId kind)
{
    switch (kind) {
    case spaceKind:
        return spaceSetSize;
    case sceneKind:
        return 500;
    case stationKind:
        return 100;
    default:
        return 4000;
    }
}

// The kind's set of a space, created with as many bits as the kind's id limit.
bitvector& memberSet(SpaceUsage& record, std::uint32_t spaceId, Archive::ArrayId kind)
{
    BitvectorMap& kinds = record.members[spaceId];
    auto found = kinds.find(kind);
    if (found == kinds.end())
        found = kinds.emplace(kind, bitvector(idSetSize(kind, defaultMemberSetSize(kind)))).first;
    return found->second;
}

void markMember(std::uint32_t spaceId, Archive::ArrayId kind, std::uint32_t objectId, bool on)
{
    const Archive::ObjectPtr<SpaceUsage> record = edit<SpaceUsage>();
    if (record)
        assignBit(memberSet(*record, spaceId, kind), objectId, on);
}

const bitvector& membersOf(const SpaceUsage* record, std::uint32_t spaceId, Archive::ArrayId kind)
{
    if (!record)
        return UsageTracker::emptyBitvector();
    const auto space = record->members.find(spaceId);
    if (space == record->members.end())
        return UsageTracker::emptyBitvector();
    const auto found = space->second.find(kind);
    return found == space->second.end() ? UsageTracker::emptyBitvector() : found->second;
}

// The walk below one space; `visited` bounds it in a project whose parent links loop.
void collectSubSpaces(const SpaceUsage& record, std::uint32_t spaceId, std::int32_t mode,
                      bitvector& result, bitvector& visited)
{
    forEachSetBit(membersOf(&record, spaceId, spaceKind), [&](std::uint32_t child) {
        if (testBit(visited, child) || child >= result.size())
            return;
        assignBit(visited, child, true);
        if (mode == 2) {
            const Archive::ConstObjectPtr<Space> space = Archive::findObject<Space>(child);
            if (space && space->getType() != SpaceType::Dependent)
                return;
        }
        result.set(child);
        if (mode == 1 || mode == 2)
            collectSubSpaces(record, child, mode, result, visited);
    });
}

void setFixturesOfSpace(const SpaceUsage& record, std::uint32_t spaceId, bitvector& fixtures)
{
    const auto& bySpace = record.fixtureSpaces.get<FixtureSpaceBySpace>();
    const auto range = bySpace.equal_range(spaceId);
    for (auto at = range.first; at != range.second; ++at)
        assignBit(fixtures, at->fixtureId, true);
}

bool isVideoLayout(const Layout& layout)
{
    return UsageTracker::hasControllerEntry(layout.id);
}

} // namespace

void UsageTracker::addSpace(const Space& space)
{
    markMember(space.getLocation().spaceId, spaceKind, space.id, true);
    setPixelMatrixOwner(space.getPixelMatrixId(), SamplerOwner{spaceKind, space.id});
}

void UsageTracker::removeSpace(const Space& space)
{
    markMember(space.getLocation().spaceId, spaceKind, space.id, false);
    removePixelMatrixOwner(space.getPixelMatrixId());
}

void UsageTracker::moveObjectToSpace(std::uint32_t kind, std::uint32_t objectId,
                                     std::uint32_t oldSpace, std::uint32_t newSpace)
{
    const Archive::ObjectPtr<SpaceUsage> record = edit<SpaceUsage>();
    if (!record)
        return;
    assignBit(memberSet(*record, oldSpace, kind), objectId, false);
    assignBit(memberSet(*record, newSpace, kind), objectId, true);
}

void UsageTracker::addFixtureInstanceToSpace(const FixtureInstance& instance)
{
    const Archive::ObjectPtr<SpaceUsage> record = edit<SpaceUsage>();
    if (!record)
        return;
    assignBit(memberSet(*record, instance.getSpaceId(), instanceKind), instance.id, true);
    auto& byFixture = record->fixtureSpaces.get<FixtureSpaceByFixture>();
    const auto found = byFixture.find(instance.getFixtureId());
    if (found == byFixture.end())
        byFixture.insert(FixtureSpaceEntry{instance.getFixtureId(), instance.getSpaceId(), 1});
    else
        byFixture.modify(found, [](FixtureSpaceEntry& entry) { ++entry.instanceCount; });
}

void UsageTracker::removeFixtureInstanceFromSpace(const FixtureInstance& instance)
{
    removeFixtureInstancesFromSpaces({&instance});
}

void UsageTracker::removeFixtureInstancesFromSpaces(
    const std::vector<const FixtureInstance*>& instances)
{
    if (instances.empty())
        return;
    const Archive::ObjectPtr<SpaceUsage> record = edit<SpaceUsage>();
    if (!record)
        return;
    auto& byFixture = record->fixtureSpaces.get<FixtureSpaceByFixture>();
    for (const FixtureInstance* instance : instances) {
        assignBit(memberSet(*record, instance->getSpaceId(), instanceKind), instance->id, false);
        const auto found = byFixture.find(instance->getFixtureId());
        if (found == byFixture.end())
            continue;
        if (found->instanceCount <= 1)
            byFixture.erase(found);
        else
            byFixture.modify(found, [](FixtureSpaceEntry& entry) { --entry.instanceCount; });
    }
}

void UsageTracker::addLayoutSpace(const Layout& layout)
{
    if (isVideoLayout(layout))
        return;
    {
        const Archive::ObjectPtr<SpaceUsage> record = edit<SpaceUsage>();
        if (!record)
            return;
        record->layoutBySpace[layout.getSpaceId()] = layout.id;
    }
    addGuiFeatureUsage(33);
    addGuiFeatureAvailable(6);
}

void UsageTracker::removeLayoutSpace(const Layout& layout)
{
    if (isVideoLayout(layout))
        return;
    {
        const Archive::ObjectPtr<SpaceUsage> record = edit<SpaceUsage>();
        if (!record)
            return;
        record->layoutBySpace[layout.getSpaceId()] = Archive::INVALID_OBJECT;
    }
    removeGuiFeatureUsage(33);
    removeGuiFeatureAvailable(6);
}

const bitvector& UsageTracker::getFixtureInstancesInSpace(std::uint32_t spaceId)
{
    const Archive::ConstObjectPtr<SpaceUsage> record = current<SpaceUsage>();
    return membersOf(record.get(), spaceId, instanceKind);
}

bitvector UsageTracker::getSpacesOfFixtureInstances(const bitvector& instances)
{
    bitvector spaces(spaceSetSize);
    const Archive::ConstObjectPtr<SpaceUsage> record = current<SpaceUsage>();
    if (!record || instances.none())
        return spaces;
    // One test per space of its instance set, not one object lookup per instance.
    for (const auto& [spaceId, kinds] : record->members) {
        const auto found = kinds.find(instanceKind);
        if (spaceId == Archive::INVALID_OBJECT || found == kinds.end())
            continue;
        const bitvector& held = found->second;
        bool any = false;
        if (held.size() == instances.size()) {
            any = held.intersects(instances);
        } else {
            for (std::size_t id = held.find_first(); id != bitvector::npos && !any;
                 id = held.find_next(id))
                any = testBit(instances, std::uint32_t(id));
        }
        if (any)
            setGrowingBit(spaces, spaceId);
    }
    return spaces;
}

const bitvector& UsageTracker::getScenesInSpace(std::uint32_t spaceId)
{
    const Archive::ConstObjectPtr<SpaceUsage> record = committed<SpaceUsage>();
    return membersOf(record.get(), spaceId, sceneKind);
}

const bitvector& UsageTracker::getStationsInSpace(std::uint32_t spaceId)
{
    const Archive::ConstObjectPtr<SpaceUsage> record = committed<SpaceUsage>();
    return membersOf(record.get(), spaceId, stationKind);
}

std::uint32_t UsageTracker::getContainingSpace(std::uint32_t fixtureId)
{
    const Archive::ConstObjectPtr<SpaceUsage> record = committed<SpaceUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto& byFixture = record->fixtureSpaces.get<FixtureSpaceByFixture>();
    const auto found = byFixture.find(fixtureId);
    return found == byFixture.end() ? Archive::INVALID_OBJECT : found->spaceId;
}

bitvector UsageTracker::getSubSpaces(std::uint32_t spaceId, SubSpaceOptions options)
{
    bitvector result(idSetSize(spaceKind, spaceSetSize));
    if (spaceId != Archive::INVALID_OBJECT && options.includeSelf)
        assignBit(result, spaceId, true);
    const Archive::ConstObjectPtr<SpaceUsage> record = current<SpaceUsage>();
    if (!record)
        return result;
    bitvector visited(result.size());
    assignBit(visited, spaceId, true);
    collectSubSpaces(*record, spaceId, options.mode, result, visited);
    return result;
}

bitvector UsageTracker::getSubSpacesOfSet(const bitvector& spaces)
{
    bitvector result(idSetSize(spaceKind, spaceSetSize));
    forEachSetBit(spaces, [&](std::uint32_t spaceId) {
        const bitvector below = getSubSpaces(spaceId, SubSpaceOptions{1, false});
        forEachSetBit(below, [&](std::uint32_t child) { assignBit(result, child, true); });
    });
    return result;
}

bitvector UsageTracker::getFixturesInSpace(std::uint32_t spaceId, std::int32_t mode)
{
    bitvector fixtures(idSetSize(2, fixtureSetSize));
    const Archive::ConstObjectPtr<SpaceUsage> record = current<SpaceUsage>();
    if (!record)
        return fixtures;
    setFixturesOfSpace(*record, spaceId, fixtures);
    if (mode == 0)
        return fixtures;
    forEachSetBit(getSubSpaces(spaceId, SubSpaceOptions{mode, false}),
                  [&](std::uint32_t child) { setFixturesOfSpace(*record, child, fixtures); });
    return fixtures;
}

std::uint32_t UsageTracker::getLayoutForSpace(std::uint32_t spaceId)
{
    std::uint32_t top = spaceId;
    if (top != Archive::INVALID_OBJECT) {
        std::set<std::uint32_t> visited;
        for (;;) {
            if (!visited.insert(top).second)
                return Archive::INVALID_OBJECT;
            const Archive::ConstObjectPtr<Space> space = Archive::findCurrentObject<Space>(top);
            if (!space)
                return Archive::INVALID_OBJECT;
            const std::uint32_t parent = space->getLocation().spaceId;
            if (parent == Archive::INVALID_OBJECT)
                break;
            top = parent;
        }
    }
    const Archive::ConstObjectPtr<SpaceUsage> record = current<SpaceUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->layoutBySpace.find(top);
    return found == record->layoutBySpace.end() ? Archive::INVALID_OBJECT : found->second;
}
