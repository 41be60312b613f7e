// A default database with the arrays of the touch interface model (configurations, pages, page
// switchers, controls, themes), destroyed after the test.
#pragma once

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <gtest/gtest.h>

namespace ModelTest {

class InterfaceDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {22, 0xBFFFFFFFu, QStringLiteral("interface_configuration"), 100},
            {24, 0xBFFFFFFFu, QStringLiteral("interface_page"), 1000},
            {25, 0xBFFFFFFFu, QStringLiteral("interface_page_switcher"), 100},
            {26, 0xBFFFFFFFu, QStringLiteral("interface_control"), 10000},
            {27, 0xBFFFFFFFu, QStringLiteral("interface_theme"), 100},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("interface test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    // Adds a copy of the object to an array (its class's unless given); answers its id.
    template <class T> Archive::ObjectId add(const T& object, int arrayId = -1)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(arrayId < 0 ? getArrayIdForType<T>() : Archive::ArrayId(arrayId), id,
                           Archive::ObjectPtr<T>::create(object), dbId);
        transaction.commit();
        return id;
    }

    int dbId = -1;
};

} // namespace ModelTest
