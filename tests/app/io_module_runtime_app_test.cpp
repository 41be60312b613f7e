// The IO-module runtime in the running program: opening a project whose modules folder holds a
// module runs its main script, editing the module rebuilds it, closing the project runs its
// cleanup.
#include "app_run.h"

#include "../script/user_api_log_capture.h"

#include "app/program_services.h"

#include "zelkor_core/app/archive_project.h"

#include "io_modules/io_modules_api.h"
#include "model/io_module.h"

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
        EXPECT_TRUE(IoM::isActive());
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
        AppRun::waitUntil([] { return false; }, 200);
        IoM::heartbeat();
        for (const std::string& line : moduleLines(log))
            seen.push_back(line);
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
    IoM::heartbeat();
    EXPECT_EQ(moduleLines(log), std::vector<std::string>{"module: main 2"});
}
