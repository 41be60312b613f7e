// A fixture model of one square element with one patch point, added in the calling thread's
// transaction: the plan tests and benchmarks place fixtures of it. Answers the model's id.
#pragma once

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
