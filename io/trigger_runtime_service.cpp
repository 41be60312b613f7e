#include "io/trigger_runtime_service.h"

#include "io/trigger_manager.h"

#include "model/trigger.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"

#include "archive/array_transponder.h"

#include <memory>

namespace {

class TriggerRuntimeService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext& context) override
    {
        if (step != 6)
            return;
        TriggerManager::instance().activate();
        m_watch =
            std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<Trigger>(), context.dbId);
        m_watch->callback = [](const Archive::ArrayChangeSignal& signal) {
            TriggerManager::instance().onTriggersChanged(signal);
        };
    }

    void detach(int step) override
    {
        if (step != 31)
            return;
        m_watch.reset();
        TriggerManager::instance().deactivate();
    }

    AbstractTriggerManager* triggerManager() override { return &TriggerManager::instance(); }

private:
    std::unique_ptr<Archive::ArrayTransponder> m_watch;
};

} // namespace

std::unique_ptr<EngineService> makeTriggerRuntimeService()
{
    return std::make_unique<TriggerRuntimeService>();
}

void registerTriggerRuntimeService()
{
    EngineServiceFactories::set(EngineServiceFactories::TriggerRuntime,
                                [](TovikAppEngine&) { return makeTriggerRuntimeService(); });
}
