#include "io_modules/io_m_runtime_condition.h"

#include "io_modules/io_m_tca_lua_class.h"

IoMRuntimeCondition::IoMRuntimeCondition(lua_State* L, unsigned int instanceId, int typeId)
    : IoMRuntimeTca<TriggerCondition, 41u>(L, instanceId), m_typeId(typeId), m_handler(L)
{
}

bool IoMRuntimeCondition::evaluate(const IoMLuaUtils::PropertyMap& properties,
                                   IoMLuaUtils::Variables& variables)
{
    const QString name = handlerName("Handler for condition %1 of IO module %2",
                                     static_cast<std::uint16_t>(m_typeId));
    const IoMLuaUtils::Variables before = variables;
    bool usable = true;
    const LuaBind::LuaRef resolved =
        IoMLuaUtils::createResolvedPropertyTable(m_L, properties, variables, name, &usable);
    if (!usable) {
        IoMHandlerCall::logHandlerError(
            QCoreApplication::translate("QObject", "%1: Condition not evaluated due to invalid "
                                                   "variables")
                .arg(name));
        return false;
    }
    const LuaBind::LuaRef table =
        IoMLuaUtils::createReadOnlyTable(m_L, resolved, QStringLiteral("condition properties"));
    const LuaBind::LuaRef variablesTable = IoMLuaUtils::createVariablesTable(m_L, variables, 0);
    const LuaBind::LuaRef result = callLuaHandler(m_handler, name, table, variablesTable);
    if (!isTruthy(result))
        return false;
    mergeVariables(variablesTable, variables, before, name);
    return true;
}

void IoMRuntimeCondition::registerLuaClass(const LuaBind::Namespace& api)
{
    IoMTcaLuaClass<IoMRuntimeCondition>::begin(api, "Condition")
        .getter(
            "handler",
            &IoMTcaLuaClass<IoMRuntimeCondition>::read<&IoMRuntimeCondition::getConditionHandler>)
        .setter(
            "handler",
            &IoMTcaLuaClass<IoMRuntimeCondition>::write<&IoMRuntimeCondition::setConditionHandler>)
        .end(api);
}
