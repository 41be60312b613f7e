#include "script/script_runtime_service.h"

#include "script/lua_controller.h"

#include "io/trigger_manager.h"

#include "model/trigger_action.h"
#include "model/trigger_condition.h"
#include "model/trigger_script.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"

#include "archive/array_change.h"
#include "archive/array_transponder.h"

#include <memory>
#include <vector>

namespace {

// Hands every added, removed and modified object of T's array to `handler` (id, old, new).
template <class T, class Handler>
std::unique_ptr<Archive::ArrayTransponder> watchArray(int dbId, Handler handler)
{
    auto transponder = std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<T>(), dbId);
    transponder->callback = [handler](const Archive::ArrayChangeSignal& signal) {
        const Archive::ArrayChange<T> change(signal);
        LuaController& engine = LuaController::instance();
        for (const auto& removed : change.removed)
            (engine.*handler)(removed.id(), removed.get(), nullptr);
        for (const auto& added : change.added)
            (engine.*handler)(added.id(), nullptr, added.get());
        for (const auto& changed : change.changed)
            (engine.*handler)(changed.second.id(), changed.first.get(), changed.second.get());
    };
    return transponder;
}

class ScriptRuntimeService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext& context) override
    {
        if (step != 6)
            return;
        LuaController::instance().initialise();
        TriggerManager::instance().setScriptRunner(&LuaController::instance());
        m_watches.push_back(
            watchArray<TriggerScript>(context.dbId, &LuaController::onTriggerScriptChanged));
        m_watches.push_back(
            watchArray<TriggerCondition>(context.dbId, &LuaController::onTriggerConditionChanged));
        m_watches.push_back(
            watchArray<TriggerAction>(context.dbId, &LuaController::onTriggerActionChanged));
    }

    void detach(int step) override
    {
        if (step != 31)
            return;
        m_watches.clear();
        TriggerManager::instance().setScriptRunner(nullptr);
        LuaController::instance().shutdown();
    }

private:
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_watches;
};

} // namespace

std::unique_ptr<EngineService> makeScriptRuntimeService()
{
    return std::make_unique<ScriptRuntimeService>();
}

void registerScriptRuntimeService()
{
    EngineServiceFactories::set(EngineServiceFactories::ScriptRuntime,
                                [](TovikAppEngine&) { return makeScriptRuntimeService(); });
}
