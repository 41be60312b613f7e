// A database with the fixture, fixture element and fixture model arrays (or others a derived
// fixture names), made the default for the test and destroyed after it.
#pragma once

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <gtest/gtest.h>

namespace ModelTest {

class ModelDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 2000},
            {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20000},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 1000},
            {-1, 0, QString(), 0}};
        createDefaultDatabase(definitions);
    }

    // A database of these arrays (the list ends with array id -1) as the default.
    void createDefaultDatabase(const Archive::ArrayDefinition* definitions)
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("model test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    template <class T> Archive::ObjectId add(const T& object, Archive::ArrayId arrayId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(arrayId, id, Archive::ObjectPtr<T>::create(object), dbId);
        transaction.commit();
        return id;
    }

    // Into the typed array of the object's class.
    template <class T> Archive::ObjectId add(const T& object)
    {
        return add(object, getArrayIdForType<T>());
    }

    Archive::ObjectId addModel(const FixtureModel& model) { return add(model, 34); }

    // A new fixture given its model in one transaction; answers the fixture id.
    Archive::ObjectId addFixture(Archive::ObjectId modelId)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        Archive::addObject(2, id, fixture, dbId);
        auto edited = Archive::ObjectPtr<Fixture>::edit(id);
        edited->setModel(modelId);
        transaction.commit();
        return id;
    }

    Archive::ConstObjectPtr<Fixture> fixture(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Fixture>::find(id);
    }

    Archive::ConstObjectPtr<FixtureElement> element(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<FixtureElement>::find(id);
    }

    int dbId = -1;
};

} // namespace ModelTest
