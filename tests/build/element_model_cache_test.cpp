// The model-element cache of the emission loops: definitions by element, one fixture and model
// held at a time, and missing elements, fixtures, models and definitions answered with null.
#include "build_test_project.h"

#include "build/element_model_cache.h"

#include "model/fixture_element.h"

#include <gtest/gtest.h>

namespace element_model_cache_test {

using TimelineBuilder::ElementModelCache;

class ElementModelCacheTest : public BuildTest::BuildProjectTest
{
protected:
    void SetUp() override
    {
        BuildProjectTest::SetUp();
        threeElements = addModel(3);
        first = addFixture(threeElements);
        second = addFixture(addModel(1));
    }

    Archive::ObjectId threeElements = 0;
    AddedFixture first;
    AddedFixture second;
};

TEST_F(ElementModelCacheTest, AnswersEachElementsDefinitionAndHoldsItsFixture)
{
    ElementModelCache cache;
    EXPECT_EQ(cache.fixtureId, -1);
    const struct
    {
        std::uint32_t element;
        std::uint16_t index;
        std::int32_t fixture;
    } cases[] = {{first.elements[2], 2, std::int32_t(first.id)},
                 {first.elements[0], 0, std::int32_t(first.id)},
                 {second.elements[0], 0, std::int32_t(second.id)},
                 {first.elements[1], 1, std::int32_t(first.id)}};
    for (const auto& c : cases) {
        const FixtureModelElement* definition = cache.modelElement(c.element);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->index, c.index);
        EXPECT_EQ(cache.fixtureId, c.fixture);
    }
}

TEST_F(ElementModelCacheTest, MissingObjectsAnswerNullAndKeepTheHeldFixture)
{
    ElementModelCache cache;
    ASSERT_NE(cache.modelElement(second.elements[0]), nullptr);
    // The first fixture's model goes: its elements have no definition any more.
    edit([&] {
        Archive::removeObject(34, Archive::findObject(34, threeElements));
        // An element whose definition index lies beyond its model's table.
        auto element = Archive::ObjectPtr<FixtureElement>::edit(second.elements[0]);
        element->setOwner(second.id, 5);
    });
    EXPECT_EQ(cache.modelElement(first.elements[0]), nullptr);
    EXPECT_EQ(cache.fixtureId, std::int32_t(second.id));
    EXPECT_EQ(cache.modelElement(second.elements[0]), nullptr);
    EXPECT_EQ(cache.modelElement(1999), nullptr);
    EXPECT_EQ(cache.modelElement(0xFFFFFFFFu), nullptr);
}

} // namespace element_model_cache_test
