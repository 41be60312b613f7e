// The engine member of the IO-module runtime: attach starts it, the engine's refresh and the
// edit flush reach it, a new modules folder is used for modules built afterwards, detach ends it.
#include "io_m_runtime_fixture.h"

#include "io_modules/io_module_runtime_service.h"
#include "io_modules/io_modules_api.h"

#include "io/trigger_manager.h"

#include "appengine/engine_service.h"

#include "components/lx_engine/playback/abstract_io_module_runtime.h"

namespace {

using IoModuleRuntimeServiceTest = IoMRuntimeFixture;

TEST_F(IoModuleRuntimeServiceTest, TheServiceDrivesTheRuntimeThroughTheProjectsLife)
{
    const std::unique_ptr<EngineService> service = makeIoModuleRuntimeService();
    EngineProjectContext context;
    context.dbId = dbId;
    context.ioModulesFolder = root.filePath(QStringLiteral("before"));
    context.certificateFile = QStringLiteral("certificate.pem");
    service->attach(6, context);
    IoM::heartbeat(); // the runtime thread has loaded the project
    EXPECT_TRUE(IoM::isActive());
    EXPECT_EQ(IoM::sslKeyPath(), QStringLiteral("certificate.pem"));
    EXPECT_NE(TriggerManager::instance().ioModuleTriggerAccess(), nullptr);
    service->ioModuleRuntime()->refresh(55);
    EXPECT_EQ(IoM::time(), 55);

    // The module's package sits in the new folder only.
    service->setProjectFolder(modulesFolder);
    addModule("print('built') module.cleanup = function() print('gone') end");
    service->afterArchiveEdit();
    IoM::heartbeat();
    EXPECT_EQ(lines(), std::vector<std::string>{"5 built"});

    service->detach(31);
    EXPECT_FALSE(IoM::isActive());
    EXPECT_EQ(TriggerManager::instance().ioModuleTriggerAccess(), nullptr);
    EXPECT_EQ(lines(), (std::vector<std::string>{"5 built", "5 gone"}));
    service->afterArchiveEdit();
    service->ioModuleRuntime()->refresh(56);
}

} // namespace
