// A fixture model of one square element with one patch point, added in the calling thread's
// transaction: the plan tests and benchmarks place fixtures of it. Answers the model's id.
// addPlacedFixture adds a fixture of a model with one square instance in the root space.
#pragma once

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

inline Archive::ObjectId addOneElementModel(int side, int dbId = 0)
{
    FixtureModel model;
    model.spec().modelClass = 1;
    model.spec().elementWidth = side;
    model.spec().elementHeight = side;
    model.spec().geometry = {{0, 0}};
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 1)};
    model.setElements({element});
    Archive::ObjectId modelId = Archive::INVALID_OBJECT;
    Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), dbId);
    return modelId;
}

struct PlacedFixture
{
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
};

inline PlacedFixture addPlacedFixture(Archive::ObjectId modelId, const QPointF& at, int side,
                                      int dbId = 0)
{
    PlacedFixture placed;
    Archive::addObject(2, placed.fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
    Archive::ObjectPtr<Fixture>::edit(placed.fixtureId, dbId)->setModel(modelId);
    FixtureInstanceSettings settings;
    settings.spaceId = 0;
    settings.width = side;
    settings.height = side;
    Archive::addObject(4, placed.instanceId,
                       Archive::ObjectPtr<FixtureInstance>::create(placed.fixtureId, at, settings),
                       dbId);
    return placed;
}
