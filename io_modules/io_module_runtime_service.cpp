#include "io_modules/io_module_runtime_service.h"

#include "io_modules/io_m_status_relay.h"
#include "io_modules/io_modules_api.h"
#include "model/io_m_instance.h"
#include "model/io_module.h"

#include "io/io_module_trigger_access.h"
#include "io/trigger_manager.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"

#include "components/lx_engine/playback/abstract_io_module_runtime.h"

#include "archive/array_transponder.h"

#include <QCoreApplication>

#include <atomic>
#include <vector>

namespace {

// The trigger manager's way into the runtime: each call goes to the facade.
class FacadeTriggerAccess : public IoModuleTriggerAccess
{
public:
    bool match(std::int32_t instanceId, std::int32_t matchId, const TriggerData& data,
               std::vector<ScriptApi::Variant>& variables) override
    {
        return IoM::match(instanceId, matchId, data, variables);
    }
    bool testCondition(const IoMTriggerData& data, const TriggerEvent& event, bool negate) override
    {
        return IoM::testCondition(data, event, negate);
    }
    void performAction(const IoMTriggerData& data, const TriggerEvent& event) override
    {
        IoM::performAction(data, event);
    }
    void broadcast(const std::vector<ScriptApi::Variant>& variables) override
    {
        IoM::broadcast(variables);
    }
    void clearMatchData(std::int32_t instanceId, std::int32_t matchId,
                        std::uint16_t templateIndex) override
    {
        IoM::clearMatchData(instanceId, matchId, templateIndex);
    }
    void beginTick() override { IoM::beginTick(); }
    void endTick() override { IoM::endTick(); }
    QString getTriggerConditionActionDescription(std::uint32_t arrayId, std::uint32_t objectId,
                                                 const std::shared_ptr<IoMTriggerData>&) override
    {
        return IoM::getTriggerConditionActionDescription(IoMObjectKey{0, arrayId, objectId});
    }
};

class IoModuleRuntimeService : public EngineService, public AbstractIoModuleRuntime
{
public:
    ~IoModuleRuntimeService() override { stopRuntime(); }

    void attach(int step, const EngineProjectContext& context) override
    {
        if (step != 6 || m_running)
            return;
        IoM::initialise(context.ioModulesFolder, context.certificateFile, context.certificateFile);
        for (Archive::ArrayId array :
             {getArrayIdForType<IoModule>(), getArrayIdForType<IoMInstance>()}) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(array, context.dbId);
            transponder->callback = [](const Archive::ArrayChangeSignal& signal) {
                IoM::recordChange(signal);
            };
            m_watches.push_back(std::move(transponder));
        }
        TriggerManager::instance().setIoModuleTriggerAccess(&m_access);
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(&m_status);
        m_running = true;
    }

    void detach(int step) override
    {
        if (step == 31)
            stopRuntime();
    }

    // The engine hands this member the modules folder itself ("<folder>/io_modules").
    void setProjectFolder(const QString& modulesFolder) override
    {
        if (m_running)
            IoM::setModulesFolder(modulesFolder);
    }

    void afterArchiveEdit() override
    {
        if (m_running)
            IoM::applyChanges();
    }

    AbstractIoModuleRuntime* ioModuleRuntime() override { return this; }

    // Status changes posted by the runtime leave here as instanceStatusChanged of object().
    bool filterEvent(QObject*, QEvent* event) override { return m_status.relay(event); }
    QObject* object() override { return &m_status; }

    // Playback thread, once per unpaused tick.
    void refresh(std::int64_t engineTime) override
    {
        if (m_running)
            IoM::refresh(engineTime);
    }

private:
    void stopRuntime()
    {
        if (!m_running)
            return;
        m_running = false;
        TriggerManager::instance().setIoModuleTriggerAccess(nullptr);
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(&m_status);
        m_watches.clear();
        IoM::shutdown();
    }

    FacadeTriggerAccess m_access;
    IoMStatusRelay m_status;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_watches;
    std::atomic<bool> m_running{false};
};

} // namespace

std::unique_ptr<EngineService> makeIoModuleRuntimeService()
{
    return std::make_unique<IoModuleRuntimeService>();
}

void registerIoModuleRuntimeService()
{
    EngineServiceFactories::set(EngineServiceFactories::IoModuleRuntime,
                                [](TovikAppEngine&) { return makeIoModuleRuntimeService(); });
}
