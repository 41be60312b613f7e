// A project database with the default objects as the default database, spaces added on demand,
// and the edit-error handlers recording what they are told.
#pragma once

#include "project/project_folder_sandbox.h"

#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/project_properties.h"
#include "model/space.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>

namespace CommandsTest {

class ProjectDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, flavour, [] { return 7u; });
            transaction.commit();
        }
        ArchiveCommand::archiveErrorHandler = [this](const QString& what,
                                                     const Archive::archive_exception& error) {
            errors << QStringLiteral("archive %1 %2").arg(what).arg(error.code);
        };
        ArchiveCommand::errorHandler = [this](const QString& what) {
            errors << QStringLiteral("other %1").arg(what);
        };
    }

    void TearDown() override
    {
        ArchiveCommand::archiveErrorHandler = nullptr;
        ArchiveCommand::errorHandler = nullptr;
        Archive::Database::setDefaultId(-1);
        Archive::Database::destroy(dbId);
    }

    Archive::ObjectId addSpace(std::uint32_t colour, const QString& name = QString())
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        auto space = Archive::ObjectPtr<Space>::create();
        space->setColour(colour);
        space->setUserName(name);
        Archive::addObject(getArrayIdForType<Space>(), id, space, dbId);
        transaction.commit();
        return id;
    }

    void setColour(Archive::ObjectId id, std::uint32_t colour)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<Space>(id, dbId)->setColour(colour);
        transaction.commit();
    }

    // The committed colour, or 0xDEAD for a missing space.
    std::uint32_t colourOf(Archive::ObjectId id) const
    {
        const auto space = Archive::findObject<Space>(id, dbId);
        return space ? space->getColour() : 0xDEADu;
    }

    bool spaceExists(Archive::ObjectId id) const
    {
        return bool(Archive::findObject<Space>(id, dbId));
    }

    Archive::ConstObjectPtr<ProjectProperties> properties() const
    {
        return Archive::findObject<ProjectProperties>(ProjectProperties::singletonId, dbId);
    }

    ProjectTest::TestFlavour flavour;
    int dbId = -1;
    QStringList errors;
};

} // namespace CommandsTest
