// Fixtures and fixture instances: fixture numbers and RDM identities, the fixture's use of its
// model and of DALI, the instances of each fixture and the instances under each layout.
#include "appengine/usage_tracker_access.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"

using namespace UsageAccess;

namespace {

constexpr Archive::ArrayId kindOfFixture = 2;
constexpr Archive::ArrayId instanceKindOfFixture = 4;
constexpr Archive::ArrayId modelKindOfFixture = 34;
constexpr int fixtureDaliFeature = 5;
constexpr std::uint8_t fixtureWithoutDali = 255;
constexpr std::size_t layoutInstanceSetSize = 4000;

// A layout's set of instance ids, made with room for every instance id when it is new.
bitvector& layoutInstances(FixtureInstanceUsage& record, std::uint32_t layoutId)
{
    auto found = record.instancesByLayout.find(layoutId);
    if (found == record.instancesByLayout.end())
        found = record.instancesByLayout
                    .emplace(layoutId,
                             bitvector(idSetSize(instanceKindOfFixture, layoutInstanceSetSize)))
                    .first;
    return found->second;
}

void setInstancesOf(const FixtureInstanceUsage& record, std::uint32_t fixtureId, bitvector& out)
{
    const auto found = record.instancesByFixture.find(fixtureId);
    if (found == record.instancesByFixture.end())
        return;
    for (std::uint32_t instanceId : found->second)
        assignBit(out, instanceId, true);
}

} // namespace

void UsageTracker::addFixture(const Fixture& fixture)
{
    const std::uint32_t number = fixture.userId().number();
    claimId(kindOfFixture, number, true, fixture.id);
    // Most fixtures have no RDM identity: the record is taken for editing only for one that has.
    if (!fixture.rdmUids().empty()) {
        if (const Archive::ObjectPtr<FixtureUsage> record = edit<FixtureUsage>()) {
            for (std::uint64_t uid : fixture.rdmUids())
                record->rdmUidOwners[uid] = fixture.id;
        }
    }
    addReference(modelKindOfFixture, fixture.fixtureModelId(), kindOfFixture, fixture.id);
    if (fixture.daliType() != fixtureWithoutDali)
        addGuiFeatureUsage(fixtureDaliFeature);
}

void UsageTracker::removeFixture(const Fixture& fixture)
{
    removeFixtures({&fixture});
}

void UsageTracker::removeFixtures(const std::vector<const Fixture*>& fixtures)
{
    // The numbers, the identities, the model references and the DALI feature live in separate
    // records (numbers and identities in separate members of one), so taking them one after
    // another for all fixtures ends where removing each fixture in turn ends.
    std::vector<std::pair<std::uint32_t, Archive::ObjectId>> numbers;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> models;
    numbers.reserve(fixtures.size());
    models.reserve(fixtures.size());
    bool anyUid = false;
    for (const Fixture* fixture : fixtures) {
        numbers.emplace_back(fixture->userId().number(), fixture->id);
        models.emplace_back(fixture->fixtureModelId(), fixture->id);
        anyUid = anyUid || !fixture->rdmUids().empty();
    }
    releaseIds(kindOfFixture, numbers);
    // Most fixtures have no RDM identity: the record is taken for editing only when one has.
    if (anyUid) {
        if (const Archive::ObjectPtr<FixtureUsage> record = edit<FixtureUsage>()) {
            for (const Fixture* fixture : fixtures)
                for (std::uint64_t uid : fixture->rdmUids())
                    record->rdmUidOwners.erase(uid);
        }
    }
    removeReferences(modelKindOfFixture, kindOfFixture, models);
    for (const Fixture* fixture : fixtures)
        if (fixture->daliType() != fixtureWithoutDali)
            removeGuiFeatureUsage(fixtureDaliFeature);
}

void UsageTracker::setFixtureKey(std::uint64_t rdmUid, std::uint32_t fixtureId)
{
    if (const Archive::ObjectPtr<FixtureUsage> record = edit<FixtureUsage>())
        record->rdmUidOwners[rdmUid] = fixtureId;
}

void UsageTracker::removeFixtureKey(std::uint64_t rdmUid)
{
    if (const Archive::ObjectPtr<FixtureUsage> record = edit<FixtureUsage>())
        record->rdmUidOwners.erase(rdmUid);
}

std::uint32_t UsageTracker::findFixtureByKey(std::uint64_t rdmUid)
{
    const Archive::ConstObjectPtr<FixtureUsage> record = committed<FixtureUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->rdmUidOwners.find(rdmUid);
    return found == record->rdmUidOwners.end() ? Archive::INVALID_OBJECT : found->second;
}

