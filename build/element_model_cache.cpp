#include "build/element_model_cache.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "archive/object_access.h"

namespace TimelineBuilder {

const FixtureModelElement* ElementModelCache::modelElement(std::uint32_t elementId)
{
    const auto element = Archive::ConstObjectPtr<FixtureElement>::find(elementId);
    if (!element)
        return nullptr;
    if (fixtureId < 0 || element->fixtureId() != std::uint32_t(fixtureId)) {
        auto fixture = Archive::ConstObjectPtr<Fixture>::find(element->fixtureId());
        if (!fixture)
            return nullptr;
        auto model = Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId());
        if (!model)
            return nullptr;
        m_fixture = std::move(fixture);
        m_model = std::move(model);
        fixtureId = std::int32_t(element->fixtureId());
    }
    const std::vector<FixtureModelElement>& definitions = m_model->elements();
    const std::size_t index = element->elementIndex();
    return index < definitions.size() ? &definitions[index] : nullptr;
}

} // namespace TimelineBuilder
