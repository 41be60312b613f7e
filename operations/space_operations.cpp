#include "operations/space_operations.h"

#include "operations/fixture_sampler_operations.h"
#include "operations/integration_services.h"
#include "operations/timeline_clean_up.h"
#include "operations/timeline_rebuild_collection.h"
#include "operations/timeline_rebuild_queue.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_sampler.h"
#include "model/pixel_matrix.h"
#include "model/programming/schedule_view_state.h"
#include "model/space.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <memory>

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId spaceArray = 45;
constexpr Archive::ArrayId pixelMatrixArray = 8;
constexpr Archive::ArrayId samplerArray = 49;
constexpr Archive::ArrayId viewStateArray = 35;
constexpr std::size_t pixelMatrixSetBits = 1830;
// The row kind with which timelines play a space.
constexpr std::uint8_t spaceRowKind = 22;

template <class F> void forEachSpaceId(const bitvector& ids, F&& visit)
{
    for (std::size_t at = ids.find_first(); at != bitvector::npos; at = ids.find_next(at))
        visit(std::uint32_t(at));
}

std::uint32_t addDefaultPixelMatrix()
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(pixelMatrixArray, id, Archive::ObjectPtr<PixelMatrix>::create());
    return id;
}

void enterIntegrationProperties(std::uint32_t spaceId)
{
    if (SpaceIntegrationProperties* properties = SpaceIntegrationProperties::instance())
        properties->addSpace(spaceId);
}

} // namespace

std::uint32_t createSpace(const QPointF& position, const QPolygonF& outline, std::uint32_t parentId)
{
    auto space = Archive::ObjectPtr<Space>::create();
    space->setUserId(UserObjectId(UsageTracker::claimNextId(spaceArray), QString()));
    space->setLocation(SpaceLocation(parentId, position));
    copySpaceOutline(*space, outline);
    Archive::ObjectId spaceId = Archive::INVALID_OBJECT;
    Archive::addObject(spaceArray, spaceId, space);
    UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(spaceId));

    const std::uint32_t matrixId = addDefaultPixelMatrix();
    createFixtureSampler(matrixId);
    const Archive::ObjectPtr<Space> edited = Archive::ObjectPtr<Space>::edit(spaceId);
    edited->setPixelMatrixId(matrixId);
    UsageTracker::setPixelMatrixOwner(matrixId, SamplerOwner{spaceArray, spaceId});

    enterIntegrationProperties(spaceId);
    return spaceId;
}

void copySpaceOutline(Space& space, const QPolygonF& outline)
{
    space.setOutline(outline);
}

std::uint32_t copySpace(std::uint32_t spaceId)
{
    const auto source = Archive::ConstObjectPtr<Space>::find(spaceId);
    Archive::ObjectPtr<Space> copy(std::shared_ptr<Space>(source->clone()));
    copy->id = Archive::INVALID_OBJECT;
    UserObjectId userId = copy->userId();
    userId.setNumber(UsageTracker::claimNextId(spaceArray));
    copy->setUserId(userId);
    const std::uint32_t samplerId = source->getPixelMatrixId();
    if (samplerId != Archive::INVALID_OBJECT) {
        const std::uint32_t matrixId = addDefaultPixelMatrix();
        const auto sampler = Archive::ConstObjectPtr<FixtureSampler>::find(samplerId);
        Archive::ObjectPtr<FixtureSampler> samplerCopy(
            sampler ? std::shared_ptr<FixtureSampler>(sampler->clone())
                    : std::make_shared<FixtureSampler>());
        samplerCopy->id = Archive::INVALID_OBJECT;
        Archive::ObjectId copiedSamplerId = matrixId;
        Archive::addObject(samplerArray, copiedSamplerId, samplerCopy);
        copy->setPixelMatrixId(matrixId);
    }
    Archive::ObjectId copyId = Archive::INVALID_OBJECT;
    Archive::addObject(spaceArray, copyId, copy);
    return copyId;
}

std::map<std::uint32_t, std::uint32_t> copySpaces(const bitvector& spaceIds)
{
    std::map<std::uint32_t, std::uint32_t> copies;
    forEachSpaceId(spaceIds, [&](std::uint32_t id) { copies[id] = copySpace(id); });
    forEachSpaceId(spaceIds, [&](std::uint32_t id) {
        const Archive::ObjectPtr<Space> copy = Archive::ObjectPtr<Space>::edit(copies.at(id));
        SpaceLocation location = copy->getLocation();
        if (location.spaceId != Archive::INVALID_OBJECT) {
            const auto parentCopy = copies.find(location.spaceId);
            location.spaceId =
                parentCopy == copies.end() ? Archive::INVALID_OBJECT : parentCopy->second;
            copy->setLocation(location);
        }
        UsageTracker::addSpace(*copy);
        enterIntegrationProperties(copy->id);
    });
    return copies;
}

void deleteSpace(std::uint32_t spaceId, TimelineBuilder::OperationsMap& operations)
{
    const auto space = Archive::ConstObjectPtr<Space>::findCurrent(spaceId);
    UsageTracker::releaseId(spaceArray, space->userId().number());
    Archive::removeObject(spaceArray, space);

    const std::uint32_t samplerId = space->getPixelMatrixId();
    if (samplerId != Archive::INVALID_OBJECT) {
        bitvector owned(pixelMatrixSetBits);
        if (samplerId < owned.size())
            owned.set(samplerId);
        deletePixelMatrices(owned);
        deleteFixtureSamplers(owned);
    }

    TimelineCleanUpRecord removedFromTimelines;
    removeTargetFromTimelines(rowKeyOfKind(spaceRowKind, spaceId).value(), removedFromTimelines,
                              operations);

    UsageTracker::removeSpace(*space);

    if (SpaceIntegrationProperties* properties = SpaceIntegrationProperties::instance())
        properties->removeSpace(spaceId);
    if (IntegrationBindingCleanUp* cleanUp = IntegrationBindingCleanUp::instance())
        cleanUp->resetUnavailableIntegrationKinds();

    const Archive::ObjectPtr<ScheduleViewState> view(
        Archive::editObject(viewStateArray, ScheduleViewState::singletonId));
    if (view)
        view->setSpaceVisible(spaceId, false);
}

void deleteSpaces(const bitvector& spaceIds, TimelineBuilder::OperationsMap& operations)
{
    forEachSpaceId(spaceIds, [&](std::uint32_t id) { deleteSpace(id, operations); });
}

void collectSpaceTimelineOperations(std::uint32_t spaceId,
                                    TimelineBuilder::OperationsMap& operations)
{
    collectTimelineOperations(rowKeyOfKind(spaceRowKind, spaceId), operations, false);
}

void collectSpaceMaskTimelineOperations(const bitvector& spaceIds,
                                        TimelineBuilder::OperationsMap& operations)
{
    forEachSpaceId(spaceIds,
                   [&](std::uint32_t id) { collectSpaceTimelineOperations(id, operations); });
}

void rebuildSpaceTimelines(std::uint32_t spaceId)
{
    TimelineBuilder::OperationsMap operations;
    collectSpaceTimelineOperations(spaceId, operations);
    queueTimelineRebuilds(operations);
}

} // namespace PendaxOperations
