#include "operations/id_set_walks.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station.h"

#include "archive/committed_object_walk.h"
#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <functional>

namespace {

// The fixture-instance capacity: the size of the instance sets the walks make.
constexpr std::size_t instanceSetSize = 4000;

// The location state machine: 0 until an object is met, then 2 while every space is the first
// one's, 1 (final) once another space is met.
class CommonSpaceWalk
{
public:
    void add(std::uint32_t space)
    {
        if (m_location.state == PendaxOperations::CommonLocation::NoObject) {
            m_location = {space, PendaxOperations::CommonLocation::SameSpace};
        } else if (m_location.state == PendaxOperations::CommonLocation::SameSpace &&
                   space != m_location.spaceId) {
            m_location.state = PendaxOperations::CommonLocation::DifferentSpaces;
        }
    }
    bool settled() const
    {
        return m_location.state == PendaxOperations::CommonLocation::DifferentSpaces;
    }
    const PendaxOperations::CommonLocation& location() const { return m_location; }

private:
    PendaxOperations::CommonLocation m_location;
};

// Walks the committed objects of the set's ids and feeds the space that `spaceOf` reads.
template <class T>
PendaxOperations::CommonLocation
commonSpaceOf(const bitvector& ids, const std::function<std::uint32_t(const T&)>& spaceOf)
{
    CommonSpaceWalk walk;
    for (const std::size_t id : Zelkor::setBitIds(ids)) {
        const auto object = Archive::ConstObjectPtr<T>::find(Archive::ObjectId(id));
        if (!object)
            continue;
        walk.add(spaceOf(*object));
        if (walk.settled())
            break;
    }
    return walk.location();
}

} // namespace

namespace PendaxOperations {

void fixturesOfInstances(const bitvector& instances, bitvector& fixtures)
{
    fixtures.reset();
    Archive::forEachCommittedObject<FixtureInstance>(
        instances, [&](const FixtureInstance& instance) {
            if (instance.getFixtureId() != Archive::INVALID_OBJECT)
                Zelkor::setBit(fixtures, instance.getFixtureId(), true);
        });
}

bitvector spacesOfInstances(const bitvector& instances)
{
    bitvector spaces(spaceSetSize);
    for (const std::size_t id : Zelkor::setBitIds(instances)) {
        const auto instance =
            Archive::ConstObjectPtr<FixtureInstance>::findCurrent(Archive::ObjectId(id));
        if (instance && instance->getSpaceId() != Archive::INVALID_OBJECT)
            Zelkor::setBit(spaces, instance->getSpaceId(), true);
    }
    return spaces;
}

void elementsOfFixtures(const bitvector& fixtures, bitvector& elements)
{
    elements.reset();
    Archive::forEachCommittedObject<Fixture>(fixtures, [&](const Fixture& fixture) {
        for (const std::uint32_t element : fixture.elementIds()) {
            if (element != Archive::INVALID_OBJECT)
                Zelkor::setBit(elements, element, true);
        }
    });
}

void wholeFixturesOfInstances(const bitvector& instances, bitvector& fixtures)
{
    fixturesOfInstances(instances, fixtures);
    const bitvector candidates = fixtures;
    for (const std::size_t fixtureId : Zelkor::setBitIds(candidates)) {
        bitvector ofFixture(instanceSetSize);
        UsageTracker::getInstancesOfFixture(std::uint32_t(fixtureId), ofFixture);
        for (const std::size_t instance : Zelkor::setBitIds(ofFixture)) {
            if (!Zelkor::testBit(instances, instance)) {
                fixtures.reset(fixtureId);
                break;
            }
        }
    }
}

bitvector spacesOfStations(const bitvector& stations)
{
    bitvector spaces(spaceSetSize);
    for (const std::size_t id : Zelkor::setBitIds(stations)) {
        const auto station = Archive::ConstObjectPtr<Station>::find(Archive::ObjectId(id));
        const std::uint32_t space =
            station ? station->getSpaceLocation().spaceId : Archive::INVALID_OBJECT;
        if (space != Archive::INVALID_OBJECT)
            Zelkor::setBit(spaces, space, true);
    }
    return spaces;
}

CommonLocation commonParentSpace(const bitvector& spaces)
{
    return commonSpaceOf<Space>(spaces,
                                [](const Space& space) { return space.getLocation().spaceId; });
}

CommonLocation commonSceneSpace(const bitvector& scenes)
{
    return commonSpaceOf<Scene>(scenes,
                                [](const Scene& scene) { return scene.location().spaceId; });
}

CommonLocation commonStationSpace(const bitvector& stations)
{
    return commonSpaceOf<Station>(
        stations, [](const Station& station) { return station.getSpaceLocation().spaceId; });
}

} // namespace PendaxOperations
