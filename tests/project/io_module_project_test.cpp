// IO modules travel with the project database: a module with its package and configuration,
// an instance of it and the type tracker are saved in arrays 40, 41 and 0 and come back alike.
#include "model/io_m_instance.h"
#include "model/io_m_meta_types.h"
#include "model/io_m_type_tracker.h"
#include "model/io_module.h"

#include "project/project_archive_database.h"

#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

IoModule savedModule()
{
    IoModule module;
    module.setPackagePath(QStringLiteral("io_modules/{gate}/package.json"));
    module.package().uuid = QUuid::createUuid();
    module.package().name = QStringLiteral("Gate");
    module.package().ioModuleApiVersion = SoftwareVersion(2, 7, 0);
    module.package().sources = {QStringLiteral("lib.lua")};
    IoMPropertyTemplate level;
    level.name = QStringLiteral("Level");
    level.editor.setKind(IoMDropdownParams::kind);
    level.editor.paramsOf<IoMDropdownParams>()->items = {
        {QStringLiteral("Captured"), QVariant::fromValue(IoMVariable(3, 4))}};
    level.editor.paramsOf<IoMDropdownParams>()->defaultIndex = 0;
    IoMTriggerConditionActionTemplate open;
    open.name = QStringLiteral("Open");
    open.kind = 2;
    open.properties = {level};
    module.configuration().setShortName(QStringLiteral("Gate"));
    module.configuration().addModuleProperty(level);
    module.configuration().setTemplates(18, {open});
    module.assignTemplateId(IoMTypeKey(18, 0), 0);
    module.setPropertyValues(module.defaultModulePropertyValues());
    return module;
}

} // namespace

TEST(IoModuleProjectTest, ModulesInstancesAndTheTrackerComeBackFromASavedProject)
{
    registerIoMMetaTypes();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    Archive::DatabaseOpenOptions options = ProjectTest::newProjectArchiveOptions(temp.path());
    const IoModule module = savedModule();
    IoMInstance instance;
    instance.setModuleId(2);
    instance.setUserId(UserObjectId(1, QStringLiteral("North gate")));
    IoMTypeTracker tracker;
    tracker.initialise(32768, 32768, 32768);

    const int writer = ProjectTest::openProjectArchive(options);
    {
        Archive::EditTransaction transaction(writer);
        Archive::ObjectId id = 2;
        Archive::addObject(40, id, Archive::ObjectPtr<IoModule>::create(module), writer);
        id = 5;
        Archive::addObject(41, id, Archive::ObjectPtr<IoMInstance>::create(instance), writer);
        id = IoMTypeTracker::singletonId;
        Archive::addObject(0, id, Archive::ObjectPtr<IoMTypeTracker>::create(tracker), writer);
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(writer);
        Archive::ObjectPtr<IoMTypeTracker>::edit(IoMTypeTracker::singletonId, writer)
            ->registerModule(2, writer);
        transaction.commit();
    }
    Archive::Database::save(writer, Archive::Database::SaveForce);
    Archive::Database::destroy(writer);

    options.openExisting = true;
    const int reader = ProjectTest::openProjectArchive(options);
    const auto readModule = Archive::findObject<IoModule>(2, reader);
    ASSERT_TRUE(readModule);
    EXPECT_EQ(readModule->package(), module.package());
    EXPECT_EQ(readModule->configuration(), module.configuration());
    EXPECT_EQ(readModule->propertyValue(QStringLiteral("Level")),
              QVariant::fromValue(IoMVariable(3, 4)));
    EXPECT_EQ(readModule->findTemplate(IoMTypeKey(18, 0)).name, QStringLiteral("Open"));
    const auto readInstance = Archive::findObject<IoMInstance>(5, reader);
    ASSERT_TRUE(readInstance);
    EXPECT_EQ(readInstance->userId().name(), QStringLiteral("North gate"));
    const auto readTracker =
        Archive::findObject<IoMTypeTracker>(IoMTypeTracker::singletonId, reader);
    ASSERT_TRUE(readTracker);
    EXPECT_EQ(readTracker->ownerOf(IoMTypeKey(18, 0)), 2);
    EXPECT_FALSE(readTracker->freeIds().at(18).test(0));
    Archive::Database::destroy(reader);
}
