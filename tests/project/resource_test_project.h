// A project database with the arrays that hold resource keys, made the current project, and a
// temporary project folder beside it; shared by the resource migration and export tests.
#pragma once

#include "project/pendax_project_resource_manager.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ResourceTest {

class ResourceProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
            {7, 0xBFFFFFFFu, QStringLiteral("media_clip"), 50},
            {23, 0xBFFFFFFFu, QStringLiteral("layout"), 50},
            {27, 0xBFFFFFFFu, QStringLiteral("interface_theme"), 50},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 50},
            {36, 0xBFFFFFFFu, QStringLiteral("composition"), 50},
            {39, 0xBFFFFFFFu, QStringLiteral("interface_font"), 50},
            {43, 0xBFFFFFFFu, QStringLiteral("adjustment"), 50},
            {50, 0xBFFFFFFFu, QStringLiteral("station"), 50},
            {51, 0xBFFFFFFFu, QStringLiteral("background_element"), 50},
            {55, 0xBFFFFFFFu, QStringLiteral("dmx_recording"), 50},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("resource test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
        ASSERT_TRUE(temporary.isValid());
        root = temporary.path();
        projectFolder = root + QStringLiteral("/project");
        ASSERT_TRUE(QDir().mkpath(projectFolder));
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
    QTemporaryDir temporary;
    QString root;
    QString projectFolder;
};

} // namespace ResourceTest
