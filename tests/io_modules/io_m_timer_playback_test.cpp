// A module's repeating timer on the playback engine's clock: the engine's ticks refresh the
// runtime through its engine member, so the timer rings at the engine's pace while time runs
// and not at all while it is frozen.
#include "io_m_runtime_fixture.h"

#include "io_modules/io_module_runtime_service.h"
#include "io_modules/io_modules_api.h"

#include "appengine/engine_service.h"

#include "components/lx_engine/playback/playback_engine.h"

#include <algorithm>

namespace {

using IoMTimerPlaybackTest = IoMRuntimeFixture;

TEST_F(IoMTimerPlaybackTest, AModulesTimerRingsWhileTheEnginePlays)
{
    addModule("local t = iomodules.Timer.new() t.interval = 500 "
              "t.timeout_handler = function() print('tick ' .. module.shared_table.n) end "
              "module.shared_table.n = 0 module.shared_table.timer = t t:start()");
    const std::unique_ptr<EngineService> service = makeIoModuleRuntimeService();
    EngineProjectContext context;
    context.dbId = dbId;
    context.ioModulesFolder = modulesFolder;
    service->attach(6, context);
    IoM::heartbeat();
    ASSERT_TRUE(lines().empty()) << lines().front();

    PlaybackEngine engine;
    engine.setIoModuleRuntime(service->ioModuleRuntime());
    for (std::int64_t now = 0; now <= 300; now += 4)
        engine.tick(now);
    const auto ticks = [this] {
        const std::vector<std::string> all = lines();
        return std::count(all.begin(), all.end(), "5 tick 0");
    };
    EXPECT_EQ(ticks(), 6); // at 0.5 s steps of the 3 s played

    engine.setFrozen(true);
    for (std::int64_t now = 304; now <= 900; now += 4)
        engine.tick(now);
    EXPECT_EQ(ticks(), 6);
    engine.setIoModuleRuntime(nullptr);
    service->detach(31);
}

} // namespace
