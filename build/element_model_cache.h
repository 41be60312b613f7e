// The fixture-model element of each fixture element an emission loop visits. Consecutive
// elements usually belong to one fixture, so the fixture and its model are looked up once per
// fixture and kept for the loop's run. Reads committed objects; one cache per loop run on one
// build worker.
#pragma once

#include "archive/const_object_ptr.h"

#include <cstdint>

class Fixture;
class FixtureModel;
class FixtureModelElement;

namespace TimelineBuilder {

class ElementModelCache
{
public:
    // The definition of the fixture element in its fixture's model; null when the element, its
    // fixture, the model or the element's definition is missing. The pointer stays valid while
    // the cache lives.
    const FixtureModelElement* modelElement(std::uint32_t elementId);

    // The fixture whose model is held; -1 before the first model was found.
    std::int32_t fixtureId = -1;

private:
    Archive::ConstObjectPtr<Fixture> m_fixture;
    Archive::ConstObjectPtr<FixtureModel> m_model;
};

} // namespace TimelineBuilder
