// The script engine on a real project file: a project saved with a broken trigger script is
// opened through the program's own open path; the compile failure is one log line, and the
// project stays active with its other scripts running.
#include "app_run.h"

#include "../script/user_api_log_capture.h"

#include "app/program_services.h"

#include "zelkor_core/app/archive_project.h"

#include "script/lua_controller.h"

#include "model/trigger_script.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Archive::ObjectId addScript(int dbId, std::uint32_t number, const QString& source)
{
    auto script = std::make_shared<TriggerScript>();
    script->setUserObjectId(UserObjectId(number, QString()));
    script->setSource(source);
    Archive::ObjectId id = -1;
    Archive::addObject(getArrayIdForType<TriggerScript>(), id,
                       Archive::ObjectPtr<TriggerScript>(std::move(script)), dbId);
    return id;
}

} // namespace

TEST(ScriptEngineApp, ABrokenScriptInAnOpenedProjectLogsOneLineAndTheRestRuns)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Scripts.tsproj"));
    const ProgramServices services;
    Archive::ObjectId broken = -1;
    Archive::ObjectId fine = -1;
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        const int dbId = run.app->project()->databaseId();
        Archive::EditTransaction transaction(dbId);
        broken = addScript(dbId, 4, QStringLiteral("x = = 1"));
        fine = addScript(dbId, 5, QStringLiteral("return 1 + 1 == 2"));
        transaction.commit();
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }

    UserApiTest::LogCapture log;
    AppRun again({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return again.hasOpenProject(); }));
    std::vector<UserApiTest::LoggedLine> scriptLines;
    for (const UserApiTest::LoggedLine& line : log.take())
        if (line.text.find("SCRIPT") != std::string::npos ||
            line.text.find("Script") != std::string::npos)
            scriptLines.push_back(line);
    const std::vector<UserApiTest::LoggedLine> expected = {
        {6, 2,
         "SCRIPT: Failed to compile script 4 [Syntax Error: [Trigger Script 4]:1: unexpected "
         "symbol near '=']"}};
    EXPECT_EQ(scriptLines, expected);

    // The project runs on: still active after the event loop turned, the good script runs and
    // the broken one answers without code.
    AppRun::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(again.hasOpenProject());
    LuaController& engine = LuaController::instance();
    EXPECT_TRUE(engine.run(29, fine, nullptr, 1, "ACTION Run Script"));
    EXPECT_FALSE(engine.run(29, broken, nullptr, 1, "ACTION Run Script"));
    ASSERT_TRUE(again.app->closeCurrentProject());
    EXPECT_EQ(engine.luaState(), nullptr) << "closing the project ends the script state";
}
