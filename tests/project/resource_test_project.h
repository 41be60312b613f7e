// A project database with the arrays that hold resource keys, made the current project, and a
// temporary project folder beside it; shared by the resource migration and export tests.
#pragma once

#include "project/pendax_project_resource_manager.h"

#include "support/array_table_database.h"

#include "archive/array_definition.h"
#include "archive/edit_transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ResourceTest {

// The arrays that hold resource keys.
inline const Archive::ArrayDefinition* resourceArrays()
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
    return definitions;
}

class ResourceProjectTest : public ArrayTableDatabaseTest
{
protected:
    ResourceProjectTest()
        : ArrayTableDatabaseTest(resourceArrays(), QStringLiteral("resource test"))
    {
    }

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        ASSERT_TRUE(temporary.isValid());
        root = temporary.path();
        projectFolder = root + QStringLiteral("/project");
        ASSERT_TRUE(QDir().mkpath(projectFolder));
    }

    QTemporaryDir temporary;
    QString root;
    QString projectFolder;
};

} // namespace ResourceTest