void UsageTracker::addFixtureInstance(const FixtureInstance& instance)
{
    // The space comes from the instance as the database holds it for this thread; the passed
    // object stands in only when the instance is not (yet) in its array.
    const Archive::ConstObjectPtr<FixtureInstance> stored =
        Archive::findCurrentObject<FixtureInstance>(instance.id);
    const std::uint32_t spaceId = stored ? stored->getSpaceId() : instance.getSpaceId();
    const std::uint32_t layoutId = getLayoutForSpace(spaceId);
    if (const Archive::ObjectPtr<FixtureInstanceUsage> record = edit<FixtureInstanceUsage>()) {
        record->instancesByFixture[instance.getFixtureId()].insert(instance.id);
        bitvector& instances = layoutInstances(*record, layoutId);
        assignBit(instances, instance.id, true);
        if (instances.none())
            record->instancesByLayout.erase(layoutId);
    }
    addFixtureInstanceToSpace(instance);
}

void UsageTracker::removeFixtureInstance(const FixtureInstance& instance)
{
    removeFixtureInstances({&instance});
}

void UsageTracker::removeFixtureInstances(const std::vector<const FixtureInstance*>& instances)
{
    if (instances.empty())
        return;
    // Removing instances changes no space or layout: the layout of each space is looked up once.
    std::map<std::uint32_t, std::uint32_t> layoutOfSpace;
    std::vector<std::uint32_t> layouts;
    layouts.reserve(instances.size());
    for (const FixtureInstance* instance : instances) {
        auto found = layoutOfSpace.find(instance->getSpaceId());
        if (found == layoutOfSpace.end())
            found = layoutOfSpace
                        .emplace(instance->getSpaceId(), getLayoutForSpace(instance->getSpaceId()))
                        .first;
        layouts.push_back(found->second);
    }
    if (const Archive::ObjectPtr<FixtureInstanceUsage> record = edit<FixtureInstanceUsage>()) {
        for (std::size_t i = 0; i < instances.size(); ++i) {
            const FixtureInstance& instance = *instances[i];
            const auto fixture = record->instancesByFixture.find(instance.getFixtureId());
            if (fixture != record->instancesByFixture.end()) {
                fixture->second.erase(instance.id);
                if (fixture->second.empty())
                    record->instancesByFixture.erase(fixture);
            }
            const auto layout = record->instancesByLayout.find(layouts[i]);
            if (layout != record->instancesByLayout.end()) {
                assignBit(layout->second, instance.id, false);
                if (layout->second.none())
                    record->instancesByLayout.erase(layout);
            }
        }
    }
    removeFixtureInstancesFromSpaces(instances);
}

std::uint32_t UsageTracker::countInstancesOfFixture(std::uint32_t fixtureId)
{
    const Archive::ConstObjectPtr<FixtureInstanceUsage> record = current<FixtureInstanceUsage>();
    if (!record)
        return 0;
    const auto found = record->instancesByFixture.find(fixtureId);
    return found == record->instancesByFixture.end()
               ? 0
               : static_cast<std::uint32_t>(found->second.size());
}

bool UsageTracker::fixtureHasInstances(std::uint32_t fixtureId)
{
    return countInstancesOfFixture(fixtureId) != 0;
}

void UsageTracker::getInstancesOfFixture(std::uint32_t fixtureId, bitvector& out)
{
    const Archive::ConstObjectPtr<FixtureInstanceUsage> record = current<FixtureInstanceUsage>();
    if (record)
        setInstancesOf(*record, fixtureId, out);
}

void UsageTracker::getInstancesOfFixtures(const bitvector& fixtureIds, bitvector& out)
{
    const Archive::ConstObjectPtr<FixtureInstanceUsage> record = current<FixtureInstanceUsage>();
    if (!record)
        return;
    forEachSetBit(fixtureIds,
                  [&](std::uint32_t fixtureId) { setInstancesOf(*record, fixtureId, out); });
}

const bitvector& UsageTracker::getFixtureInstancesOfLayout(std::uint32_t layoutId)
{
    const Archive::ConstObjectPtr<FixtureInstanceUsage> record = current<FixtureInstanceUsage>();
    if (!record)
        return emptyBitvector();
    const auto found = record->instancesByLayout.find(layoutId);
    // The database keeps the record alive until it next changes.
    return found == record->instancesByLayout.end() ? emptyBitvector() : found->second;
}

std::uint32_t UsageTracker::getLayoutOfInstance(const FixtureInstance& instance)
{
    return getLayoutForSpace(instance.getSpaceId());
}

std::uint32_t UsageTracker::getLayoutOfInstanceId(std::uint32_t instanceId)
{
    const Archive::ConstObjectPtr<FixtureInstance> instance =
        Archive::findCurrentObject<FixtureInstance>(instanceId);
    return instance ? getLayoutForSpace(instance->getSpaceId()) : Archive::INVALID_OBJECT;
}
