// Beside a space without a sampler, a space whose fixture sampler lays a fixed grid over its plan,
// with a fixture drawn in it: the project of the tests of edits that re-map fixture samplers.
#pragma once

#include "edit_commands_project.h"

#include "appengine/usage_tracker_sampler_access.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache.h"
#include "model/fixture_sampler_mapping.h"
#include "model/pixel_matrix.h"
#include "operations/fixture_objects.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/timeline_rebuild_collection.h"

#include <set>

namespace CommandsTest {

// The sampler's grid is 10 x 10 over the space's 1000 x 1000 plan; the timelines playing the
// sampler's pixel matrix and the space are recorded when their rebuilds run.
class SamplerProjectTest : public EditCommandsProject
{
protected:
    void SetUp() override
    {
        EditCommandsProject::SetUp();
        previousUsage = FixtureSamplerMapping::setUsage(&samplerAccess);
        FixtureSamplerCache::invalidateAll();
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        edit([&] {
            auto model = Archive::ObjectPtr<FixtureModel>::create();
            model->spec().key = FixtureModelKey(1, 1, 0);
            model->spec().geometry = {{0, 0}, {0x10000, 0}};
            FixtureModelElement element;
            element.patchPoints = {PatchPointData(0, 1)};
            std::vector<FixtureModelElement> elements(2, element);
            elements[1].index = 1;
            model->setElements(elements);
            Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model);
            UsageTracker::addFixtureModel(
                *Archive::ConstObjectPtr<FixtureModel>::findCurrent(modelId));
        });
        edit([&] { fixture = PendaxOperations::createFixture(modelId)->id; });
        const QPolygonF square(QRectF(0, 0, 1000, 1000));
        const Archive::ObjectId project =
            addSpace(Archive::INVALID_OBJECT, QPointF(), QPolygonF(QRectF(0, 0, 4000, 4000)));
        edit([&] {
            Archive::addObject(8, matrixId, Archive::ObjectPtr<PixelMatrix>::create());
            PendaxOperations::createFixtureSampler(matrixId);
            auto sampler = Archive::editObject<FixtureSampler>(matrixId);
            sampler->setGrid(10, 10);
            sampler->setGeometry(FixtureSamplerGeometry(QPointF(500, 500), QSizeF(1000, 1000), 0));
            auto space = Archive::ObjectPtr<Space>::create();
            space->setLocation(SpaceLocation{project, QPointF()});
            space->setOutline(square);
            space->setPixelMatrixId(matrixId);
            Archive::addObject(getArrayIdForType<Space>(), sampled, space);
            UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(sampled));
        });
        plain = addSpace(project, QPointF(2000, 0), square);
        drawn = addInstance(fixture, sampled, QPointF(500, 500));
        edit([&] {
            Archive::editObject<FixtureInstance>(drawn)->setCellSize(100, 100);
            FixtureSamplerMapping::Changes discarded;
            FixtureSamplerMapping::updateForSpace(sampled, discarded);
        });
        const auto matrixTimeline =
            std::uint32_t(addTimelinePlaying(PendaxOperations::rowKeyOfKind(4, matrixId)));
        spaceTimeline =
            std::uint32_t(addTimelinePlaying(PendaxOperations::rowKeyOfKind(22, sampled)));
        samplerTimelines = {matrixTimeline, spaceTimeline};
        takeBuilt();
    }

    void TearDown() override
    {
        FixtureSamplerCache::invalidateAll();
        FixtureSamplerMapping::setUsage(previousUsage);
        EditCommandsProject::TearDown();
    }

    PixelMatrix::Placements placements() const
    {
        return Archive::ConstObjectPtr<PixelMatrix>::findCurrent(matrixId)->fixtures();
    }

    UsageTrackerSamplerAccess samplerAccess;
    const FixtureSamplerUsageAccess* previousUsage = nullptr;
    Archive::ObjectId fixture = Archive::INVALID_OBJECT;
    Archive::ObjectId matrixId = Archive::INVALID_OBJECT;
    Archive::ObjectId sampled = Archive::INVALID_OBJECT;
    Archive::ObjectId plain = Archive::INVALID_OBJECT;
    Archive::ObjectId drawn = Archive::INVALID_OBJECT;
    std::set<std::uint32_t> samplerTimelines;
    // The timeline that plays the sampled space itself.
    std::uint32_t spaceTimeline = 0;
};

} // namespace CommandsTest
