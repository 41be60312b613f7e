// The IO-module runtime in the running program: opening a project whose modules folder holds a
// module runs its main script, editing the module rebuilds it, closing the project runs its
// cleanup.
#include "app_run.h"

#include "../script/user_api_log_capture.h"

#include "app/program_services.h"

#include "zelkor_core/app/archive_project.h"

#include "io_modules/io_modules_api.h"
#include "model/io_module.h"
#include "model/trigger.h"
#include "model/trigger_type.h"

#include "io/trigger_description.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines the module scripts print and the runtime logs.
std::vector<std::string> moduleLines(UserApiTest::LogCapture& log)
{
    std::vector<std::string> lines;
    for (const UserApiTest::LoggedLine& line : log.take())
        if (line.text.rfind("module:", 0) == 0 || line.text.find("IO module") != std::string::npos)
            lines.push_back(line.text);
    return lines;
}

void writeModule(const QString& modulesFolder, const QUuid& uuid, const QByteArray& script)
{
    const QString folder = modulesFolder + QLatin1Char('/') + uuid.toString();
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/main.lua"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
}

} // namespace

TEST(IoModuleRuntimeApp, ModulesRunWhileTheProjectIsOpenAndFollowItsEdits)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Modules.tsproj"));
    const ProgramServices services;
    const QUuid uuid = QUuid::createUuid();
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        // The runtime comes up on its own thread.
        EXPECT_TRUE(AppRun::waitUntil([] { return IoM::isActive(); }));
        const QString modules = run.app->currentProjectPath() + QStringLiteral("/io_modules");
        writeModule(modules, uuid,
                    "print('module: main ' .. module:property('Level'))\n"
                    "module.cleanup = function() print('module: cleanup') end\n");
        UserApiTest::LogCapture log;
        const int dbId = run.app->project()->databaseId();
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        {
            auto module = Archive::ObjectPtr<IoModule>::create();
            IoMPackage package;
            package.uuid = uuid;
            package.name = QStringLiteral("Lamp");
            package.ioModuleApiVersion = SoftwareVersion(2, 7, 0);
            package.moduleMain = QStringLiteral("main.lua");
            module->setPackage(package);
            module->setPropertyValues({{QStringLiteral("Level"), 1}});
            Archive::EditTransaction transaction(dbId);
            Archive::addObject(getArrayIdForType<IoModule>(), id, module, dbId);
            transaction.commit();
        }
        std::vector<std::string> seen;
        ASSERT_TRUE(AppRun::waitUntil([&] {
            IoM::heartbeat();
            for (const std::string& line : moduleLines(log))
                seen.push_back(line);
            return !seen.empty();
        }));
        {
            Archive::EditTransaction transaction(dbId);
            Archive::editObject<IoModule>(id, dbId)->setPropertyValues({{"Level", 2}});
            transaction.commit();
        }
        // The edit reaches the runtime at its next apply-changes: wait for the rerun, however
        // busy the machine.
        AppRun::waitUntil([&] {
            IoM::heartbeat();
            for (const std::string& line : moduleLines(log))
                seen.push_back(line);
            return seen.size() >= 3;
        });
        EXPECT_EQ(seen, (std::vector<std::string>{"module: main 1", "module: cleanup",
                                                  "module: main 2"}));
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
        EXPECT_FALSE(IoM::isActive());
        EXPECT_EQ(moduleLines(log), std::vector<std::string>{"module: cleanup"});
    }

    UserApiTest::LogCapture log;
    AppRun again({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return again.hasOpenProject(); }));
    std::vector<std::string> reopened;
    AppRun::waitUntil([&] {
        IoM::heartbeat();
        for (const std::string& line : moduleLines(log))
            reopened.push_back(line);
        return !reopened.empty();
    });
    EXPECT_EQ(reopened, std::vector<std::string>{"module: main 2"});
}

// The trigger list's text of an IO-module trigger comes from the module's description handler.
TEST(IoModuleRuntimeApp, AModuleTriggerReadsAsTheModuleDescribesIt)
{
    const ProgramServices services;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    const QUuid uuid = QUuid::createUuid();
    writeModule(run.app->currentProjectPath() + QStringLiteral("/io_modules"), uuid,
                "module:trigger('Pressed').description_handler = function(p)\n"
                "  return 'Button ' .. p.Button .. ' pressed'\n"
                "end\n");
    const int dbId = run.app->project()->databaseId();
    Archive::ObjectId triggerId = Archive::INVALID_OBJECT;
    {
        auto module = Archive::ObjectPtr<IoModule>::create();
        IoMPackage package;
        package.uuid = uuid;
        package.name = QStringLiteral("Panel");
        package.ioModuleApiVersion = SoftwareVersion(2, 7, 0);
        package.moduleMain = QStringLiteral("main.lua");
        module->setPackage(package);
        IoMTriggerConditionActionTemplate pressed;
        pressed.name = QStringLiteral("Pressed");
        module->configuration().setTemplates(16, {pressed});
        module->assignTemplateId(IoMTypeKey(16, 9), 0);
        auto trigger = Archive::ObjectPtr<Trigger>::create();
        trigger->data().setType(TRIGGER_IO_MODULE);
        trigger->data().ioModuleData()->typeId = 9;
        trigger->data().ioModuleData()->propertyValues = {{QStringLiteral("Button"), 4}};
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId moduleId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<IoModule>(), moduleId, module, dbId);
        Archive::addObject(getArrayIdForType<Trigger>(), triggerId, trigger, dbId);
        transaction.commit();
    }
    QString text;
    EXPECT_TRUE(AppRun::waitUntil([&] {
        text = triggerDescription(triggerId, 0);
        return text.contains(QStringLiteral("Button 4 pressed"));
    })) << text.toStdString();
}
