// A database holding only the arrays a test names, made the current project for each test and
// destroyed after it, with helpers that add objects to it and read them back as current.
#pragma once

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QString>

#include <gtest/gtest.h>

class ArrayTableDatabaseTest : public ::testing::Test
{
protected:
    // The definitions end with an entry of array id -1 and outlive the test.
    ArrayTableDatabaseTest(const Archive::ArrayDefinition* definitions, const QString& name)
        : arrayDefinitions(definitions), databaseName(name)
    {
    }

    void SetUp() override
    {
        Archive::DatabaseSettings settings;
        settings.name = databaseName;
        dbId = Archive::Database::create(settings, arrayDefinitions, -1);
        Archive::Database::setDefaultId(dbId);
    }
    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    template <class T>
    Archive::ObjectId add(Archive::ObjectPtr<T> object,
                          Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
        return id;
    }
    template <class T> Archive::ConstObjectPtr<T> current(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<T>::findCurrent(id, dbId);
    }

    int dbId = -1;

protected:
    // A fixture may widen the arrays before SetUp.
    const Archive::ArrayDefinition* arrayDefinitions;

private:
    QString databaseName;
};
