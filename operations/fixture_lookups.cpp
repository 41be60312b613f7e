#include "operations/fixture_lookups.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <algorithm>

namespace {

constexpr std::uint8_t daliModelClass = 9;
// The fixture capacity, the highest order a fixture gets.
constexpr std::uint64_t effectOrderLimit = 2000;

} // namespace

namespace PendaxOperations {

QRectF instanceFootprint(const FixtureInstance& instance)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(instance.getFixtureId());
    if (!fixture)
        return QRectF();
    const auto model =
        Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture->fixtureModelId());
    if (!model)
        return QRectF();
    const std::pair<double, double> extent = model->spec().geometryExtent();
    const double width = extent.first * instance.getWidth();
    const double height = extent.second * instance.getHeight();
    return QRectF(-width / 2, -height / 2, width, height);
}

bool isDaliModelGroup(std::uint32_t groupId)
{
    const auto group = Archive::ConstObjectPtr<Group>::find(groupId);
    if (!group || !group->isFixtureModelGroup())
        return false;
    const FixtureModelKey* key = group->getFixtureModelKey();
    if (!key)
        return false;
    const std::uint32_t modelId = UsageTracker::findFixtureModel(*key);
    if (modelId == Archive::INVALID_OBJECT)
        return false;
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(modelId);
    return model && model->spec().modelClass == daliModelClass;
}

std::int32_t fixtureEffectOrder(std::uint32_t fixtureId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    return fixture ? std::int32_t(fixture->effectOrder()) : -1;
}

std::int32_t elementEffectOrder(std::uint32_t elementId)
{
    const auto element = Archive::ConstObjectPtr<FixtureElement>::find(elementId);
    return element ? fixtureEffectOrder(element->fixtureId()) : -1;
}

std::uint32_t nextEffectOrderInSpace(std::uint32_t spaceId)
{
    std::uint64_t highest = 0;
    const bitvector instances = UsageTracker::getFixtureInstancesInSpace(spaceId);
    for (const std::size_t id : Zelkor::setBitIds(instances)) {
        const auto instance =
            Archive::ConstObjectPtr<FixtureInstance>::findCurrent(Archive::ObjectId(id));
        if (!instance)
            continue;
        const auto fixture =
            Archive::ConstObjectPtr<Fixture>::findCurrent(instance->getFixtureId());
        if (fixture && fixture->effectOrder() > highest)
            highest = fixture->effectOrder();
    }
    if (highest == 0)
        return 1;
    return std::uint32_t(std::min(highest + 1, effectOrderLimit));
}

} // namespace PendaxOperations
