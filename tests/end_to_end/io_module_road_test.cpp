// A project holding an IO module whose instance never yields, in the program as main builds it:
// a new project gets the module's package in its folder and the module with an instance, is
// saved and opened again; the opened project plays in the project simulation while the
// module's 0 ms timers run into their time limit, its action handler never returns and a
// thousand actions wait for it; closing the project ends within the bound, with nothing of the
// module running afterwards, and the program quits.
#include "program_road.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"

#include "io_modules/io_modules_api.h"

#include "model/io_m_instance.h"
#include "model/io_m_trigger_data.h"
#include "model/io_module.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "io/trigger_event.h"

#include "support/test_time_scale.h"

#include "zelkor_core/logging.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace EndToEnd;

const char endlessInstanceScript[] = R"(
    timers = {}
    for i = 1, 100 do
        local t = iomodules.Timer.new()
        t.interval = 0
        t.timeout_handler = function() while true do end end
        t:start()
        timers[i] = t
    end
    instance:action('Hold').handler = function() while true do end end
)";

// The lines logged in category "Trigger" while it lives.
class TriggerLog
{
public:
    TriggerLog() { addLogSink(&TriggerLog::record, this); }
    ~TriggerLog() { removeLogSink(&TriggerLog::record, this); }
    TriggerLog(const TriggerLog&) = delete;
    TriggerLog& operator=(const TriggerLog&) = delete;

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    std::size_t count(const std::string& text) const
    {
        std::size_t found = 0;
        for (const std::string& line : lines())
            found += line.find(text) != std::string::npos;
        return found;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    static void record(unsigned int category, long, const char* text, void* context)
    {
        if (category < 130 || (category - 130) / 8 != 5)
            return;
        auto* log = static_cast<TriggerLog*>(context);
        std::lock_guard<std::mutex> lock(log->m_mutex);
        log->m_lines.emplace_back(text);
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The module's package in the project's modules folder and the module with one instance in
// the project, whose number goes to `instanceNumber`; false when the package could not be
// written.
bool addEndlessModule(const QString& projectFolder, int dbId, std::uint32_t& instanceNumber)
{
    IoMPackage package;
    package.uuid = QUuid::createUuid();
    package.name = QStringLiteral("Endless");
    package.ioModuleApiVersion = SoftwareVersion(2, 7, 0);
    package.controllerApiVersion = 12;
    package.version = SoftwareVersion(1, 0, 0);
    package.instanceMain = QStringLiteral("instance.lua");
    const QString packageFolder =
        projectFolder + QStringLiteral("/io_modules/") + package.uuid.toString();
    if (!QDir().mkpath(packageFolder))
        return false;
    QFile script(packageFolder + QStringLiteral("/instance.lua"));
    if (!script.open(QIODevice::WriteOnly) ||
        script.write(endlessInstanceScript) != qint64(sizeof(endlessInstanceScript) - 1))
        return false;
    script.close();

    auto module = Archive::ObjectPtr<IoModule>::create();
    module->setPackage(package);
    IoMConfiguration::TypeTemplates actions;
    IoMTriggerConditionActionTemplate hold;
    hold.name = QStringLiteral("Hold");
    actions.push_back(hold);
    module->configuration().setTemplates(18, actions);
    module->assignTemplateId(IoMTypeKey(18, 100), 0);
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId moduleId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<IoModule>(), moduleId, module, dbId);
    auto instance = Archive::ObjectPtr<IoMInstance>::create();
    instance->setModuleId(moduleId);
    instance->setUserId(UserObjectId(1, QStringLiteral("Endless")));
    Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<IoMInstance>(), instanceId, instance, dbId);
    transaction.commit();
    instanceNumber = instanceId;
    return true;
}

// The safety net on closing: the IO-module runtime's share ends once the handler running at the
// close and then the cleanup have reached their time limits (about 1 s, recorded as closing_ms);
// the net leaves a host that stalls on memory or processors room.
constexpr int closeBoundMs = 15000;

TEST(IoModuleRoad, AModuleThatNeverYieldsPlaysAndItsProjectClosesInTime)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("IO module road.tsproj"));
    TriggerLog log;
    std::uint32_t instanceNumber = 0;
    {
        AppRun run({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
        ProgramRoad road(run);
        endWalkthrough(road.engine());
        ASSERT_TRUE(addEndlessModule(run.app->currentProjectPath(), road.dbId(), instanceNumber));
        settle();
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    log.clear();

    AppRun reopened({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(reopened); }));
    ProgramRoad road(reopened);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    // The saved project brought the module's package along.
    ASSERT_TRUE(QDir(reopened.app->currentProjectPath() + QStringLiteral("/io_modules")).exists())
        << reopened.app->currentProjectPath().toStdString();
    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);
    QAction* play = simulation->actions().action(SimulatorActions::Play);
    ASSERT_TRUE(AppRun::waitUntil([&] { return play->isEnabled(); }, scaledTimeout(10000)));
    play->trigger();
    // The module runs: its timers' handlers are stopped at their limit.
    const char limit[] = "IO module script exceeded its time limit";
    ASSERT_TRUE(AppRun::waitUntil([&] { return log.count(limit) >= 2; }, scaledTimeout(20000)))
        << ::testing::PrintToString(log.lines());
    // A thousand actions for the handler that never returns wait in the runtime's queue.
    IoMTriggerData hold;
    hold.typeId = 100;
    hold.instanceId = instanceNumber;
    const TriggerEvent event;
    for (int i = 0; i < 1000; ++i)
        IoM::performAction(hold, event);

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(reopened.app->closeCurrentProject());
    const qint64 took = timer.elapsed();
    RecordProperty("closing_ms", int(took));
    EXPECT_LT(took, scaledTimeout(closeBoundMs)) << "closing ends within the bound";
    EXPECT_FALSE(IoM::isActive());
    EXPECT_EQ(log.count("IO module runtime stopped: "), 1u)
        << ::testing::PrintToString(log.lines());
    // Nothing of the module runs after the close.
    const std::size_t written = log.count(limit);
    settle(300);
    EXPECT_EQ(log.count(limit), written);
}

} // namespace
