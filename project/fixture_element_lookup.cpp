#include "project/fixture_element_lookup.h"

#include "model/fixture_model_element.h"
#include "model/fixture_model_spec.h"

#include "archive/object_access.h"

FixtureElementLookup::FixtureElementLookup(int databaseId) : databaseId(databaseId) {}

FixtureElementLookup::~FixtureElementLookup()
{
    model = Archive::ConstObjectPtr<FixtureModel>();
    element = Archive::ConstObjectPtr<FixtureElement>();
    fixture = Archive::ConstObjectPtr<Fixture>();
}

bool FixtureElementLookup::load(std::uint32_t elementId)
{
    element = Archive::ConstObjectPtr<FixtureElement>::find(elementId, databaseId);
    const std::uint32_t fixtureId = element ? element->fixtureId() : Archive::INVALID_OBJECT;
    if (std::int32_t(fixtureId) == cachedFixtureId)
        return false;
    fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId, databaseId);
    model = fixture ? Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture->fixtureModelId(),
                                                                         databaseId)
                    : Archive::ConstObjectPtr<FixtureModel>();
    cachedFixtureId = std::int32_t(fixtureId);
    return true;
}

const FixtureModelElement* FixtureElementLookup::modelElement() const
{
    if (!element || !model)
        return nullptr;
    const auto& definitions = model->elements();
    const std::size_t index = element->elementIndex();
    return index < definitions.size() ? &definitions[index] : nullptr;
}

const FixtureModelSpec* modelSpecOfFixture(std::uint32_t fixtureId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (!fixture)
        return nullptr;
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId());
    // The database keeps the committed model alive after this handle goes.
    return model ? &model->spec() : nullptr;
}
