// A cursor over the chain fixture element -> fixture -> fixture model for walks over many
// elements: loading the next element reloads the fixture and its model only when the element
// belongs to another fixture than the one loaded last. The painter policies, the programming
// editor, the frame-array build and the project upgrade use it; `modelSpecOfFixture` answers the
// model record of one fixture.
//
// The cursor reads the database it was made for; the answers point into objects the cursor
// (or, for modelSpecOfFixture, the database) keeps alive.
#pragma once

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "archive/const_object_ptr.h"

#include <cstdint>

class FixtureModelElement;
class FixtureModelSpec;

class FixtureElementLookup
{
public:
    // Empty pointers and no cached fixture.
    explicit FixtureElementLookup(int databaseId = 0);
    ~FixtureElementLookup();

    FixtureElementLookup(const FixtureElementLookup&) = delete;
    FixtureElementLookup& operator=(const FixtureElementLookup&) = delete;

    // Loads the committed element. True when it belongs to another fixture than the cached one:
    // the fixture and its model have then been loaded again, as the calling thread sees them.
    // An element id without an object counts as belonging to no fixture.
    bool load(std::uint32_t elementId);

    // The loaded element's definition in the loaded model; null when the element, the model or
    // the definition at the element's index is missing.
    const FixtureModelElement* modelElement() const;

    int databaseId;
    Archive::ConstObjectPtr<Fixture> fixture;
    Archive::ConstObjectPtr<FixtureElement> element;
    Archive::ConstObjectPtr<FixtureModel> model;
    // The fixture whose fixture and model are loaded; -1 before the first load.
    std::int32_t cachedFixtureId = -1;
};

// The model record of the committed fixture's committed model (default database); null when
// the fixture or its model is missing. Valid while the model object lives.
const FixtureModelSpec* modelSpecOfFixture(std::uint32_t fixtureId);
