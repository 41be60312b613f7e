// A database made of the arrays a test names, made the default for the test and destroyed after
// it, with helpers that add objects in their own transactions.
#pragma once

#include "archive/array_definition.h"
#include "archive/array_id_for_type.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <gtest/gtest.h>

namespace ModelTest {

class ArrayDatabaseTest : public ::testing::Test
{
protected:
    // The arrays of the database, ending with an entry whose array id is -1.
    virtual const Archive::ArrayDefinition* arrayDefinitions() const = 0;

    void SetUp() override
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("array test");
        dbId = Archive::Database::create(settings, arrayDefinitions(), -1);
        Archive::Database::setDefaultId(dbId);
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    // Adds the object under a new id, or under the given one (as a loaded project holds it).
    template <class T>
    Archive::ObjectId add(const T& object, Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, Archive::ObjectPtr<T>::create(object), dbId);
        transaction.commit();
        return id;
    }

    int dbId = -1;
};

} // namespace ModelTest
