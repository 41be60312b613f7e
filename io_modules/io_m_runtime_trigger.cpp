#include "io_modules/io_m_runtime_trigger.h"

#include "io_modules/io_m_tca_lua_class.h"
#include "io_modules/io_modules_api.h"
#include "model/trigger_type.h"

#include "io/trigger_event.h"
#include "io/trigger_manager.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include "zelkor_core/logging.h"

#include <memory>

namespace {

IoMRuntimeTrigger<IoModule>& moduleTrigger(lua_State* L)
{
    return **LuaBind::checkClass<IoMRuntimeTrigger<IoModule>*>(L, 1);
}

int readDescriptionHandler(lua_State* L)
{
    moduleTrigger(L).getDescriptionHandler().push();
    return 1;
}

int writeDescriptionHandler(lua_State* L)
{
    moduleTrigger(L).setDescriptionHandler(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

using InstanceTrigger = IoMRuntimeTrigger<IoMInstance>;
using TriggerClass = IoMTcaLuaClass<InstanceTrigger>;

int callFire(lua_State* L)
{
    InstanceTrigger& trigger = TriggerClass::self(L);
    lua_settop(L, 2);
    trigger.fire(LuaBind::LuaRef::fromStack(L, 2), L);
    return 0;
}

} // namespace

void IoMRuntimeTrigger<IoModule>::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<IoMRuntimeTrigger<IoModule>*>(api.state(), "ModuleTrigger")
        .withClassTable()
        .getter("description_handler", &readDescriptionHandler)
        .setter("description_handler", &writeDescriptionHandler)
        .end(api);
}

IoMRuntimeTrigger<IoMInstance>::IoMRuntimeTrigger(lua_State* L, unsigned int instanceId, int typeId)
    : IoMRuntimeTca<Trigger, 41u>(L, instanceId), m_typeId(typeId), m_matchIds(matchIdCount),
      m_test(L)
{
}

void IoMRuntimeTrigger<IoMInstance>::fire(const LuaBind::LuaRef& value, lua_State* L)
{
    if (!IoM::isActive())
        luaL_error(L, "%s",
                   QCoreApplication::translate(
                       "QObject", "Ignoring trigger:fire while IO module manager is not ready")
                       .toUtf8()
                       .constData());
    LuaBind::LuaRef matchValue(L);
    switch (value.type()) {
    case LUA_TTABLE:
        matchValue =
            IoMLuaUtils::createReadOnlyTable(L, value, QStringLiteral("trigger match properties"));
        break;
    case LUA_TNIL:
    case LUA_TNONE:
    case LUA_TNUMBER:
    case LUA_TSTRING:
        matchValue = value;
        break;
    default:
        IoMHandlerCall::logHandlerError(QCoreApplication::translate(
            "QObject", "Unsupported value passed to Trigger:fire. The match value must be of type "
                       "table, string, number or nil"));
        break;
    }
    const int matchId = static_cast<int>(m_matchIds.takeFree());
    // Only id 0 can be taken twice: the value stored first stays.
    m_matchValues.emplace(matchId, std::move(matchValue));

    std::unique_ptr<TriggerEvent> event(new TriggerEvent());
    event->type = TRIGGER_IO_MODULE;
    event->setIoModuleEvent(static_cast<std::uint16_t>(m_typeId),
                            static_cast<std::int32_t>(m_ownerId), matchId);
    event->time = IoM::time();
    TriggerManager::instance().enqueueEvent(event);
}

bool IoMRuntimeTrigger<IoMInstance>::test(int matchId, const IoMLuaUtils::PropertyMap& properties,
                                          IoMLuaUtils::Variables& variables)
{
    if (m_test.isNil())
        return true;
    const QString name = handlerName("Test handler for trigger %1 of IO module %2",
                                     static_cast<std::uint16_t>(m_typeId));
    LuaBind::LuaRef matchValue(m_L);
    const auto stored = m_matchValues.find(matchId);
    if (stored != m_matchValues.end()) {
        matchValue = stored->second;
    } else {
        const QString text =
            name + QStringLiteral(": ") +
            QCoreApplication::translate("QObject", "Internal error. Match Properties lost. "
                                                   "Calling test handler with nil match "
                                                   "properties");
        gDebugLog(5, 1, "%s", text.toUtf8().constData());
    }
    const IoMLuaUtils::Variables before = variables;
    const LuaBind::LuaRef variablesTable = IoMLuaUtils::createVariablesTable(m_L, variables, 0);
    const LuaBind::LuaRef table =
        IoMLuaUtils::createReadOnlyTable(m_L, IoMLuaUtils::createPropertyTable(m_L, properties),
                                         QStringLiteral("trigger properties"));
    const LuaBind::LuaRef result = callLuaHandler(m_test, name, matchValue, table, variablesTable);
    if (!isTruthy(result))
        return false;
    mergeVariables(variablesTable, variables, before, name);
    return true;
}

void IoMRuntimeTrigger<IoMInstance>::clearMatch(int matchId)
{
    const auto stored = m_matchValues.find(matchId);
    if (stored == m_matchValues.end())
        return;
    // Id 0 stands for "no id left" and never enters the pool.
    if (matchId > 0)
        m_matchIds.markFree(static_cast<std::uint32_t>(matchId));
    m_matchValues.erase(stored);
}

void IoMRuntimeTrigger<IoMInstance>::registerLuaClass(const LuaBind::Namespace& api)
{
    TriggerClass::begin(api, "Trigger")
        .method("fire", &callFire)
        .getter("test", &TriggerClass::read<&InstanceTrigger::getTestHandler>)
        .setter("test", &TriggerClass::write<&InstanceTrigger::setTestHandler>)
        .end(api);
}
