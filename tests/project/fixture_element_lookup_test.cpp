#include "project/fixture_element_lookup.h"

#include "model/fixture_model_element.h"
#include "model/fixture_model_spec.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/kind_table_database.h"

#include <gtest/gtest.h>

namespace {

class FixtureElementLookupTest : public KindTableDatabaseTest
{
protected:
    // A committed model with `elements` element definitions, named `name`.
    Archive::ObjectId addModel(int elements, const QString& name)
    {
        Archive::EditTransaction transaction(dbId);
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().name = name;
        std::vector<FixtureModelElement> definitions(static_cast<std::size_t>(elements));
        for (int i = 0; i < elements; ++i) {
            definitions[std::size_t(i)].index = std::uint16_t(i);
            definitions[std::size_t(i)].name = QStringLiteral("Cell %1").arg(i + 1);
        }
        model->setElements(definitions);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(34, id, model);
        transaction.commit();
        return id;
    }

    // A committed fixture of the model, with one element object per definition.
    Archive::ObjectId addFixture(Archive::ObjectId modelId)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(2, id, Archive::ObjectPtr<Fixture>::create());
        Archive::editObject<Fixture>(id)->setModel(modelId);
        transaction.commit();
        return id;
    }

    std::vector<std::uint32_t> elementsOf(Archive::ObjectId fixtureId)
    {
        return Archive::ConstObjectPtr<Fixture>::find(fixtureId)->elementIds();
    }
};

TEST_F(FixtureElementLookupTest, StartsEmpty)
{
    const FixtureElementLookup lookup(dbId);
    EXPECT_EQ(lookup.databaseId, dbId);
    EXPECT_EQ(lookup.cachedFixtureId, -1);
    EXPECT_FALSE(lookup.fixture);
    EXPECT_FALSE(lookup.element);
    EXPECT_FALSE(lookup.model);
    EXPECT_EQ(lookup.modelElement(), nullptr);
}

TEST_F(FixtureElementLookupTest, LoadsFixtureAndModelOncePerFixture)
{
    const Archive::ObjectId threeCells = addModel(3, QStringLiteral("Bar"));
    const Archive::ObjectId twoCells = addModel(2, QStringLiteral("Spot"));
    const Archive::ObjectId first = addFixture(threeCells);
    const Archive::ObjectId second = addFixture(twoCells);
    const auto firstElements = elementsOf(first);
    const auto secondElements = elementsOf(second);
    ASSERT_EQ(firstElements.size(), 3u);
    ASSERT_EQ(secondElements.size(), 2u);

    FixtureElementLookup lookup(dbId);
    EXPECT_TRUE(lookup.load(firstElements[0]));
    EXPECT_EQ(lookup.cachedFixtureId, std::int32_t(first));
    EXPECT_EQ(lookup.fixture.id(), first);
    EXPECT_EQ(lookup.model.id(), threeCells);
    const auto fixtureHandle = lookup.fixture;

    EXPECT_FALSE(lookup.load(firstElements[2]));
    EXPECT_EQ(lookup.element.id(), firstElements[2]);
    EXPECT_EQ(lookup.fixture, fixtureHandle);
    ASSERT_NE(lookup.modelElement(), nullptr);
    EXPECT_EQ(lookup.modelElement()->name, QStringLiteral("Cell 3"));

    EXPECT_TRUE(lookup.load(secondElements[1]));
    EXPECT_EQ(lookup.cachedFixtureId, std::int32_t(second));
    EXPECT_EQ(lookup.model.id(), twoCells);
    EXPECT_EQ(lookup.modelElement()->name, QStringLiteral("Cell 2"));
}

TEST_F(FixtureElementLookupTest, ElementWithoutObjectBelongsToNoFixture)
{
    const Archive::ObjectId model = addModel(1, QStringLiteral("Par"));
    const Archive::ObjectId fixture = addFixture(model);
    FixtureElementLookup lookup(dbId);
    // Nothing loaded yet and nothing to load: no change.
    EXPECT_FALSE(lookup.load(1999));
    EXPECT_TRUE(lookup.load(elementsOf(fixture)[0]));
    EXPECT_TRUE(lookup.load(1999));
    EXPECT_EQ(lookup.cachedFixtureId, -1);
    EXPECT_FALSE(lookup.element);
    EXPECT_FALSE(lookup.fixture);
    EXPECT_FALSE(lookup.model);
    EXPECT_EQ(lookup.modelElement(), nullptr);
}

TEST_F(FixtureElementLookupTest, SeesTheCallingThreadsPendingFixture)
{
    const Archive::ObjectId model = addModel(2, QStringLiteral("Wash"));
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(2, id, Archive::ObjectPtr<Fixture>::create());
    Archive::editObject<Fixture>(id)->setModel(model);
    const auto elementId = Archive::ConstObjectPtr<Fixture>::findCurrent(id)->elementIds()[0];
    FixtureElementLookup lookup(dbId);
    // The element itself is read committed, so a pending element is not found.
    EXPECT_FALSE(lookup.load(elementId));
    transaction.commit();
    EXPECT_TRUE(lookup.load(elementId));
    EXPECT_EQ(lookup.model.id(), model);
}

TEST_F(FixtureElementLookupTest, ModelElementOutsideTheModelIsNull)
{
    const Archive::ObjectId model = addModel(1, QStringLiteral("Strip"));
    Archive::ObjectId elementId = Archive::INVALID_OBJECT;
    const Archive::ObjectId fixture = addFixture(model);
    {
        Archive::EditTransaction transaction(dbId);
        auto element = Archive::ObjectPtr<FixtureElement>::create();
        element->setOwner(fixture, 5);
        Archive::addObject(3, elementId, element);
        transaction.commit();
    }
    FixtureElementLookup lookup(dbId);
    EXPECT_TRUE(lookup.load(elementId));
    EXPECT_TRUE(lookup.model);
    EXPECT_EQ(lookup.modelElement(), nullptr);
}

TEST_F(FixtureElementLookupTest, ModelSpecOfFixture)
{
    const Archive::ObjectId model = addModel(1, QStringLiteral("Flood"));
    const Archive::ObjectId fixture = addFixture(model);
    const FixtureModelSpec* spec = modelSpecOfFixture(fixture);
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->name, QStringLiteral("Flood"));
    EXPECT_EQ(modelSpecOfFixture(fixture + 1), nullptr);

    Archive::ObjectId orphan = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(2, orphan, Archive::ObjectPtr<Fixture>::create());
        transaction.commit();
    }
    EXPECT_EQ(modelSpecOfFixture(orphan), nullptr);
}

} // namespace
